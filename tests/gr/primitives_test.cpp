// Primitives, clipping and operations, pixel by pixel, in every frame format.
#include <random>
#include <string>
#include <vector>

#include "gr_fixture.h"
#include "support/frame_pixels.h"
#include "platform/gr/writer.h"

namespace {

using Picture = std::vector<std::string>;

// A recognisable colour value for each format.
GrColor InkFor(GrColor colors) {
  // Each ink fits its format and is not 0. FramePicture tests for the ink first, so an ink of 0
  // would turn the blank background into 'x'.
  if (colors <= 16) return 0x0B;
  if (colors <= 256) return 0xB7;
  return 0xA1B2C3;
}

// 'x' where the frame holds c, '.' where it holds 0, '?' elsewhere.
Picture FramePicture(GrColor c) {
  // Rows run from the top down, so a pixel is found as picture[y][x]. The '?' keeps a wrong colour
  // from passing for either ink or background.
  Picture p;
  for (int y = 0; y <= GrMaxY(); ++y) {
    std::string row;
    for (int x = 0; x <= GrMaxX(); ++x) {
      const GrColor v = GrPixel(x, y);
      row += v == c ? 'x' : v == 0 ? '.' : '?';
    }
    p.push_back(row);
  }
  return p;
}

void ClearAll() {
  // The clip box goes first; otherwise the fill would clear only the inside of a box left by the
  // case before.
  GrResetClipBox();
  GrFilledBox(0, 0, GrMaxX(), GrMaxY(), 0);
}

// A case starts on a blank frame with no clip box and may set one of its own, which ClearAll
// removes before the next case.
struct DrawCase {
  const char* name;
  void (*draw)(GrColor c);
  Picture expected;   // 12 x 8
};

const unsigned char RightBits[] = {0xB0};
const unsigned char UpBits[] = {0xA0};

const DrawCase DrawCases[] = {
    {"plot inside and outside the clip box",
     [](GrColor c) {
       // Both corners belong to the clip box: 2,2 and 9,5 are drawn, while 1,2 and 10,5, one
       // column further out, are not.
       GrSetClipBox(2, 2, 9, 5);
       GrPlot(2, 2, c); GrPlot(9, 5, c); GrPlot(1, 2, c); GrPlot(10, 5, c);
       GrPlot(-1, -1, c); GrPlot(100, 3, c);
     },
     {"............", "............", "..x.........", "............",
      "............", ".........x..", "............", "............"}},
    {"horizontal lines: ends in either order, clipped",
     [](GrColor c) {
       // The first line covers 0..5 and keeps 2..5; the second covers 8..20 and keeps 8 and 9.
       GrSetClipBox(2, 0, 9, 7);
       GrHLine(5, 0, 1, c); GrHLine(8, 20, 3, c); GrHLine(3, 3, 5, c);
     },
     {"............", "..xxxx......", "............", "........xx..",
      "............", "...x........", "............", "............"}},
    {"vertical lines: ends in either order, clipped",
     [](GrColor c) {
       // Only rows 2..5 remain of the first line, and of the last, from -5 to 2, just row 2.
       GrSetClipBox(0, 2, 11, 5);
       GrVLine(1, 7, 0, c); GrVLine(4, 3, 3, c); GrVLine(6, -5, 2, c);
     },
     {"............", "............", ".x....x.....", ".x..x.......",
      ".x..........", ".x..........", "............", "............"}},
    {"shallow line, both ends drawn",
     [](GrColor c) { GrLine(0, 0, 11, 3, c); },
     {"xx..........", "..xxxx......", "......xxxx..", "..........xx",
      "............", "............", "............", "............"}},
    {"steep line drawn upwards",
     [](GrColor c) { GrLine(2, 7, 4, 0, c); },
     {"....x.......", "....x.......", "...x........", "...x........",
      "...x........", "...x........", "..x.........", "..x........."}},
    {"line with equal ends is one pixel",
     [](GrColor c) { GrLine(5, 5, 5, 5, c); },
     {"............", "............", "............", "............",
      "............", ".....x......", "............", "............"}},
    {"clipped line keeps exactly its own pixels",
     [](GrColor c) {
       // This is the shallow line from above. Its row 1 covers 2..5 and keeps 3..5, its row 2
       // covers 6..9 and keeps 6..8. Stepping anew from the clip edge could choose other pixels.
       GrSetClipBox(3, 1, 8, 2);
       GrLine(0, 0, 11, 3, c);
     },
     {"............", "...xxx......", "......xxx...", "............",
      "............", "............", "............", "............"}},
    {"box outline from unsorted corners",
     [](GrColor c) { GrBox(9, 6, 2, 1, c); },
     {"............", "..xxxxxxxx..", "..x......x..", "..x......x..",
      "..x......x..", "..x......x..", "..xxxxxxxx..", "............"}},
    {"one-pixel-high and one-pixel-wide boxes",
     [](GrColor c) { GrBox(1, 1, 5, 1, c); GrBox(8, 2, 8, 6, c); },
     {"............", ".xxxxx......", "........x...", "........x...",
      "........x...", "........x...", "........x...", "............"}},
    {"clipped box: no edge along the clip box",
     [](GrColor c) {
       // The left side at x = 2 and the bottom at y = 6 fall outside, so the outline stays open
       // there. The top keeps 4..9 and the right side rows 1..3.
       GrSetClipBox(4, 0, 11, 3);
       GrBox(2, 1, 9, 6, c);
     },
     {"............", "....xxxxxx..", ".........x..", ".........x..",
      "............", "............", "............", "............"}},
    {"filled box from unsorted corners, clipped to the context",
     [](GrColor c) { GrFilledBox(10, 5, -3, 2, c); },
     {"............", "............", "xxxxxxxxxxx.", "xxxxxxxxxxx.",
      "xxxxxxxxxxx.", "xxxxxxxxxxx.", "............", "............"}},
    {"clip box sorted and clamped to the context",
     [](GrColor c) {
       // Sorted, the box is 9..20 by -4..6; clamped to the context it is 9..11 by 0..6, so row 7
       // stays blank.
       GrSetClipBox(20, 6, 9, -4);
       GrFilledBox(0, 0, 11, 7, c);
     },
     {".........xxx", ".........xxx", ".........xxx", ".........xxx",
      ".........xxx", ".........xxx", ".........xxx", "............"}},
    {"clip box entirely outside is ignored",
     [](GrColor c) {
       GrSetClipBox(2, 2, 4, 4);
       // This call changes nothing, so the fill shows the box set just before it, 2..4 by 2..4.
       GrSetClipBox(20, 20, 30, 30);
       GrFilledBox(0, 0, 11, 7, c);
     },
     {"............", "............", "..xxx.......", "..xxx.......",
      "..xxx.......", "............", "............", "............"}},
    {"bit runs: clipped to the right, upwards with a transparent background",
     [](GrColor c) {
       // The bits are taken from the high end: 1, 0, 1, 1 for x = -1 to 2. The first is clipped,
       // the 0 leaves x = 0 alone, and 1 and 2 are drawn.
       platform::gr::WriteBitRun(-1, 0, 1, 0, RightBits, 4, c, GrNOCOLOR);
       // A step of 0,-1 goes up from row 7: the bits 1, 0, 1 draw rows 7 and 5 and skip 6.
       platform::gr::WriteBitRun(5, 7, 0, -1, UpBits, 3, c, GrNOCOLOR);
     },
     {".xx.........", "............", "............", "............",
      "............", ".....x......", "............", ".....x......"}},
};

class PrimitivesTest : public GrFixture {};

TEST_F(PrimitivesTest, DrawsExactlyTheExpectedPixelsInEveryFormat) {
  for (const ModeCase& mode : AllModes) {
    SetMode(12, 8, mode.colors);
    const GrColor c = InkFor(mode.colors);
    for (const DrawCase& dc : DrawCases) {
      SCOPED_TRACE(std::string(mode.name) + ": " + dc.name);
      ClearAll();
      dc.draw(c);
      EXPECT_EQ(FramePicture(c), dc.expected);
    }
  }
}

// The apply function works out the expected pixel on its own, from the colour already there and
// the colour drawn. The mode holds the operation bits that are or-ed onto the colour.
struct OpCase {
  const char* name;
  GrColor mode;
  GrColor (*apply)(GrColor base, GrColor c);
};

const OpCase OpCases[] = {
    {"write", GrWRITE, [](GrColor, GrColor c) { return c; }},
    {"xor", GrXOR, [](GrColor b, GrColor c) { return b ^ c; }},
    {"or", GrOR, [](GrColor b, GrColor c) { return b | c; }},
    {"and", GrAND, [](GrColor b, GrColor c) { return b & c; }},
    {"image (a write outside blits)", GrIMAGE, [](GrColor, GrColor c) { return c; }},
    {"unknown operation code writes", 0x07000000, [](GrColor, GrColor c) { return c; }},
};

using Primitive = void (*)(GrColor c);
// All of these fit the 12 x 8 frame. A primitive that touched a pixel twice, say a box corner,
// would pass in write mode but show in xor, where the second touch brings the base back.
const Primitive Primitives[] = {
    [](GrColor c) { GrPlot(3, 3, c); },
    [](GrColor c) { GrHLine(1, 9, 2, c); },
    [](GrColor c) { GrVLine(4, 0, 7, c); },
    [](GrColor c) { GrLine(0, 7, 11, 0, c); },
    [](GrColor c) { GrBox(1, 1, 10, 6, c); },
    [](GrColor c) { GrFilledBox(2, 2, 8, 5, c); },
};

// Each primitive in each operation changes exactly the pixels it draws in
// write mode, each to base (op) colour.
TEST_F(PrimitivesTest, EveryOperationInEveryFormat) {
  for (const ModeCase& mode : AllModes) {
    SetMode(12, 8, mode.colors);
    const GrColor c = InkFor(mode.colors);
    // Ink and base share some bits and differ in others, so the operations can be told apart. With
    // 0x0B on 0x06, xor gives 0x0D, or 0x0F, and 0x02, all different from both inputs.
    const GrColor base = mode.colors <= 16 ? 0x06 : mode.colors <= 256 ? 0x5C : 0x5C3A96;
    for (const OpCase& op : OpCases) {
      for (size_t k = 0; k < std::size(Primitives); ++k) {
        SCOPED_TRACE(std::string(mode.name) + ": " + op.name + ", primitive " + std::to_string(k));
        ClearAll();
        Primitives[k](c);
        // Drawing on a blank frame in write mode gives the mask of pixels the primitive covers.
        // The frame is then filled with the base and the same primitive drawn in the operation
        // under test.
        const Picture shape = FramePicture(c);
        GrFilledBox(0, 0, GrMaxX(), GrMaxY(), base);
        Primitives[k](op.mode | c);
        const GrColor want = op.apply(base, c);
        for (int y = 0; y <= GrMaxY(); ++y)
          for (int x = 0; x <= GrMaxX(); ++x)
            ASSERT_EQ(GrPixel(x, y), shape[y][x] == 'x' ? want : base) << x << "," << y;
      }
    }
  }
}

// Bits above the format's own are cut off: 0x1A keeps its low four bits, 0x0A, and 0x1A5 its low
// eight, 0xA5. In the last case 24 bits stay, and the top byte, where the operation codes sit,
// reaches no pixel.
TEST_F(PrimitivesTest, ColourValuesAreReducedToTheFormatsBits) {
  const struct {
    GrColor colors, drawn, stored;
  } cases[] = {{16, 0x1A, 0x0A}, {256, 0x1A5, 0xA5}, {32000, 0xFFA1B2C3, 0xA1B2C3}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.colors);
    SetMode(4, 4, k.colors);
    GrPlot(1, 1, k.drawn);
    EXPECT_EQ(GrPixel(1, 1), k.stored);
  }
}

