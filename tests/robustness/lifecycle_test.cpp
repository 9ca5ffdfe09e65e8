// Start-up and shut-down of the demonstration program as a user runs it, on
// the headless screen with a script: every way of ending, normal and fatal,
// leaves nothing behind. In the sanitizer build LeakSanitizer checks each
// normal exit (status 23 on a leak); the fatal error screen ends by _exit,
// which skips that check, so the fatal cases run a build of the program in
// which _exit checks first (exit_leak_check.cpp).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/child_process.h"
#include "support/scratch.h"
#include "support/toolkit_directory.h"

namespace {

using testing_support::ScratchDirectory;

struct TProgramRun {
  int status;
  std::string output;  // standard output and standard error
};

// Runs program with the environment changes (an empty value unsets), standard
// input at its end, from a toolkit directory holding the build's colour
// files and no ORVEX.CFG.
TProgramRun RunProgram(const char* program,
                       const std::vector<std::pair<std::string, std::string>>& changes) {
  TToolkitDirectory toolkit;
  testing_support::ChildResult child = testing_support::RunChild([&] {
    dup2(STDOUT_FILENO, STDERR_FILENO);
    setenv("ORVEXPATH", toolkit.Path().c_str(), 1);
    setenv("ORVEX_SCREEN", "headless", 1);
    unsetenv("ORVEXDEBUG");
    unsetenv("GRXFONT");
    for (const auto& [name, value] : changes)
      value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
    execl(program, program, nullptr);
    _exit(127);
  });
  return {child.exited ? child.exitCode : 128 + child.signal, child.output};
}

std::string ScriptFile(const ScratchDirectory& directory, const std::string& script) {
  const std::string path = directory.File("session.txt");
  std::ofstream(path) << script;
  return path;
}

bool SanitizerSpoke(const std::string& output) {
  return output.find("Sanitizer") != std::string::npos;
}

}  // namespace

TEST(DemoLifecycle, EveryWayOfEndingShutsDownCleanly) {
  const struct {
    const char* name;
    const char* script;
  } cases[] = {
      {"Alt+X at once", "key Alt+x\n"},
      {"Quit by its local key", "key Q\n"},
      {"a right press", "move 600 20\nclick right\n"},
      {"the window closed (the script's end)", ""},
      {"Alt+X with two pull-down menus open", "key F\nkey O\nkey Alt+x\n"},
      {"a window dragged, a box checked, then Quit",
       "move 300 112\npress left\nmove 250 150\nrelease left\nmove 60 162\nclick left\nkey "
       "Alt+x\n"},
  };
  for (const auto& c : cases) {
    ScratchDirectory work;
    TProgramRun run = RunProgram(ORVEXDEMO, {{"ORVEX_SCRIPT", ScriptFile(work, c.script)}});
    EXPECT_EQ(run.status, 0) << c.name << "\n" << run.output;
    EXPECT_NE(run.output.find("Thanks you for using ORVEX"), std::string::npos) << c.name;
    EXPECT_FALSE(SanitizerSpoke(run.output)) << c.name << "\n" << run.output;
  }
}

