// ORVEX.CFG: its byte layout, loading with defaults, and replacement that
// never loses the previous file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/utsname.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/basic.h"
#include "common/debug.h"
#include "common/error.h"
#include "mecanism/setup.h"
#include "platform/console/console.h"
#include "support/scratch.h"

namespace console = platform::console;
namespace fs = std::filesystem;
using testing_support::Environment;
using testing_support::FileBytes;
using testing_support::ScratchDirectory;

namespace {

// FIXTURES is joined to the name as a string literal, so it has to bring its own trailing
// separator.
const std::string Fixture = FileBytes(FIXTURES "ORVEX396.CFG");

// Points the toolkit's globals at a private directory: console output is captured, the debug log
// and ORVEX.CFG go to scratch, and the global record starts as zeros.
class SetUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console::UseCapture();
    environment.Set("ORVEXDEBUG", scratch.File("DEBUG.TXT"));
    InitDebug(1);
    Error = 0;
    path = scratch.Path();
    // OrvexPath points into the path member's own storage, so path must not change while a test
    // runs; TearDown clears the pointer before the member is destroyed.
    OrvexPath = path.data();
    // The leading colons are needed because inside the fixture the plain name means the SetUp
    // method, not the global record.
    memset(&::SetUp, 0, sizeof ::SetUp);
  }
  void TearDown() override {
    OrvexPath = nullptr;
    Error = 0;
  }

  std::string ConfigFile() { return scratch.File("ORVEX.CFG"); }
  void Store(const std::string& bytes) { std::ofstream(ConfigFile(), std::ios::binary) << bytes; }
  // Searching backwards from position 0 can match just at the start, which makes this a prefix
  // test. ORVEX.CFG itself lacks the final dot and does not count.
  bool TemporaryFilesLeft() {
    for (const auto& entry : fs::directory_iterator(scratch.Path()))
      if (entry.path().filename().string().rfind("ORVEX.CFG.", 0) == 0) return true;
    return false;
  }

  ScratchDirectory scratch;
  Environment environment;
  std::string path;
};

void ExpectFixtureValues(const TSetUp& record) {
  EXPECT_STREQ(record.SystemFontName, "HELV15B");
  // A byte after the name's terminating zero: the whole field is carried over, not just the text.
  EXPECT_EQ(record.SystemFontName[20], 0x5A);
  EXPECT_EQ(record.ScreenX, 800);
  EXPECT_EQ(record.ScreenY, 600);
  EXPECT_EQ(record.ScreenColors, 256);
  EXPECT_EQ(record.DosVer1, 6);
  EXPECT_EQ(record.DosVer2, 22);
  EXPECT_EQ(record.Drives[2].Present, 1);
  EXPECT_STREQ(record.Drives[2].Name, "HARDDISK");
  EXPECT_EQ(record.Drives[25].Present, -1);
  // This name fills all 12 bytes and has no terminating zero, so it is compared by length.
  EXPECT_EQ(std::string(record.Drives[25].Name, 12), "NETWORK.DRV!");
}

// The defaults take their DOS version from the running kernel, so the expected numbers are read
// here and not fixed. A release such as "6.8.0-generic" gives 6 and 8.
std::pair<int, int> KernelVersion() {
  struct utsname system;
  uname(&system);
  int major = 0, minor = 0;
  sscanf(system.release, "%d.%d", &major, &minor);
  return {major, minor};
}

TEST(SetUpLayout, FieldsSitAtTheirOffsetsLittleEndian) {
  ASSERT_EQ(Fixture.size(), 396u);
  TSetUp record = {};
  DecodeSetUp(reinterpret_cast<const unsigned char*>(Fixture.data()), 396, record);
  ExpectFixtureValues(record);
  unsigned char bytes[SetUpFileSize];
  EncodeSetUp(record, bytes);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 396), Fixture);

  // As 16 bits, -2 is 0xFFFE, stored low byte first as FE FF at offset 22. The drive table starts
  // at offset 32, where 0x1234 becomes 34 12.
  record.ScreenX = -2;
  record.Drives[0].Present = 0x1234;
  EncodeSetUp(record, bytes);
  EXPECT_EQ(bytes[22], 0xFE);
  EXPECT_EQ(bytes[23], 0xFF);
  EXPECT_EQ(bytes[32], 0x34);
  EXPECT_EQ(bytes[33], 0x12);
}