TEST_F(PrimitivesTest, NoColourDrawsNothingAndShowsNoNewFrame) {
  SetMode(12, 8, 256);
  GrFilledBox(0, 0, 11, 7, 0x42);
  // The fill has to be shown before the count is taken; otherwise its own pending frame would be
  // counted against the calls below.
  Show();
  const long presents = screen.presents;
  GrPlot(1, 1, GrNOCOLOR);
  GrLine(0, 0, 11, 7, GrNOCOLOR);
  GrBox(0, 0, 11, 7, GrNOCOLOR);
  GrFilledBox(0, 0, 11, 7, GrNOCOLOR);
  // Real operations can also change nothing: 0x42 | 0 and 0x42 & 0xFF are both 0x42. They too must
  // not cause a new frame.
  GrFilledBox(0, 0, 11, 7, GrOR | 0);
  GrFilledBox(0, 0, 11, 7, GrAND | 0xFF);
  Show();
  EXPECT_EQ(screen.presents, presents);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_EQ(GrPixel(x, y), 0x42u);
}

TEST_F(PrimitivesTest, BoxDrawnTwiceInXorLeavesNothing) {
  // The list holds the shapes where edges fall together: a single pixel, one row, one column, and
  // two rows with no inside. The last box has all its edges off the screen.
  const int boxes[][4] = {{1, 1, 10, 6}, {3, 2, 3, 2}, {1, 4, 9, 4}, {6, 0, 6, 7},
                          {2, 2, 5, 3}, {-3, -3, 20, 20}};
  for (const ModeCase& mode : AllModes) {
    SetMode(12, 8, mode.colors);
    ClearAll();
    const GrColor c = InkFor(mode.colors);
    for (const auto& b : boxes) {
      SCOPED_TRACE(std::string(mode.name) + " box " + std::to_string(b[0]) + "," +
                   std::to_string(b[1]) + " " + std::to_string(b[2]) + "," + std::to_string(b[3]));
      GrBox(b[0], b[1], b[2], b[3], GrXOR | c);
      // The corners are swapped the second time. A pixel touched by only one of the two calls
      // would keep the ink, and as nothing is cleared between boxes, each one relies on the blank
      // frame left by the last.
      GrBox(b[2], b[3], b[0], b[1], GrXOR | c);
      EXPECT_EQ(FramePicture(c), Picture(8, std::string(12, '.')));
    }
  }
}

