// The terminal backend seen from outside the process: plain text when the
// output is not a terminal, ANSI drawing and restoration when it is, and key
// reads at the end of input.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/child_process.h"
#include "platform/console/console.h"

namespace console = platform::console;
using testing_support::ChildOptions;
using testing_support::RunChild;

namespace {

// A banner-like screen: a blue title row with a notice further right, then
// standard output below; byte 0xF9 is the centred dot of code page 437.
void DrawBanner() {
  console::ClearScreen();
  console::SetTextAttribute(31);
  console::GotoXY(1, 1);
  console::ClearToEndOfLine();
  console::Write("O\xF9R");
  console::GotoXY(40, 1);
  console::Write("notice");
  console::SetTextAttribute(7);
  console::GotoXY(1, 4);
  console::StdOut("line one\n\nline two\n");
  console::Write("direct\r\n");
}

TEST(TerminalBackend, PlainTextInTheOrderWrittenWhenOutputIsNotATerminal) {
  auto result = RunChild([] {
    console::UseTerminal();
    DrawBanner();
    console::Restore();
  });
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.output, "O\xE2\x88\x99R" + std::string(36, ' ') +
                               "notice\nline one\n\nline two\ndirect\n");
}

TEST(TerminalBackend, ReadKeyAtTheEndOfInputReturnsAtOnceEveryTime) {
  ChildOptions options;
  options.input = "a\x1b";
  auto result = RunChild(
      [] {
        console::UseTerminal();
        int first = console::ReadKey();
        int second = console::ReadKey();
        int third = console::ReadKey();
        int fourth = console::ReadKey();
        console::StdOutPrintf("%d %d %d %d %d", first, second, third, fourth,
                              console::KeyInputEnded());
      },
      options);
  EXPECT_TRUE(result.exited) << "signal " << result.signal;
  EXPECT_EQ(result.output, "97 27 -1 -1 1");
}

TEST(TerminalBackend, DrawsWithAnsiColoursOnTheNormalScreenAndRestoresAtTheEnd) {
  ChildOptions options;
  options.outputTerminal = true;
  auto result = RunChild(
      [] {
        console::UseTerminal();
        console::StdOut("before\n");
        DrawBanner();
        console::Restore();
      },
      options);
  const std::string& out = result.output;
  EXPECT_EQ(out.find("before"), 0u);
  EXPECT_NE(out.find("\x1b[H\x1b[2J"), std::string::npos);
  EXPECT_NE(out.find("\x1b[0;97;44m" + std::string(80, ' ')), std::string::npos);
  EXPECT_NE(out.find("\x1b[1;1HO\xE2\x88\x99R"), std::string::npos);
  EXPECT_NE(out.find("\x1b[1;40Hnotice"), std::string::npos);
  EXPECT_NE(out.find("\x1b[3 q"), std::string::npos);   // the PC's underline cursor
  EXPECT_EQ(out.find("\x1b[?1049h"), std::string::npos);   // no alternate screen
  const std::string reset = "\x1b[0m\x1b[0 q\x1b[?25h";
  ASSERT_GE(out.size(), reset.size());
  EXPECT_EQ(out.substr(out.size() - reset.size()), reset);
}

// Asks stty, so that the test needs no terminal interface of its own.
bool InRawMode(const std::string& terminal) {
  std::string command = "stty -a -F " + terminal;
  FILE* stty = popen(command.c_str(), "r");
  std::string settings;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, stty)) settings += buffer;
  pclose(stty);
  return settings.find("-echo ") != std::string::npos &&
         settings.find("-icanon ") != std::string::npos;
}

TEST(TerminalBackend, TerminatingSignalRestoresTheTerminal) {
  ChildOptions options;
  options.outputTerminal = true;
  options.inputTerminal = true;
  bool sawRawMode = false;
  std::string terminalName;
  options.whileRunning = [&](pid_t child, int terminal) {
    terminalName = ttyname(terminal);
    for (int tries = 0; tries < 1000 && !sawRawMode; ++tries) {
      sawRawMode = InRawMode(terminalName);
      if (!sawRawMode) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(child, SIGTERM);
  };
  bool rawAfter = true;
  options.afterExit = [&](int) { rawAfter = InRawMode(terminalName); };
  auto result = RunChild(
      [] {
        console::UseTerminal();
        console::Write("waiting");
        console::ReadKey();
      },
      options);
  EXPECT_TRUE(sawRawMode);
  EXPECT_EQ(result.signal, SIGTERM);
  EXPECT_FALSE(rawAfter);
  EXPECT_NE(result.output.find("\x1b[0m\x1b[0 q\x1b[?25h"), std::string::npos);
}

}  // namespace
