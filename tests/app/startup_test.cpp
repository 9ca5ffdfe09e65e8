// The real start-up and shut-down, each in a child process with its standard
// input and output on pipes, as a program runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "child_process.h"
#include "graphics/desktop.h"
#include "graphics/window.h"
#include "platform/clock/clock.h"
#include "platform/console/console.h"
#include "platform/screen/screen.h"
#include "scratch.h"

namespace {

using testing_support::ChildOptions;
using testing_support::ChildResult;
using testing_support::Environment;
using testing_support::FileBytes;
using testing_support::RunChild;

constexpr const char* Header = "ORVEX 2.0. Debugging file\r\n-------------------------\r\n\r\n";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  // An empty line in the middle is kept as an empty string, while a final line ending adds none,
  // so a text of "a", a blank line and "b", each ended, gives three entries. A last line without
  // an ending runs to the end of the text.
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The child's own console, clock and screen, whatever the test process did.
void FreshProcess() {
  platform::console::UseTerminal();
  platform::clock::UseRealClock();
  platform::screen::UseHeadless();
}

// A zone that says on standard output when it is destroyed.
class TDestroyedProbe : public TZone {
 public:
  TDestroyedProbe() : TZone(0, 0, 10, 10) {}
  // Written through StdOut so that the moment of destruction takes its place in the child's
  // output, where it can be compared with the other messages.
  ~TDestroyedProbe() override { platform::console::StdOut("probe destroyed\n"); }
};

std::string ProgramDirectory() {
  // Linux's link to the running executable; the slash is added because the expected AppPath line
  // ends with one.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
}

}  // namespace

TEST(StartUp, LogsEveryStepInOrderAndShutsDownAfterTheCreditsWithTheTreeLast) {
  TToolkitDirectory toolkit;
  toolkit.WriteSetUpFor(800, 600, 256);
  Environment environment;
  environment.Set("ORVEXPATH", toolkit.Path());
  environment.Unset("ORVEXDEBUG");
  // Left there on purpose: the exact comparison with the log below fails if start-up appends to an
  // older file instead of replacing it.
  std::ofstream(toolkit.File("DEBUG.TXT")) << "a log of an earlier run\r\n";

  ChildOptions options;
  options.input = "";   // standard input ends at once: the pause goes on
  ChildResult run = RunChild(
      [] {
        FreshProcess();
        TApp* app = new TApp("test_app");
        TWindow* window = new TWindow(10, 10, 100, 100);
        // Nothing in the test deletes the window or the probe itself; the probe's message appears
        // only if deleting the application also destroys the desktop's tree.
        window->Insert(new TDestroyedProbe());
        Desktop->Insert(window);
        delete app;
      },
      options);

  ASSERT_TRUE(run.exited) << "signal " << run.signal;
  EXPECT_EQ(run.exitCode, 0);
  std::vector<std::string> expected = {
      "ORVEX 2.0. Debugging file",
      "-------------------------",
      "",
      "Initialisation...",
      "  BASIC...     OrvexPath      = " + toolkit.Path(),
      "               AppPath        = " + ProgramDirectory(),
      "  MECANISM...  OK",
      "  SETUP...     System Font    = HELV15",
      "               Screen Size    = (800,600) 256 colors",
      "               DOS Version    = 6.22",
      "  GRMODE...    Resolution X   = 800",
      "               Resolution Y   = 600",
      "  COLORS...    ColorMode      = 1 ->  256 colors",
      "  GRAPHICS...  OK.",
      "  DRAWINGS...  Initialized.",
      "  GADGETS...   Initialized",
      "  TOOLS...     Initialized",
  };
  // Compares the whole list, so a missing, extra or reordered line fails, including anything
  // logged during shut-down.
  EXPECT_EQ(Lines(FileBytes(toolkit.File("DEBUG.TXT"))), expected);

  // Text screen: the reports, the pause, then after graphics the credits and
  // the thanks; the tree goes last.
  const std::string& out = run.output;
  size_t paths = out.find("Paths to system areas");
  size_t pause = out.find("\nPress a key...\n");
  size_t sound = out.find("DSP not detected.");
  size_t thanks = out.find("\n\nThanks you for using ORVEX, see you soon...\n\n");
  size_t probe = out.find("probe destroyed");
  ASSERT_NE(pause, std::string::npos) << out;
  ASSERT_NE(thanks, std::string::npos) << out;
  ASSERT_NE(probe, std::string::npos) << out;
  // paths and sound need no check of their own: a text not found gives npos, the largest size_t,
  // which makes one of these comparisons fail once pause is known to be found.
  EXPECT_LT(paths, sound);
  EXPECT_LT(sound, pause);
  EXPECT_LT(pause, thanks);
  EXPECT_LT(thanks, probe);
}

TEST(StartUp, WithoutOrvexPathStopsOnTheFatalScreenBeforeThePause) {
  testing_support::ScratchDirectory scratch;
  Environment environment;
  environment.Unset("ORVEXPATH");
  // With no ORVEXPATH, the log is sent to a place the test can read afterwards.
  environment.Set("ORVEXDEBUG", scratch.File("DEBUG.TXT"));

  ChildResult run = RunChild([] {
    FreshProcess();
    // The constructor is expected to end the process, so the pointer is not kept, and the message
    // after it would give away an unwanted return.
    new TApp("test_app");
    platform::console::StdOut("start-up went on\n");
  });

  ASSERT_TRUE(run.exited) << "signal " << run.signal;
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("Fatal system error"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Environement variable ORVEXPATH missing"), std::string::npos);
  EXPECT_EQ(run.output.find("Press a key"), std::string::npos);
  EXPECT_EQ(run.output.find("start-up went on"), std::string::npos);
  // The header is followed by one line only: start-up stops before the BASIC section writes its
  // paths.
  EXPECT_EQ(FileBytes(scratch.File("DEBUG.TXT")), std::string(Header) + "Initialisation...\r\n");
}
