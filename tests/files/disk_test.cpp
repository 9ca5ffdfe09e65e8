// TDisk: the sticky error model and the line rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/error.h"
#include "mecanism/disk.h"
#include "support/scratch.h"

using testing_support::FileBytes;
using testing_support::ScratchDirectory;

namespace {

// Error is a global that every TDisk call looks at first, so it is zeroed on both sides of a test;
// a code left by one test would turn the next one's calls into no-ops.
class DiskTest : public ::testing::Test {
 protected:
  void SetUp() override { Error = 0; }
  void TearDown() override { Error = 0; }

  // The temporary stream closes at the end of its statement, so the bytes are on disk before a
  // TDisk opens the path. Calling again with the same name replaces the earlier contents.
  std::string Make(const std::string& bytes, const char* name = "file.bin") {
    std::string path = scratch.File(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  ScratchDirectory scratch;
};

// Spells out CR and LF, which would otherwise be invisible in a failure message.
std::string Printable(const std::string& bytes) {
  std::string text;
  for (char c : bytes) text += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
  return text;
}

TEST_F(DiskTest, ReadLnLineEnds) {
  const struct {
    std::string bytes;
    int maxLength;
    const char* line;   // Buffer after the call (it starts as "old")
    int error;
    // Counts the line end consumed too: "abc" CR LF CR gives 6, while "abc" LF LF gives 4 because
    // the second LF belongs to the next line.
    long position;
  } cases[] = {
      {"abc\r\ndef", 10, "abc", 0, 5},
      {"abc\n\rdef", 10, "abc", 0, 5},
      {"abc\r\n\rdef", 10, "abc", 0, 6},
      {"abc\ndef", 10, "abc", 0, 4},
      {"abc\rdef", 10, "abc", 0, 4},
      {"abc\n\ndef", 10, "abc", 0, 4},    // an empty line follows
      {"\r\nx", 10, "", 0, 2},
      {"xyz", 10, "xyz", 116, 3},          // last line without an end
      {"", 10, "", 112, 0},
      {"abcdefgh", 3, "old", 117, 4},      // too long, more text follows
      {"abc\r\n", 3, "abc", 0, 4},         // the LF lies beyond the window
      {"ab\r\n", 3, "ab", 0, 4},
      {std::string(1100, 'x') + "\r\n", 2000, "old", 117, 1024},   // the window is 1024 bytes at most
  };
  for (const auto& c : cases) {
    // Several cases end with 112, 116 or 117 pending, which would keep the next case's file from
    // being read.
    Error = 0;
    TDisk disk(Make(c.bytes).c_str(), DiskRead);
    // Starting from "old" tells a buffer left alone (error 117) from one that received an empty
    // line.
    char buffer[2100] = "old";
    disk.ReadLn(buffer, c.maxLength);
    EXPECT_STREQ(buffer, c.line) << Printable(c.bytes);
    EXPECT_EQ(Error, c.error) << Printable(c.bytes);
    EXPECT_EQ(disk.Position(), c.position) << Printable(c.bytes);
  }
}

TEST_F(DiskTest, ReadLnReadsLineAfterLineAndEndsWithTheLastOne) {
  TDisk disk(Make("one\r\ntwo\nthree").c_str(), DiskRead);
  char buffer[20];
  disk.ReadLn(buffer, 19);
  EXPECT_STREQ(buffer, "one");
  disk.ReadLn(buffer, 19);
  EXPECT_STREQ(buffer, "two");
  disk.ReadLn(buffer, 19);
  EXPECT_STREQ(buffer, "three");
  EXPECT_EQ(Error, 116);
}

// A short window after a longer one in another file: the byte just past the
// window is not an earlier line's line feed.
TEST_F(DiskTest, ReadLnLooksAheadOnlyAtBytesItRead) {
  char buffer[20];
  // With a maximum of 10, this read brings in an LF at index 3. The second file's window is three
  // bytes, "ab" and CR, so index 3 lies just past it; taking the stale LF for half of a CR LF pair
  // would give position 4 and swallow the Q.
  TDisk first(Make("012\nxxxxxx", "first").c_str(), DiskRead);
  first.ReadLn(buffer, 10);
  TDisk second(Make("ab\rQ", "second").c_str(), DiskRead);
  second.ReadLn(buffer, 2);
  EXPECT_STREQ(buffer, "ab");
  EXPECT_EQ(second.Position(), 3);
  second.ReadLn(buffer, 2);
  EXPECT_STREQ(buffer, "Q");
}

TEST_F(DiskTest, ReadAtTheEndIs112AndAPartialReadIs116) {
  TDisk disk(Make("12345").c_str(), DiskRead);
  char buffer[10];
  disk.Read(buffer, 3);
  EXPECT_EQ(disk.LastRead, 3);
  EXPECT_EQ(Error, 0);
  // Two of the five bytes are left for a request of four, so both are delivered and the shortfall
  // is reported as 116.
  disk.Read(buffer, 4);
  EXPECT_EQ(disk.LastRead, 2);
  EXPECT_EQ(Error, 116);
  Error = 0;
  disk.Read(buffer, 1);
  EXPECT_EQ(disk.LastRead, 0);
  EXPECT_EQ(Error, 112);
}

TEST_F(DiskTest, WriteLnAddsCrLfAndSeekAnswersItsOffset) {
  std::string path = scratch.File("out.txt");
  {
    TDisk disk(path.c_str(), DiskWrite);
    disk.WriteLn("abc");
    EXPECT_EQ(disk.Position(), 5);
    EXPECT_EQ(disk.Seek(1, 0), 1);
    disk.Write("B", 1);
    // The answer is the offset passed in, not the resulting position: 0 from the end answers 0
    // although the file now stands at 5.
    EXPECT_EQ(disk.Seek(0, 2), 0);
    EXPECT_EQ(disk.Position(), 5);
    EXPECT_EQ(disk.Seek(0, 7), 0);   // no such origin
    EXPECT_EQ(Error, 115);
    Error = 0;
  }
  EXPECT_EQ(FileBytes(path), "aBc\r\n");
}

TEST_F(DiskTest, AccessZeroAndThreeAreRefusedAndTouchNothing) {
  // Just the low two bits choose the access, so 4 | 3 is refused like 3, and 4 | DiskWrite below
  // opens like DiskWrite.
  for (int access : {0, 3, 4 | 3}) {
    Error = 0;
    std::string path = scratch.File("never" + std::to_string(access));
    TDisk disk(path.c_str(), access);
    EXPECT_EQ(Error, 110) << access;
    EXPECT_EQ(disk.FileHandle, nullptr);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  Error = 0;
  TDisk missing(scratch.File("missing").c_str(), DiskRead);
  EXPECT_EQ(Error, 110);
  EXPECT_EQ(missing.FileHandle, nullptr);
  Error = 0;
  TDisk upperBitsIgnored(scratch.File("written").c_str(), 4 | DiskWrite);
  EXPECT_EQ(Error, 0);
  EXPECT_NE(upperBitsIgnored.FileHandle, nullptr);
}

TEST_F(DiskTest, NothingHappensWhileAnErrorIsPending) {
  std::string path = Make("abcdef");
  TDisk disk(path.c_str(), DiskRead);
  char buffer[10] = "old";
  disk.Read(buffer, 2);
  Error = 999;
  disk.Read(buffer, 2);
  EXPECT_EQ(std::string(buffer, 2), "ab");
  // A refused Seek answers 0, not the requested 4, and the position stays at 2.
  EXPECT_EQ(disk.Seek(4, 0), 0);
  EXPECT_EQ(disk.Position(), 2);
  disk.ReadLn(buffer, 5);
  EXPECT_EQ(disk.Position(), 2);
  disk.Close();
  EXPECT_NE(disk.FileHandle, nullptr);
  EXPECT_EQ(Error, 999);
  Error = 0;
  // Reading goes on with "cd", which proves that the calls made under the pending error moved
  // nothing.
  disk.Read(buffer, 2);
  EXPECT_EQ(std::string(buffer, 2), "cd");
  disk.Close();
  EXPECT_EQ(disk.FileHandle, nullptr);
}

TEST_F(DiskTest, DestroyedWithAnErrorPendingTheFileIsStillClosedAndComplete) {
  std::string path = scratch.File("kept.txt");
  {
    TDisk disk(path.c_str(), DiskWrite);
    disk.Write("kept", 4);
    // Close does nothing while an error is pending, but the destructor must still release the
    // file, write out its bytes and leave the code as it was.
    Error = 113;
  }
  EXPECT_EQ(Error, 113);
  EXPECT_EQ(FileBytes(path), "kept");
}

}  // namespace
