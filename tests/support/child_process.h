// Runs a piece of a test in a forked child whose standard output (and, on
// request, standard input) is a pipe or a pseudo-terminal, and collects what it
// wrote and how it ended. For what must be seen from outside the process: exit
// status, terminal state, the bytes a renderer sends.
#ifndef ORVEX_TESTS_SUPPORT_CHILD_PROCESS_H
#define ORVEX_TESTS_SUPPORT_CHILD_PROCESS_H

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace testing_support {

struct ChildOptions {
  bool outputTerminal = false;   // standard output on a pseudo-terminal, else a pipe
  bool inputTerminal = false;    // standard input on the same pseudo-terminal
  std::string input;             // else standard input is a pipe holding these bytes
  // Called in the parent once the child runs, with the terminal's slave side
  // (-1 without a terminal).
  std::function<void(pid_t child, int terminal)> whileRunning;
  // Called once the child has ended, while the terminal still exists.
  std::function<void(int terminal)> afterExit;
};

struct ChildResult {
  bool exited = false;
  int exitCode = -1;
  int signal = 0;
  std::string output;
};

inline void ReadAvailable(int fd, std::string& output) {
  char buffer[4096];
  for (;;) {
    struct pollfd ready = {fd, POLLIN, 0};
    if (poll(&ready, 1, 0) <= 0) return;
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) return;
    output.append(buffer, static_cast<size_t>(n));
  }
}

// body runs in the child, which then ends with status 0; a child still alive
// after 10 seconds is killed by SIGALRM (a hang shows as that signal).
inline ChildResult RunChild(const std::function<void()>& body, const ChildOptions& options = {}) {
  int outputRead = -1, outputWrite = -1, slave = -1, inputRead = -1, inputWrite = -1;
  if (options.outputTerminal) {
    outputRead = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(outputRead);
    unlockpt(outputRead);
    slave = open(ptsname(outputRead), O_RDWR | O_NOCTTY);
  } else {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    outputRead = pipeFds[0];
    outputWrite = pipeFds[1];
  }
  if (!options.inputTerminal) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    inputRead = pipeFds[0];
    inputWrite = pipeFds[1];
  }
  fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    alarm(10);
    if (options.outputTerminal) {
      setsid();
      int controlling = open(ptsname(outputRead), O_RDWR);
      dup2(controlling, STDOUT_FILENO);
      if (options.inputTerminal) dup2(controlling, STDIN_FILENO);
    } else {
      dup2(outputWrite, STDOUT_FILENO);
    }
    if (!options.inputTerminal) dup2(inputRead, STDIN_FILENO);
    for (int unused : {outputRead, outputWrite, slave, inputRead, inputWrite})
      if (unused >= 0) close(unused);
    body();
    fflush(stdout);
    _exit(0);
  }
  if (outputWrite >= 0) close(outputWrite);
  if (inputRead >= 0) {
    close(inputRead);
    [[maybe_unused]] ssize_t written = write(inputWrite, options.input.data(), options.input.size());
    close(inputWrite);
  }
  if (options.whileRunning) options.whileRunning(child, slave);
  ChildResult result;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    struct pollfd ready = {outputRead, POLLIN, 0};
    poll(&ready, 1, 10);
    ReadAvailable(outputRead, result.output);
  }
  ReadAvailable(outputRead, result.output);
  if (options.afterExit) options.afterExit(slave);
  close(outputRead);
  if (slave >= 0) close(slave);
  result.exited = WIFEXITED(status);
  result.exitCode = result.exited ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return result;
}

}  // namespace testing_support

#endif
