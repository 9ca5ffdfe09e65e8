// Start-up paths, the banner on the console and the path report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/basic.h"
#include "common/debug.h"
#include "common/error.h"
#include "platform/console/console.h"
#include "support/scratch.h"

namespace console = platform::console;
using testing_support::Environment;
using testing_support::ScratchDirectory;

namespace {

int viewerCalls = 0;
// The value of Error at the moment the viewer ran, kept apart because later steps may change
// Error.
int errorSeen = 0;
// Takes the place of the fatal viewer and returns, so the code that reported the error carries on
// and the test can look at the result.
void RecordingViewer() {
  ++viewerCalls;
  errorSeen = Error;
}

class BasicTest : public ::testing::Test {
 protected:
  // The console is captured before anything can print, and ORVEXDEBUG is set before InitDebug
  // reads it, so that the log lands in the scratch directory.
  void SetUp() override {
    console::UseCapture();
    environment.Set("ORVEXDEBUG", scratch.File("DEBUG.TXT"));
    InitDebug(1);
    InitError();
    ErrorViewer = RecordingViewer;
    viewerCalls = 0;
  }
  // Also runs after tests that have already called DoneBasic themselves, so a second call in a row
  // must do no harm.
  void TearDown() override { DoneBasic(); }

  // Columns and rows count from 1 as on the screen, while the cells form one array, row after row.
  // With 80 columns, (80, 1) is cell 79 and (1, 2) is cell 80.
  console::Cell At(int column, int row) {
    return console::Cells()[(row - 1) * console::Columns + (column - 1)];
  }

  ScratchDirectory scratch;
  Environment environment;
};

TEST_F(BasicTest, OrvexPathGetsSlashesAndOneFinalSlashButKeepsItsCase) {
  const struct {
    const char* value;
    const char* orvexPath;
  } cases[] = {
      {"C:\\ORVEX", "C:/ORVEX/"},
      {"c:/orvex/", "c:/orvex/"},
      {"/home/Ann/My Orvex", "/home/Ann/My Orvex/"},
      {"data\\Colours\\", "data/Colours/"},
  };
  for (const auto& c : cases) {
    // The variable is read by InitBasic, so it has to be set first, and each start is paired with
    // its own DoneBasic.
    environment.Set("ORVEXPATH", c.value);
    InitBasic("ignored");
    EXPECT_STREQ(OrvexPath, c.orvexPath) << c.value;
    DoneBasic();
  }
  EXPECT_EQ(viewerCalls, 0);
}

TEST_F(BasicTest, AppPathIsTheRunningProgramsDirectory) {
  environment.Set("ORVEXPATH", scratch.Path());
  InitBasic("C:\\DEMO\\DEMO.EXE");
  // The DOS path passed to InitBasic must have no influence: the directory comes from the system's
  // link to the running executable, with a slash added.
  std::string expected = std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
  EXPECT_EQ(AppPath, expected);
}

TEST_F(BasicTest, MissingOrEmptyOrvexPathIsError200WithItsText) {
  char message[100];
  Error = 200;
  GetErrorMessage(message);
  // The literal is split after \xF8 because a hex escape takes in all hex digits that follow, and
  // would swallow the 200.
  EXPECT_STREQ(message, "Unknown Error n\xF8" "200");   // the basic services' text comes with InitBasic

  for (bool empty : {false, true}) {
    // The pass before left Error at 200 and the counter at 1, and both would spoil the checks of
    // this one.
    Error = 0;
    viewerCalls = 0;
    // The first pass removes the variable and the second sets it to nothing; both must count as
    // missing.
    empty ? environment.Set("ORVEXPATH", "") : environment.Unset("ORVEXPATH");
    InitBasic("prog");
    EXPECT_EQ(viewerCalls, 1);
    EXPECT_EQ(errorSeen, 200);
    GetErrorMessage(message);
    EXPECT_STREQ(message, "Environement variable ORVEXPATH missing");
    DoneBasic();
  }
  EXPECT_EQ(console::RowText(1), std::string(80, ' '));   // no banner before the paths are known
}

TEST_F(BasicTest, BannerAndPathReport) {
  environment.Set("ORVEXPATH", scratch.Path());
  InitBasic("prog");

  // Split before the E, which is a hex digit and would be read as part of \xF9. R, V and X are
  // not, so they need no split.
  std::string title = "O\xF9R\xF9V\xF9" "E\xF9X  V2.00\xE1";
  std::string row1 = console::RowText(1);
  EXPECT_EQ(row1.substr(0, title.size()), title);
  // The title is 17 characters long, so 22 blanks fill the row up to index 39, which is column 40,
  // where the notice starts.
  EXPECT_EQ(row1.substr(title.size(), 39 - title.size()), std::string(39 - title.size(), ' '));
  EXPECT_EQ(row1.substr(39, 24), "(c) the ORVEX developers");
  for (int column = 1; column <= 80; ++column) ASSERT_EQ(At(column, 1).attr, 31) << column;
  // The banner's attribute must end with its row, or all later output would be written in it.
  EXPECT_EQ(At(1, 2).attr, 7);
  EXPECT_EQ(console::TextAttribute(), 7);

  std::string report = std::string(sizeof(void*) == 8 ? "Linux 64 bits version\n\n" : "Linux 32 bits version\n\n") +
                       "Paths to system areas : OrvexPath      = " + OrvexPath + "\n" +
                       "                        AppPath        = " + AppPath + "\n";
  // An exact match, so it also shows that the banner itself goes to the screen and not to standard
  // output.
  EXPECT_EQ(console::CapturedStdOut(), report);
  // The report starts on row 4. The two line ends after the version leave row 5 empty and put the
  // paths on row 6.
  EXPECT_EQ(console::RowText(4).substr(0, 21), report.substr(0, 21));
  EXPECT_EQ(console::RowText(6).substr(0, 24), "Paths to system areas : ");

  std::string log = testing_support::FileBytes(DebugFilePath());
  std::string lines = std::string("  BASIC...     OrvexPath      = ") + OrvexPath + "\r\n" +
                      "               AppPath        = " + AppPath + "\r\n";
  // Keeps the subtraction below from going under zero, which would make substr throw instead of
  // failing the test.
  ASSERT_GE(log.size(), lines.size());
  EXPECT_EQ(log.substr(log.size() - lines.size()), lines);
}

TEST_F(BasicTest, TheSetupProgramsNoticeStandsAtColumn50) {
  environment.Set("ORVEXPATH", scratch.Path());
  InitBasic("setup", 50);
  // Column 50 is index 49, so the ten columns from 40 to 49, where the notice normally begins,
  // must stay blank.
  EXPECT_EQ(console::RowText(1).substr(39, 10), std::string(10, ' '));
  EXPECT_EQ(console::RowText(1).substr(49, 24), "(c) the ORVEX developers");
}

TEST(CurrentDirectory, IsTheWorkingDirectoryWithSlashes) {
  ScratchDirectory scratch;
  auto before = std::filesystem::current_path();
  std::filesystem::current_path(scratch.Path());
  char buffer[PathBufferSize];
  EXPECT_EQ(GetCurDir(buffer), buffer);
  EXPECT_EQ(std::string(buffer), std::filesystem::current_path().string());
  // The root already is a slash, so none may be added to it.
  std::filesystem::current_path("/");
  EXPECT_STREQ(GetCurDir(buffer), "/");
  // Goes back before the scratch directory is removed, and leaves later tests the directory they
  // started in.
  std::filesystem::current_path(before);
}

}  // namespace
