// The message chain and the fatal viewer.
#include <gtest/gtest.h>

#include "common/debug.h"
#include "common/error.h"
#include "platform/console/console.h"
#include "support/child_process.h"
#include "support/scratch.h"

namespace console = platform::console;
using testing_support::ChildOptions;
using testing_support::RunChild;

namespace {

int viewerCalls = 0;
void CountingViewer() { ++viewerCalls; }
// A handler returns 0 to pass the error on to the next one, or fills the buffer and returns 1 to
// end the search.
int KnowsNothing(char*) { return 0; }
int Knows110(char* buffer) {
  if (Error != 110) return 0;
  strcpy(buffer, "later handler");
  return 1;
}

TEST(ErrorMessages, TableFirstThenTheFallbackWithTheNumber) {
  InitError();
  char message[100];
  const struct {
    int error;
    const char* text;
  } cases[] = {
      {100, "Out of Memory"},
      {110, "Impossible to open a disk file"},
      {117, "Line Too long in a disk file"},
      {119, "Damaged object file"},
      {999, "Unknown Error n\xF8" "999"},
      {2001, "Unknown Error n\xF8" "2001"},   // the graphics module's, not registered here
  };
  // GetErrorMessage takes no number: it describes the current value of Error, so that is set
  // before each call.
  for (const auto& c : cases) {
    Error = c.error;
    GetErrorMessage(message);
    EXPECT_STREQ(message, c.text) << c.error;
  }
  AddErrorHandler(Knows110);   // earlier handlers win
  Error = 110;
  GetErrorMessage(message);
  EXPECT_STREQ(message, "Impossible to open a disk file");
  // Starting again drops Knows110, so it cannot affect other tests. The one handler that remains
  // is the built-in table.
  InitError();
  EXPECT_EQ(Error, 0);
  EXPECT_EQ(NbErrorHandlers, 1);
}

TEST(ErrorMessages, The51stHandlerIsError118AndIsNotStored) {
  InitError();
  // The viewer must be one that returns, as the fatal one would end the whole test program at the
  // 51st handler.
  ErrorViewer = CountingViewer;
  viewerCalls = 0;
  while (NbErrorHandlers < MaxErrorHandlers) AddErrorHandler(KnowsNothing);
  // Filling the table up to its limit is no error; just the handler after that is.
  EXPECT_EQ(viewerCalls, 0);
  AddErrorHandler(KnowsNothing);
  EXPECT_EQ(viewerCalls, 1);
  EXPECT_EQ(Error, 118);
  // The count must not pass the limit, or the next search for a message would read beyond the
  // table.
  EXPECT_EQ(NbErrorHandlers, MaxErrorHandlers);
  InitError();
}

TEST(SafeMemory, FreeClearsThePointerAndToleratesNull) {
  Error = 0;
  char* block = static_cast<char*>(SafeMAlloc(16));
  ASSERT_NE(block, nullptr);
  // The caller's own variable is changed, not a copy, which is what makes the second call below
  // harmless.
  SafeFree(block);
  EXPECT_EQ(block, nullptr);
  SafeFree(block);
  EXPECT_EQ(Error, 0);
}

TEST(FatalError, ReturnsWhenThereIsNoError) {
  console::UseCapture();
  InitError();
  // Called in the test process itself, so if it did not return, the whole run would end here. The
  // blank row shows that nothing was drawn either.
  FatalError();
  EXPECT_EQ(console::RowText(1), std::string(80, ' '));
}

// In a child: the log holds two lines, then error 116 goes to the viewer.
void DieWithEndOfFile(const std::string& logPath) {
  // Earlier tests may have left the console captured, and the child inherits that state. Its
  // output has to reach the real one for the parent to read it.
  console::UseTerminal();
  setenv("ORVEXDEBUG", logPath.c_str(), 1);
  InitDebug(1);
  InitError();
  Debug("first line\n");
  Debug("last line before the end\n");
  Error = 116;
  // Called through the pointer, as code that meets an error does. It ends the process, so the text
  // logged after it must never appear in the file.
  ErrorViewer();
  Debug("never written\n");
}

TEST(FatalError, EndsWithStatus1AfterAPlainReportWhenOutputIsNotATerminal) {
  testing_support::ScratchDirectory scratch;
  std::string log = scratch.File("DEBUG.TXT");
  auto result = RunChild([&] { DieWithEndOfFile(log); });
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 1);
  // Compared as a whole, so a single colour or cursor sequence in redirected output would fail the
  // test.
  EXPECT_EQ(result.output, "Fatal system error\nFound unexpected End Of File\n\n\n");
  EXPECT_EQ(testing_support::FileBytes(log),
            "ORVEX 2.0. Debugging file\r\n-------------------------\r\n\r\n"
            "first line\r\nlast line before the end\r\n");
}

TEST(FatalError, ShowsARedScreenAndRestoresTheTerminal) {
  testing_support::ScratchDirectory scratch;
  ChildOptions options;
  // Gives the child a terminal for its output, which is what makes the viewer choose the coloured
  // screen over the plain report.
  options.outputTerminal = true;
  auto result = RunChild([&] { DieWithEndOfFile(scratch.File("DEBUG.TXT")); }, options);
  EXPECT_EQ(result.exitCode, 1);
  const std::string& out = result.output;
  size_t red = out.find("\x1b[0;91;41m");   // attribute 76: light red on red
  ASSERT_NE(red, std::string::npos);
  EXPECT_LT(red, out.find("Fatal system error"));
  EXPECT_NE(out.find("Found unexpected End Of File"), std::string::npos);
  // 80 blanks right after the colour sequence show that whole rows are filled, not just the cells
  // under the text.
  EXPECT_NE(out.find("\x1b[0;91;41m" + std::string(80, ' ')), std::string::npos);
  // Resets the colours, then the cursor's shape, and shows the cursor again. It must be the very
  // last output, since anything after it could leave the user's shell in a changed state.
  const std::string reset = "\x1b[0m\x1b[0 q\x1b[?25h";
  ASSERT_GE(out.size(), reset.size());
  EXPECT_EQ(out.substr(out.size() - reset.size()), reset);
}

}  // namespace