// A clipped line is the unclipped line's pixels inside the clip box, and a
// line drawn backwards covers the same pixels.
TEST_F(PrimitivesTest, ClippedLinesAreTheUnclippedLinesInsideTheClipBox) {
  SetMode(64, 48, 256);
  constexpr int Margin = 100;
  // The larger context holds the reference line. Shifted by 100, an x of -90 becomes 10 and 150
  // becomes 250, inside its 264 columns, so the part that crosses the screen lies well within it.
  GrContext* whole = GrCreateContext(64 + 2 * Margin, 48 + 2 * Margin, nullptr, nullptr);
  ASSERT_NE(whole, nullptr);
  // The fixed seed repeats the same lines on each run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(-90, 150), small(-5, 70);
  for (int round = 0; round < 300; ++round) {
    const int x1 = coordinate(random), y1 = coordinate(random);
    const int x2 = coordinate(random), y2 = coordinate(random);
    SCOPED_TRACE("line " + std::to_string(x1) + "," + std::to_string(y1) + " " +
                 std::to_string(x2) + "," + std::to_string(y2));
    GrSetContext(whole);
    GrFilledBox(0, 0, GrMaxX(), GrMaxY(), 0);
    GrLine(x1 + Margin, y1 + Margin, x2 + Margin, y2 + Margin, 1);
    GrSetContext(nullptr);
    // This clears enough even if the clip box of the last round still holds, since that round drew
    // on the screen only inside it.
    GrFilledBox(0, 0, 63, 47, 0);
    GrSetClipBox(small(random), small(random), small(random), small(random));
    int cx1, cy1, cx2, cy2;
    // The box is read back because GrSetClipBox sorts and clamps the corners, and ignores a box
    // entirely outside. The random numbers themselves would not tell what is in force.
    GrGetClipBox(&cx1, &cy1, &cx2, &cy2);
    GrLine(x1, y1, x2, y2, 1);
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 64; ++x) {
        const bool inClip = x >= cx1 && x <= cx2 && y >= cy1 && y <= cy2;
        // GrPixel reads the current context, so each comparison switches to the reference and back
        // to the screen.
        GrSetContext(whole);
        const GrColor want = inClip ? GrPixel(x + Margin, y + Margin) : 0;
        GrSetContext(nullptr);
        ASSERT_EQ(GrPixel(x, y), want) << x << "," << y;
      }
    }
    GrSetContext(whole);
    // The reference still holds the forward line in colour 1. Drawn backwards in xor, each shared
    // pixel becomes 1 ^ 1 = 0, so a pixel that only one direction covers stays 1.
    GrLine(x2 + Margin, y2 + Margin, x1 + Margin, y1 + Margin, GrXOR | 1);
    for (int y = 0; y <= GrMaxY(); ++y)
      for (int x = 0; x <= GrMaxX(); ++x) ASSERT_EQ(GrPixel(x, y), 0u) << x << "," << y;
    GrSetContext(nullptr);
  }
  // The loop ends with the screen as current context, so the one destroyed here is not in use.
  GrDestroyContext(whole);
}