TEST(SetUpLayout, AShortDecodeKeepsTheBytesBeyondAndAFontNameAlwaysEnds) {
  TSetUp record = {};
  record.ScreenY = 480;
  unsigned char bytes[SetUpFileSize];
  memset(bytes, 'A', sizeof bytes);
  // The name takes 22 bytes, and its last one is forced to zero, leaving 21 letters. The 23rd byte
  // fills the low half of ScreenX, whose high half keeps its zero, so the value is 'A' itself.
  DecodeSetUp(bytes, 23, record);   // the name and half of ScreenX
  EXPECT_EQ(std::string(record.SystemFontName), std::string(21, 'A'));
  EXPECT_EQ(record.ScreenX, 'A');
  EXPECT_EQ(record.ScreenY, 480);
}

TEST_F(SetUpTest, AFullFileIsUsedUnchangedAndReported) {
  Store(Fixture);
  InitSetUp();
  EXPECT_EQ(Error, 0);
  ExpectFixtureValues(::SetUp);
  EXPECT_EQ(FileBytes(ConfigFile()), Fixture);
  EXPECT_EQ(console::CapturedStdOut(),
            "Current SetUp         : System Font    = HELV15B\n"
            "                        Screen Size    = (800,600) 256 colors\n"
            "                        DOS Version    = 6.22\n");
  std::string log = FileBytes(DebugFilePath());
  std::string lines =
      "  SETUP...     System Font    = HELV15B\r\n"
      "               Screen Size    = (800,600) 256 colors\r\n"
      "               DOS Version    = 6.22\r\n";
  // The log may hold earlier text, so its tail alone is compared. Its lines end in CR LF, unlike
  // the console's.
  ASSERT_GE(log.size(), lines.size());
  EXPECT_EQ(log.substr(log.size() - lines.size()), lines);
}

TEST_F(SetUpTest, AShortFileGetsDefaultsForTheNamedFieldsAndKeepsItsDriveTable) {
  // One byte short of 396 is enough to count as a short file.
  Store(Fixture.substr(0, 395));
  InitSetUp();
  EXPECT_EQ(Error, 0);
  auto [major, minor] = KernelVersion();
  EXPECT_STREQ(::SetUp.SystemFontName, "HELV14");
  EXPECT_EQ(::SetUp.ScreenX, 640);
  EXPECT_EQ(::SetUp.ScreenY, 480);
  EXPECT_EQ(::SetUp.ScreenColors, 16);
  EXPECT_EQ(::SetUp.DosVer1, major);
  EXPECT_EQ(::SetUp.DosVer2, minor);
  EXPECT_STREQ(::SetUp.Drives[2].Name, "HARDDISK");
  // The "!" was the byte cut off; its place keeps the zero the fixture put in the record before
  // loading.
  EXPECT_EQ(std::string(::SetUp.Drives[25].Name, 12), std::string("NETWORK.DRV") + '\0');

  std::string written = FileBytes(ConfigFile());
  ASSERT_EQ(written.size(), 396u);
  EXPECT_EQ(written.substr(0, 7), std::string("HELV14\0", 7));
  EXPECT_EQ(written.substr(32, 395 - 32), Fixture.substr(32, 395 - 32));
  EXPECT_FALSE(TemporaryFilesLeft());
}

TEST_F(SetUpTest, AMissingFileIsCreatedWithDefaults) {
  InitSetUp();
  EXPECT_EQ(Error, 0);
  std::string written = FileBytes(ConfigFile());
  ASSERT_EQ(written.size(), 396u);
  // Little-endian 0x0280, 0x01E0 and 0x0010, which are 640, 480 and 16.
  EXPECT_EQ(written.substr(22, 6), std::string("\x80\x02\xE0\x01\x10\x00", 6));
  EXPECT_EQ(written.substr(32), std::string(364, '\0'));
  auto [major, minor] = KernelVersion();
  EXPECT_NE(console::CapturedStdOut().find("(640,480) 16 colors\n                        DOS Version    = " +
                                           std::to_string(major) + "." + std::to_string(minor) + "\n"),
            std::string::npos);
}

TEST_F(SetUpTest, AnErrorPendingOnEntryDoesNotPassForAMissingFile) {
  Store(Fixture);
  // 110 is also the code of a file that cannot be opened. Mistaken for this load's own result, it
  // would make InitSetUp replace a whole file with defaults.
  Error = 110;   // left over from an earlier file
  InitSetUp();
  EXPECT_EQ(Error, 0);
  ExpectFixtureValues(::SetUp);
  EXPECT_EQ(FileBytes(ConfigFile()), Fixture);
}