// Each fatal start-up error names its cause: the error screen's message,
// and the line before it that says what exactly is wrong.
TEST(DemoLifecycle, FatalStartUpErrorsEndWithStatus1NameTheirCauseAndLeakNothing) {
  ScratchDirectory fonts;
  std::ofstream(fonts.File("HELV15")) << "not a font";
  ScratchDirectory work;
  const std::string badScript = ScriptFile(work, "move 1 2\njump 1 2\n");
  ScratchDirectory elsewhere;
  const std::string emptyScript = ScriptFile(elsewhere, "");
  const std::vector<std::pair<std::string, std::string>> noDisplay = {
      {"ORVEX_SCREEN", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}};
  const struct {
    const char* message;
    std::vector<std::string> cause;   // what the lines before the error screen say
    std::vector<std::pair<std::string, std::string>> changes;
  } cases[] = {
      {"Environement variable ORVEXPATH missing", {}, {{"ORVEXPATH", ""}}},
      {"Graphics display not available", {"ORVEX_SCREEN=vga is not a screen"}, {{"ORVEX_SCREEN", "vga"}}},
      {"Graphics display not available", {"no display", "ORVEX_SCREEN=headless"}, noDisplay},
      {"Screen script not usable", {badScript + ":2: unknown command \"jump\""}, {{"ORVEX_SCRIPT", badScript}}},
      {"Screen script not usable", {"ORVEX_SCREEN=headless", "ORVEX_SCRIPT"}, {}},
      {"System font not found",
       {"HELV15", fonts.Path(), "is not a font", "GRXFONT"},
       {{"GRXFONT", fonts.Path()}, {"ORVEX_SCRIPT", emptyScript}}},
  };
  for (const auto& c : cases) {
    TProgramRun run = RunProgram(ORVEXDEMO_EXIT_CHECK, c.changes);
    EXPECT_EQ(run.status, 1) << c.message << "\n" << run.output;
    EXPECT_NE(run.output.find("Fatal system error"), std::string::npos) << c.message;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.message << "\n" << run.output;
    // The text console wraps long lines at 80 columns.
    std::string before = run.output.substr(0, run.output.find("Fatal system error"));
    std::erase_if(before, [](char c) { return c == '\n' || c == '\r'; });
    for (const std::string& words : c.cause)
      EXPECT_NE(before.find(words), std::string::npos) << words << "\n" << run.output;
    if (c.message == std::string("Screen script not usable")) {
      EXPECT_EQ(run.output.find("display"), std::string::npos) << "a script is no display\n" << run.output;
    }
    EXPECT_FALSE(SanitizerSpoke(run.output)) << c.message << "\n" << run.output;
  }
}

// A toolkit directory the program cannot keep its files in is said once, on
// the terminal and in the debug log, and the program runs on; so is an
// ORVEX.CFG or REGISTER.LOG that cannot be written in a usable directory.
TEST(DemoLifecycle, FilesThatCannotBeKeptAreSaidInOneLineAndTheProgramRunsOn) {
  ScratchDirectory work;
  const std::string script = ScriptFile(work, "key Alt+x\n");
  const std::string log = work.File("LOG.TXT");
  ScratchDirectory plainFile;
  const std::string notADirectory = plainFile.File("orvex");
  std::ofstream(notADirectory) << "a file";
  TToolkitDirectory registerBlocked, settingsBlocked, readOnly;
  std::filesystem::create_directory(registerBlocked.File("REGISTER.LOG"));
  std::filesystem::create_directory(settingsBlocked.File("ORVEX.CFG"));
  std::filesystem::permissions(readOnly.Path(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  struct Case {
    std::string orvexPath;
    std::vector<std::string> says;   // in one line of the log
  };
  std::vector<Case> cases = {
      {work.File("missing"), {"ORVEXPATH", work.File("missing"), "No such file or directory"}},
      {notADirectory, {"ORVEXPATH", notADirectory, "Not a directory"}},
      {registerBlocked.Path(), {"REGISTER.LOG", registerBlocked.File("REGISTER.LOG"), "cannot be written"}},
      {settingsBlocked.Path(), {"ORVEX.CFG", settingsBlocked.Path(), "cannot be written"}},
  };
  if (geteuid() != 0) cases.push_back({readOnly.Path(), {"ORVEXPATH", readOnly.Path(), "Permission denied"}});
  for (const Case& c : cases) {
    TProgramRun run = RunProgram(ORVEXDEMO, {{"ORVEXPATH", c.orvexPath}, {"ORVEX_SCRIPT", script}, {"ORVEXDEBUG", log}});
    EXPECT_EQ(run.status, 0) << c.orvexPath << "\n" << run.output;
    // In the log the line stands whole; the terminal's rows wrap at 80 columns.
    const std::string logged = testing_support::FileBytes(log);
    const size_t at = logged.find(c.says.front(), logged.find("AppPath"));
    ASSERT_NE(at, std::string::npos) << c.says.front() << "\n" << logged;
    const std::string line = logged.substr(at, logged.find('\n', at) - at);
    std::string terminal = run.output.substr(run.output.find("AppPath"));
    std::erase_if(terminal, [](char ch) { return ch == '\n' || ch == '\r'; });
    for (const std::string& words : c.says) {
      EXPECT_NE(line.find(words), std::string::npos) << words << "\n" << logged;
      EXPECT_NE(terminal.find(words), std::string::npos) << words << "\n" << run.output;
    }
    const size_t first = terminal.find(c.says.back());
    EXPECT_EQ(terminal.find(c.says.back(), first + 1), std::string::npos) << "said once\n" << run.output;
  }
  std::filesystem::permissions(readOnly.Path(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}
