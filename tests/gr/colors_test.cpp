// Colour allocation in 16, 256 and true colour, with the toolkit's 16 system
// colours and its 256-colour cube.
#include <set>

#include "gr_fixture.h"

namespace {

// Allocates colours in each kind of mode and checks both the value returned and the colour it
// shows. In palette modes an allocation reuses a cell that matches at six bits per channel, else
// takes a free one, else settles for the nearest; true colour packs the channels directly. Cells
// stay taken until the next mode set, so each test sets its own mode first and the order of
// allocations within it matters.
const int SystemColors[16][3] = {
    {0, 0, 0},      {125, 63, 12},  {186, 141, 0},  {255, 255, 0},
    {0, 0, 191},    {0, 170, 170},  {85, 255, 255}, {48, 140, 43},
    {60, 182, 60},  {85, 255, 85},  {153, 44, 44},  {198, 60, 60},
    {250, 80, 80},  {90, 90, 90},   {170, 170, 170}, {255, 255, 255}};
// The system colours that the cube lacks. The other five (0, 3, 4, 6 and 15) match cube cells
// exactly, so 245 cube colours and these 11 make 256.
const int CubeExtras[] = {1, 2, 5, 7, 8, 9, 10, 11, 12, 13, 14};

GrColor AllocSystem(int k) {
  return GrAllocColor(SystemColors[k][0], SystemColors[k][1], SystemColors[k][2]);
}

// Drops the two low bits and fills them from the top two, so 255 stays 255, while 42 becomes 40
// and 250 becomes 251.
int Shown6(int v) { return ((v >> 2) << 2) | (v >> 6); }

void ExpectShows(GrColor c, int r, int g, int b) {
  int qr, qg, qb;
  GrQueryColor(c, &qr, &qg, &qb);
  EXPECT_EQ(qr, r);
  EXPECT_EQ(qg, g);
  EXPECT_EQ(qb, b);
}

class ColorsTest : public GrFixture {};

TEST_F(ColorsTest, NumberOfColoursFollowsTheRequest) {
  const struct {
    GrColor asked, got;
  } cases[] = {{2, 16},     {16, 16},      {17, 256},          {256, 256},
               {257, 16777216}, {32000, 16777216}, {65536, 16777216}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    SetMode(8, 8, c.asked);
    EXPECT_EQ(GrNumColors(), c.got);
  }
}

TEST_F(ColorsTest, SixteenColoursTakeOneCellEachThenTheNearest) {
  SetMode(8, 8, 16);
  std::set<GrColor> cells;
  for (int k = 0; k < 16; ++k) cells.insert(AllocSystem(k));
  EXPECT_EQ(cells.size(), 16u);
  // Sixteen distinct cells with 15 as the largest can only be cells 0 to 15.
  EXPECT_EQ(*cells.rbegin(), 15u);
  EXPECT_EQ(AllocSystem(0), 0u);
  EXPECT_EQ(GrBlack(), 0u);
  for (int k = 0; k < 16; ++k) {
    SCOPED_TRACE(k);
    const GrColor c = AllocSystem(k);
    EXPECT_EQ(c, AllocSystem(k));
    ExpectShows(c, Shown6(SystemColors[k][0]), Shown6(SystemColors[k][1]),
                Shown6(SystemColors[k][2]));
  }
  // Palette full: the nearest colour.
  EXPECT_EQ(GrAllocColor(250, 250, 245), AllocSystem(15));
  EXPECT_EQ(GrAllocColor(0, 0, 170), AllocSystem(4));
  EXPECT_EQ(GrWhite(), AllocSystem(15));
}

TEST_F(ColorsTest, ExactMatchesCompareAtTheSixBitPrecision) {
  SetMode(8, 8, 256);
  const GrColor a = GrAllocColor(0, 42, 0);
  // 42 and 43 both give 10 in six bits, and 1 gives 0, so the cell is shared; 44 gives 11 and
  // needs another.
  EXPECT_EQ(GrAllocColor(0, 43, 1), a);
  EXPECT_NE(GrAllocColor(0, 44, 0), a);
  EXPECT_EQ(GrAllocColor(0, 0, 3), GrBlack());
}

TEST_F(ColorsTest, ColourCubeAndSystemColoursFillTheWholePalette) {
  SetMode(8, 8, 256);
  GrColor table[256];
  // Seven levels of red, seven of green and five of blue, with blue changing fastest: index 5 is
  // (0,42,0) and index 244 is white.
  for (int i = 0; i < 245; ++i)
    table[i] = GrAllocColor(((i / 35) % 7) * 255 / 6, ((i / 5) % 7) * 255 / 6, (i % 5) * 255 / 4);
  for (int e = 0; e < 11; ++e) table[245 + e] = AllocSystem(CubeExtras[e]);
  EXPECT_EQ(std::set<GrColor>(table, table + 256).size(), 256u);
  EXPECT_EQ(table[0], 0u);
  ExpectShows(table[244], 255, 255, 255);
  ExpectShows(table[5], 0, Shown6(42), 0);
  // Every system colour finds its cell in the cube or among the extras.
  EXPECT_EQ(AllocSystem(0), table[0]);
  EXPECT_EQ(AllocSystem(3), table[6 * 35 + 6 * 5]);
  EXPECT_EQ(AllocSystem(4), table[3]);
  EXPECT_EQ(AllocSystem(6), table[2 * 35 + 6 * 5 + 4]);
  EXPECT_EQ(AllocSystem(15), table[244]);
  for (int e = 0; e < 11; ++e) EXPECT_EQ(AllocSystem(CubeExtras[e]), table[245 + e]) << e;
  // A colour of its own: the nearest cell.
  EXPECT_EQ(GrAllocColor(0, 50, 0), table[5]);
}

TEST_F(ColorsTest, TrueColourPacksAndSaturates) {
  SetMode(8, 8, 32000);
  EXPECT_EQ(GrAllocColor(0x12, 0x34, 0x56), 0x123456u);
  // Channels are clamped to 0 to 255 before packing: 300 becomes FF and -5 becomes 00.
  EXPECT_EQ(GrAllocColor(300, -5, 128), 0xFF0080u);
  EXPECT_EQ(GrBlack(), 0u);
  EXPECT_EQ(GrWhite(), 0xFFFFFFu);
  ExpectShows(0x123456, 0x12, 0x34, 0x56);
}

TEST_F(ColorsTest, BlackKeepsCellZeroAndAModeSetFreesEveryCell) {
  SetMode(8, 8, 256);
  // White gets cell 1, not 0, because cell 0 is held for black even before black is asked for.
  EXPECT_EQ(GrAllocColor(255, 255, 255), 1u);
  EXPECT_EQ(GrAllocColor(255, 0, 0), 2u);
  EXPECT_EQ(GrBlack(), 0u);
  SetMode(8, 8, 256);
  EXPECT_EQ(GrAllocColor(255, 0, 0), 1u);
}

}  // namespace