// Boxes of every width from one pixel to past the widths left to memset,
// at odd columns, then rows of over 2 KiB and the whole screen, and columns
// of every height: exactly their pixels change, in every format.
TEST_F(PrimitivesTest, BoxesOfEveryWidthFillExactlyTheirPixels) {
  constexpr int ScreenWidth = 720;
  std::vector<int> widths;
  for (int width = 1; width <= 160; ++width) widths.push_back(width);
  // These lie around and past 512 pixels, which at four bytes a pixel make exactly 2048 bytes, and
  // end with the whole row.
  widths.insert(widths.end(), {511, 512, 513, 700, ScreenWidth});
  for (const ModeCase& mode : AllModes) {
    SetMode(ScreenWidth, 4, mode.colors);
    const GrColor c = InkFor(mode.colors);
    for (int width : widths) {
      SCOPED_TRACE(std::string(mode.name) + ", width " + std::to_string(width));
      ClearAll();
      // The start column moves through 1..7 with the width, so both ends of the box meet varying
      // alignments: width 160 starts at 7 and ends at 166. Only the full width has to start at 0.
      const int x = width == ScreenWidth ? 0 : 1 + width % 7;
      // Rows 0 and 3 stay blank as guards, except for the full-width box, which covers all four
      // rows.
      const int y1 = width == ScreenWidth ? 0 : 1, y2 = width == ScreenWidth ? 3 : 2;
      GrFilledBox(x, y1, x + width - 1, y2, c);
      for (int y = 0; y < 4; ++y)
        for (int px = 0; px < ScreenWidth; ++px)
          ASSERT_EQ(GrPixel(px, y), y >= y1 && y <= y2 && px >= x && px < x + width ? c : 0u) << px << "," << y;
    }
  }
  // Columns of every height up to past the stores of four rows at once.
  for (const ModeCase& mode : AllModes) {
    SetMode(8, 16, mode.colors);
    const GrColor c = InkFor(mode.colors);
    for (int height = 1; height <= 13; ++height) {
      SCOPED_TRACE(std::string(mode.name) + ", column of " + std::to_string(height));
      ClearAll();
      // The top is row 1, so the bottom row equals the height. Even at 13, rows 0, 14 and 15 stay
      // blank and show a store that runs over.
      GrFilledBox(3, 1, 3, height, c);
      for (int y = 0; y < 16; ++y)
        for (int px = 0; px < 8; ++px)
          ASSERT_EQ(GrPixel(px, y), px == 3 && y >= 1 && y <= height ? c : 0u) << px << "," << y;
    }
  }
}

