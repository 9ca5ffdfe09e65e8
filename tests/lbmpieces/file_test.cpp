// The file object: error marks instead of error returns.
#include <gtest/gtest.h>

#include "ilbm_fixture.h"
#include "lbmpieces/file.h"

TEST(File, ShortReadEndsWithCtrlZAndLeavesAMark) {
  TempDir dir;
  WriteFile(dir / "f", {'a', 'b', 'c'});
  TFile file;
  file.Open((dir / "f").c_str());
  uint8_t buffer[6] = {9, 9, 9, 9, 9, 9};
  // Five bytes are asked for and three exist: the mark 26 goes to index 3, while 4 and 5 keep
  // their 9.
  EXPECT_EQ(file.Read(buffer, 5), 3u);
  EXPECT_EQ(Bytes(buffer, buffer + 6), (Bytes{'a', 'b', 'c', 26, 9, 9}));
  EXPECT_EQ(file.Errors, FileErrorRead);
  EXPECT_EQ(file.Position, 5u);  // the count asked for
  file.Seek(SeekFromStart, 1);
  EXPECT_EQ(file.Position, 1u);
  // From 1 this would lead to -4. The position stays at 1, so the next read starts at 'b', and the
  // new mark joins the earlier one.
  file.Seek(SeekFromCurrent, -5);  // before the start
  EXPECT_EQ(file.Errors, FileErrorRead | FileErrorSeek);
  EXPECT_EQ(file.Read(buffer, 2), 2u);
  EXPECT_EQ(buffer[0], 'b');
}

TEST(File, NothingHappensOnAFileThatDidNotOpen) {
  TempDir dir;
  TFile out;
  // The directory does not exist, so creation fails, and the later calls add no marks of their
  // own.
  out.Create((dir / "missing/IMG.TXT").c_str());
  out.Write("abc", 3);
  out.Seek(SeekFromEnd, 0);
  uint8_t buffer[2] = {7, 7};
  EXPECT_EQ(out.Read(buffer, 2), 0u);
  EXPECT_EQ(buffer[0], 7);
  EXPECT_EQ(out.Errors, FileErrorOpen);
  EXPECT_EQ(out.Position, 0u);
}

TEST(File, CreateEmptiesAnEarlierFile) {
  TempDir dir;
  WriteFile(dir / "IMG.TXT", Bytes(100, 'x'));
  {
    // The inner scope ends the object before the file is read back.
    TFile out;
    out.Create((dir / "IMG.TXT").c_str());
    out.Write("ab", 2);
    EXPECT_EQ(out.Errors, 0);
  }
  EXPECT_EQ(ReadFile(dir / "IMG.TXT"), (Bytes{'a', 'b'}));
}
