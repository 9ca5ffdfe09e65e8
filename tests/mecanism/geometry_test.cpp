/*
 * Checks rectangle and point arithmetic, then the stored form of a rectangle. Both corners belong
 * to a rectangle, so its width is X2 - X1 + 1. The operand's type decides the operation: a TRect
 * means union (+) or intersection (-), a TPoint means a shift. The file test writes through one
 * TDisk and reads through another, each closed when its lambda returns, and finds failures in the
 * global Error.
 */
#include <gtest/gtest.h>

#include "common/error.h"
#include "graphics/rect.h"
#include "mecanism/atom.h"
#include "mecanism/disk.h"
#include "scratch_dir.h"

// Found by argument-dependent lookup, hence beside TRect in the global namespace.
static void PrintTo(const TRect& r, std::ostream* os) {
  TRect c = r;
  *os << "(" << c.X1() << ", " << c.Y1() << ", " << c.X2() << ", " << c.Y2() << ")";
}

namespace {

struct RectCase {
  const char* what;
  TRect result;
  TRect expected;
};

TEST(Geometry, DefaultRectIsOnePixel) {
  TRect r;
  EXPECT_EQ(r.Empty(), 0);
  EXPECT_EQ(r.L(), 1);
  EXPECT_EQ(r.H(), 1);
  // x from 0 to -1 gives a width of 0, which counts as empty; from 0 to 0 would be one pixel.
  EXPECT_EQ(TRect(0, 0, -1, 5).Empty(), 1);
  EXPECT_EQ(TRect(3, 0, 3, -1).Empty(), 1);
}

TEST(Geometry, UnionIntersectionAndTranslation) {
  TPoint shift(10, -5);
  TRect a(10, 10, 19, 19), b(15, 15, 30, 30);
  TRect c(0, 0, 9, 9), d(20, 20, 29, 29);
  TRect e(5, 5, 14, 14);
  // Intersection takes the larger top-left and the smaller bottom-right without normalising, so
  // the disjoint c and d give (20, 20)-(9, 9), an inverted rectangle.
  const RectCase cases[] = {
      {"overlapping intersection", a - b, TRect(15, 15, 19, 19)},
      {"disjoint intersection", c - d, TRect(20, 20, 9, 9)},
      {"union", c + d, TRect(0, 0, 29, 29)},
      {"union with an empty one reaches its corners", c + TRect(40, 40, 30, 30), TRect(0, 0, 30, 30)},
      {"move by a point", e + shift, TRect(15, 0, 24, 9)},
      {"move back by a point", e - shift, TRect(-5, 10, 4, 19)},
  };
  for (const RectCase& k : cases) EXPECT_TRUE(k.result == k.expected) << k.what << ": " << testing::PrintToString(k.result);
  EXPECT_EQ((c - d).Empty(), 1);
}

TEST(Geometry, AssigningFormsChangeAndReturnCopies) {
  TRect r(5, 5, 14, 14);
  TRect copy = (r += TPoint(1, 2));
  EXPECT_TRUE(r == TRect(6, 7, 15, 16));
  EXPECT_TRUE(copy == r);
  r -= TRect(0, 0, 10, 10);
  EXPECT_TRUE(r == TRect(6, 7, 10, 10));
  r += TRect(0, 0, 1, 1);
  EXPECT_TRUE(r == TRect(0, 0, 10, 10));
  r -= TPoint(1, 1);
  EXPECT_TRUE(r == TRect(-1, -1, 9, 9));

  TPoint p(1, 2);
  TPoint q = (p += TPoint(3, 4));
  EXPECT_EQ(p.X(), 4);
  EXPECT_EQ(q.Y(), 6);
  p -= TPoint(4, 6);
  EXPECT_EQ(p.X(), 0);
  EXPECT_EQ(p.Y(), 0);
}

using GeometryFile = ScratchDirTest;

// Any int is written; what is read back must lie within +-MaxCoordinate.
TEST_F(GeometryFile, RectIsSixteenLittleEndianBytesAndReadsBackWithinTheCoordinateRange) {
  auto write = [this](TRect r) {
    TDisk out(PathOf("rect").c_str(), DiskWrite);
    r.Write(&out);
  };
  auto read = [this](TRect& r) {
    TDisk in(PathOf("rect").c_str(), DiskRead);
    r.Read(&in);
  };
  // -70000 is 0xFFFEEE90 in two's complement, stored low byte first as 90 EE FE FF.
  write(TRect(-1, 2, 0x01020304, -70000));
  const Bytes expected = {0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00,
                          0x04, 0x03, 0x02, 0x01, 0x90, 0xEE, 0xFE, 0xFF};
  EXPECT_EQ(ReadBytes("rect"), expected);
  TRect far(9, 9, 9, 9);
  read(far);
  EXPECT_EQ(Error, ErrDamagedObject);
  // A pending Error would spoil the second round, so it is cleared first.
  Error = 0;

  const TRect written(-1, 2, MaxCoordinate, -MaxCoordinate);
  write(written);
  TRect back(9, 9, 9, 9);
  read(back);
  EXPECT_EQ(Error, 0);
  EXPECT_TRUE(back == written);
}

}  // namespace
