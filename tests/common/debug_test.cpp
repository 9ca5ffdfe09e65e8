// The debug log: where it goes, its header and CR LF line ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/debug.h"
#include "support/scratch.h"

using testing_support::Environment;
using testing_support::FileBytes;
using testing_support::ScratchDirectory;

namespace {

// Written at each start, so a log that equals just this text has been started afresh and holds no
// messages yet.
const std::string Header = "ORVEX 2.0. Debugging file\r\n-------------------------\r\n\r\n";

TEST(DebugLog, HeaderThenEachTextWithCrLfAndANewFileAtEachStart) {
  ScratchDirectory scratch;
  Environment environment;
  environment.Set("ORVEXDEBUG", scratch.File("log.txt"));
  InitDebug(1);
  // No file is held open after the start. What has been logged can therefore be read back at once,
  // without closing anything first.
  EXPECT_EQ(FileDebug, nullptr);
  Debug("  TEST...      %d = %s\n", 42, "answer");
  Debug("two\nlines\n");
  EXPECT_EQ(FileBytes(scratch.File("log.txt")),
            Header + "  TEST...      42 = answer\r\ntwo\r\nlines\r\n");
  // Starting again empties the log, whereas the start with 0 further down must leave the existing
  // file alone.
  InitDebug(1);
  EXPECT_EQ(FileBytes(scratch.File("log.txt")), Header);
  InitDebug(0);
  Debug("not logged\n");
  EXPECT_EQ(FileBytes(scratch.File("log.txt")), Header);
}

TEST(DebugLog, NamedFileElseOrvexPathElseWorkingDirectory) {
  ScratchDirectory named, orvex, working;
  Environment environment;
  auto before = std::filesystem::current_path();
  std::filesystem::current_path(working.Path());

  environment.Set("ORVEXDEBUG", named.File("mine.log"));
  // The final slash is taken off, so the separator before DEBUG.TXT has to be supplied by the code
  // under test. Both variables are set at first to show that ORVEXDEBUG wins.
  environment.Set("ORVEXPATH", orvex.Path().substr(0, orvex.Path().size() - 1));
  InitDebug(1);
  EXPECT_EQ(DebugFilePath(), named.File("mine.log"));
  environment.Unset("ORVEXDEBUG");
  InitDebug(1);
  EXPECT_EQ(DebugFilePath(), orvex.File("DEBUG.TXT"));
  environment.Unset("ORVEXPATH");
  InitDebug(1);
  EXPECT_EQ(std::filesystem::path(DebugFilePath()), std::filesystem::current_path() / "DEBUG.TXT");
  EXPECT_EQ(FileBytes(working.File("DEBUG.TXT")), Header);

  std::filesystem::current_path(before);
  // Turns logging off, so that later tests do not write to a path chosen here.
  InitDebug(0);
}

TEST(DebugLog, NeverInADirectoryAnybodyMayWriteTo) {
  ScratchDirectory scratch;
  Environment environment;
  // Write access for everybody is enough to refuse the directory, even with the sticky bit set, as
  // on /tmp. The path then stays empty and Debug drops its text.
  chmod(scratch.Path().c_str(), 01777);
  environment.Set("ORVEXDEBUG", scratch.File("DEBUG.TXT"));
  InitDebug(1);
  Debug("text\n");
  EXPECT_STREQ(DebugFilePath(), "");
  EXPECT_FALSE(std::filesystem::exists(scratch.File("DEBUG.TXT")));
  InitDebug(0);
}

TEST(DebugLog, ALinkInPlaceOfTheLogIsNotFollowed) {
  ScratchDirectory scratch;
  Environment environment;
  // The target does not exist, so opening the log through the link would create it, and its
  // absence proves that the link was not followed.
  std::filesystem::create_symlink(scratch.File("elsewhere"), scratch.File("DEBUG.TXT"));
  environment.Set("ORVEXDEBUG", scratch.File("DEBUG.TXT"));
  InitDebug(1);
  Debug("text\n");
  EXPECT_FALSE(std::filesystem::exists(scratch.File("elsewhere")));
  InitDebug(0);
}

}  // namespace