// Rows of bits written at once (glyph cells) change the pixels that the same
// rows written one run at a time change: every ink pair and operation, runs
// of any length and offset in their first byte, clipped at every edge.
TEST_F(PrimitivesTest, BitRowsWriteWhatTheirRunsWriteOneByOne) {
  // Thirty bytes are 240 bits, just enough for the longest run. The six rows go to screen rows
  // 1..6, which leaves blank rows around them on the 10-row screen.
  constexpr int Stride = 30, Rows = 6;
  std::mt19937 random(11);
  std::vector<unsigned char> bits(Stride * Rows);
  for (unsigned char& b : bits) b = static_cast<unsigned char>(random());
  bits[0] = 0xFF;   // whole bytes set and clear
  bits[1] = 0x00;
  // Negative starts make clipping begin inside the bits: -3 skips three bits of the first byte,
  // -11 a whole byte and three bits of the next.
  const struct {
    int x, count;
  } runs[] = {{3, 1}, {5, 7}, {8, 8}, {1, 9}, {-3, 12}, {7, 57}, {2, 58}, {9, 64}, {-11, 100}, {30, 200}, {-5, 240}};
  // The boxes are the whole screen, an inner part, a single column, a single row, and a part that
  // starts far into the longer runs.
  const struct {
    int x1, y1, x2, y2;
  } clips[] = {{0, 0, 239, 9}, {4, 2, 60, 5}, {13, 0, 13, 9}, {0, 4, 239, 4}, {71, 1, 190, 3}};
  for (const ModeCase& mode : AllModes) {
    SetMode(240, 10, mode.colors);
    const GrColor fg = InkFor(mode.colors), bg = mode.colors <= 16 ? 0x05 : mode.colors <= 256 ? 0x3C : 0x3C5A78;
    // The pairs leave out either colour, give each side its own operation, and end with xor 0,
    // which changes nothing.
    const GrColor inks[][2] = {{fg, GrNOCOLOR}, {fg, bg}, {GrNOCOLOR, bg}, {GrXOR | fg, bg},
                               {fg, GrOR | bg}, {GrAND | fg, GrXOR | bg}, {GrXOR | 0, GrNOCOLOR}};
    for (const auto& ink : inks)
      for (const auto& run : runs)
        for (const auto& clip : clips)
          for (int stride : {0, Stride}) {
            SCOPED_TRACE(std::string(mode.name) + ": inks " + std::to_string(ink[0]) + "/" + std::to_string(ink[1]) +
                         ", run at " + std::to_string(run.x) + " of " + std::to_string(run.count) + ", clip from " +
                         std::to_string(clip.x1) + "," + std::to_string(clip.y1) + ", stride " + std::to_string(stride));
            auto draw = [&](bool atOnce) {
              GrResetClipBox();
              // The background is not 0, so that and, or and xor have bits to work on; it is cut
              // down to each format's bits.
              GrFilledBox(0, 0, GrMaxX(), GrMaxY(), 0x5A5A5A);
              GrSetClipBox(clip.x1, clip.y1, clip.x2, clip.y2);
              platform::gr::BitRunWriter writer(ink[0], ink[1]);
              if (atOnce) writer.Rows(run.x, 1, bits.data(), stride, run.count, Rows);
              // With stride 0 each row reads the first row's bits again, in both ways of drawing.
              for (int r = 0; !atOnce && r < Rows; ++r) writer.Run(run.x, 1 + r, 1, 0, bits.data() + r * stride, run.count);
            };
            draw(false);
            // The single runs serve as the reference, and the same scene is then repainted from
            // scratch with Rows.
            const std::vector<GrColor> oneByOne = testing_support::FramePixels();
            draw(true);
            ASSERT_EQ(testing_support::FramePixels(), oneByOne);
          }
  }
}

TEST_F(PrimitivesTest, ExtremeCoordinatesAreClippedSafely) {
  SetMode(12, 8, 32000);
  // The lowest int is written as a difference because 2147483648 does not fit an int. Between
  // these two ends even the distance x2 - x1 overflows an int.
  const int big = 2147483647, low = -2147483647 - 1;
  GrLine(low, low, big, big, 0x10);
  GrLine(low, big, big, low, 0x10);
  GrBox(low, low, big, big, 0x20);
  GrFilledBox(low, 3, big, 3, 0x30);
  GrHLine(low, big, 4, 0x40);
  GrVLine(0, low, big, 0x50);
  GrSetClipBox(low, low, big, big);
  int x1, y1, x2, y2;
  GrGetClipBox(&x1, &y1, &x2, &y2);
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(y2, 7);
  // Later drawing wins: the row 3 fill lies over the diagonals, and column 0 is drawn last of all.
  EXPECT_EQ(GrPixel(5, 3), 0x30u);
  EXPECT_EQ(GrPixel(0, 6), 0x50u);
}

}  // namespace