TEST_F(SetUpTest, WriteSetUpReplacesTheFileKeepingItsMode) {
  Store(Fixture);
  // A mode other than the usual default, so the check below shows that the new file took it over
  // from the old one.
  chmod(ConfigFile().c_str(), 0640);
  InitSetUp();
  ::SetUp.ScreenX = 1024;
  ::SetUp.ScreenY = 768;
  WriteSetUp();
  EXPECT_EQ(Error, 0);
  std::string written = FileBytes(ConfigFile());
  // 1024 is 0x0400 and 768 is 0x0300, low byte first. Everything from offset 26 on must match the
  // fixture.
  EXPECT_EQ(written.substr(22, 4), std::string("\x00\x04\x00\x03", 4));
  EXPECT_EQ(written.substr(26), Fixture.substr(26));
  EXPECT_EQ(fs::status(ConfigFile()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_FALSE(TemporaryFilesLeft());
}

TEST_F(SetUpTest, AFailedWriteLeavesItsCodeAndThePreviousFileWhole) {
  Store(Fixture);
  InitSetUp();
  ::SetUp.ScreenX = 1024;
  Error = 113;   // pending: nothing may be written
  WriteSetUp();
  EXPECT_EQ(Error, 113);
  EXPECT_EQ(FileBytes(ConfigFile()), Fixture);
  EXPECT_FALSE(TemporaryFilesLeft());

  Error = 0;
  // The directory does not exist, so no file can be created there. The string must outlive the
  // calls below because OrvexPath points into it.
  std::string missing = scratch.Path() + "no/such/dir/";
  OrvexPath = missing.data();
  WriteSetUp();
  EXPECT_EQ(Error, 110);
  Error = 0;
  // The file can be neither read nor created here, yet the defaults are in memory and no error
  // remains pending.
  InitSetUp();   // carries on with the record in memory
  EXPECT_EQ(Error, 0);
  EXPECT_STREQ(::SetUp.SystemFontName, "HELV14");
}

// A temporary file of a writer killed before its rename goes with the next
// write, once it is old enough that no writer can still be busy with it;
// nothing else in the directory is touched.
TEST_F(SetUpTest, AWriteRemovesTheTemporaryFilesOfAnEarlierKilledWrite) {
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::minutes(10);
  // A temporary name is ORVEX.CFG. followed by exactly six letters or digits.
  const char* const ours[] = {"ORVEX.CFG.a1B2c3", "ORVEX.CFG.Zz09Qx"};
  // Each name misses that form in one way: three, seven or five characters after the dot, a hyphen
  // among the six, a different start, or an unrelated name.
  const char* const others[] = {"ORVEX.CFG.bak", "ORVEX.CFG.a1B2c3d", "ORVEX.CFG.a1-2c3",
                                "ORVEX.CFG.a1B2c", "XORVEX.CFG.a1B2c3", "NOTES.TXT"};
  for (const char* name : ours) std::ofstream(scratch.File(name)) << "partial";
  for (const char* name : others) std::ofstream(scratch.File(name)) << "keep";
  // Ages the files made so far; Busy42 is created afterwards and so keeps a fresh time.
  for (const auto& entry : fs::directory_iterator(scratch.Path())) fs::last_write_time(entry.path(), longAgo);
  std::ofstream(scratch.File("ORVEX.CFG.Busy42")) << "a writer at work";
  fs::create_directory(scratch.File("ORVEX.CFG.dir123"));
  // Its name and age both fit a leftover, so being a directory is the one thing that spares it.
  fs::last_write_time(scratch.File("ORVEX.CFG.dir123"), longAgo);

  WriteSetUp();
  ASSERT_EQ(Error, 0);
  for (const char* name : ours) EXPECT_FALSE(fs::exists(scratch.File(name))) << name;
  for (const char* name : others) EXPECT_TRUE(fs::exists(scratch.File(name))) << name;
  EXPECT_TRUE(fs::exists(scratch.File("ORVEX.CFG.Busy42"))) << "too recent: another writer's";
  EXPECT_TRUE(fs::exists(scratch.File("ORVEX.CFG.dir123"))) << "not a file";
  EXPECT_EQ(FileBytes(ConfigFile()).size(), 396u);
}

}  // namespace
