// What the process benchmarks read of a program they started: its resident
// memory, and stopping it.
#ifndef ORVEX_BENCH_STARTUP_CHILD_PROCESS_H
#define ORVEX_BENCH_STARTUP_CHILD_PROCESS_H

#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

// Resident memory of process pid, KiB; 0 when it cannot be read.
inline long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Ends a started process and waits for it (nothing when pid is not one).
inline void StopChild(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

}  // namespace bench

#endif
