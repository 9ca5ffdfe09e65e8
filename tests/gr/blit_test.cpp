// Blits (clipping, overlap, operations, transparency), memory contexts and
// pixmaps, with the toolkit's way of drawing a pixmap through a context.
#include <cstring>
#include <string>
#include <vector>

#include "gr_fixture.h"

namespace {

// Copies a position-dependent pattern between small frames and compares the pixels with the same
// formula, so a copy landing one pixel off is caught. Pattern values run from 1 to 250, which
// tells them from cleared pixels, though a 16-colour frame keeps only their low four bits. The
// tests share the current context: plots, pixel reads and blits with a null context go through it,
// so a test that draws into a memory context makes the screen current again before blitting to it.
// Pixmaps are read and drawn by lending their frame to a context, which gets its own frame back
// before it is destroyed.
GrColor Pattern(int x, int y) { return static_cast<GrColor>((x * 7 + y * 13) % 250 + 1); }

void FillPattern(int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) GrPlot(x, y, Pattern(x, y));
}

class BlitTest : public GrFixture {};

TEST_F(BlitTest, SourceClipsToItsContextAndDestinationToItsClipBox) {
  for (const ModeCase& mode : AllModes) {
    SCOPED_TRACE(mode.name);
    SetMode(12, 8, mode.colors);
    // Pattern values reach 250, so they survive whole in 256 and true colour; with 16 colours a
    // value such as 22 (0x16) reads back as 6.
    const GrColor mask = mode.colors <= 16 ? 0x0F : 0xFFFFFF;
    GrContext* src = GrCreateContext(10, 10, nullptr, nullptr);
    ASSERT_NE(src, nullptr);
    GrSetContext(src);
    FillPattern(10, 10);
    GrSetContext(nullptr);
    // The source's own clip box does not limit a blit from it.
    src->gc_xcliphi = src->gc_ycliphi = 1;
    GrSetClipBox(2, 1, 9, 6);
    // Source (-2,-1)-(5,3) becomes (0,0)-(5,3) landing at (1,1); the clip box
    // then keeps (2,1)-(6,4).
    GrBitBlt(nullptr, -1, 0, src, 5, 3, -2, -1, GrWRITE);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 12; ++x) {
        // Clipping the source's left by 2 and top by 1 moves the landing point from (-1,0) to
        // (1,1), hence the offset of one in both directions: pixel (2,1) must hold Pattern(1,0),
        // which is 8.
        const bool copied = x >= 2 && x <= 6 && y >= 1 && y <= 4;
        ASSERT_EQ(GrPixel(x, y), copied ? Pattern(x - 1, y - 1) & mask : 0) << x << "," << y;
      }
    }
    GrDestroyContext(src);
  }
}

TEST_F(BlitTest, ExplicitDestinationUsesItsOwnClipBox) {
  SetMode(12, 8, 256);
  FillPattern(12, 8);
  GrContext* dst = GrCreateContext(6, 6, nullptr, nullptr);
  ASSERT_NE(dst, nullptr);
  dst->gc_xcliplo = 1;
  dst->gc_xcliphi = 3;
  // The 12 x 8 source is larger than the 6 x 6 destination, so the copy is also cut at the
  // destination's edges. Only columns 1 to 3 may change; the others keep the 0 they started with.
  GrBitBlt(dst, 0, 0, nullptr, 0, 0, 11, 7, GrWRITE);
  GrSetContext(dst);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      ASSERT_EQ(GrPixel(x, y), x >= 1 && x <= 3 ? Pattern(x, y) : 0) << x << "," << y;
  GrSetContext(nullptr);
  GrDestroyContext(dst);
}

// Overlapping copies within one frame behave as if through a temporary copy.
TEST_F(BlitTest, OverlappingCopiesInEveryDirection) {
  // The 16-colour mode is left out because the expected values below are not masked to four bits.
  for (const ModeCase& mode : {AllModes[1], AllModes[2]}) {
    SetMode(16, 12, mode.colors);
    for (GrColor op : {GrWRITE, GrXOR}) {
      for (int dy = -2; dy <= 2; dy += 2) {
        for (int dx = -2; dx <= 2; dx += 2) {
          SCOPED_TRACE(std::string(mode.name) + " op " + std::to_string(op >> 24) + " move " +
                       std::to_string(dx) + "," + std::to_string(dy));
          // Each case starts from a fresh pattern, since the previous copy changed the frame.
          FillPattern(16, 12);
          GrBitBlt(nullptr, 4 + dx, 3 + dy, nullptr, 4, 3, 10, 8, op);
          for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 16; ++x) {
              const bool inside = x >= 4 + dx && x <= 10 + dx && y >= 3 + dy && y <= 8 + dy;
              GrColor want = Pattern(x, y);
              if (inside) {
                // The expected value comes from the formula, not the frame, so it is the source as
                // it was before the copy. With a move of (2,0), pixel (8,5) wants Pattern(6,5),
                // yet (6,5) is itself overwritten; a plain left-to-right copy would fail here.
                const GrColor from = Pattern(x - dx, y - dy);
                want = op == GrXOR ? want ^ from : from;
              }
              ASSERT_EQ(GrPixel(x, y), want) << x << "," << y;
            }
          }
        }
      }
    }
  }
}

TEST_F(BlitTest, OperationsAndImageTransparency) {
  SetMode(8, 2, 256);
  GrContext* src = GrCreateContext(4, 1, nullptr, nullptr);
  ASSERT_NE(src, nullptr);
  GrSetContext(src);
  // The one pixel of 0x77 at x = 2 is the key pixel; the blit puts it at x = 3, and its neighbour
  // from x = 0 lands at x = 1.
  for (int x = 0; x < 4; ++x) GrPlot(x, 0, x == 2 ? 0x77 : 0x0F);
  GrSetContext(nullptr);
  const struct {
    GrColor op;
    // With GrIMAGE the low bits name the source value to skip. Key 0x77 leaves 0x33 under that
    // pixel and copies 0x0F elsewhere; key 0x0F does the reverse.
    GrColor atKey, elsewhere;   // with the frame at 0x33
  } cases[] = {{GrWRITE, 0x77, 0x0F},      {GrXOR, 0x33 ^ 0x77, 0x33 ^ 0x0F},
               {GrOR, 0x33 | 0x77, 0x3F},  {GrAND, 0x33 & 0x77, 0x03},
               {GrIMAGE | 0x77, 0x33, 0x0F}, {GrIMAGE | 0x0F, 0x77, 0x33}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    // XOR, OR and AND combine with what is already there, so the background is repainted for each
    // case.
    GrFilledBox(0, 0, 7, 1, 0x33);
    GrBitBlt(nullptr, 1, 1, src, 0, 0, 3, 0, c.op);
    EXPECT_EQ(GrPixel(3, 1), c.atKey);
    EXPECT_EQ(GrPixel(1, 1), c.elsewhere);
    EXPECT_EQ(GrPixel(0, 1), 0x33u);
    EXPECT_EQ(GrPixel(2, 0), 0x33u);
  }
  GrDestroyContext(src);
}

// Reads a pixmap's pixel through a context that borrows its frame.
GrColor PixmapPixel(GrPattern* p, int x, int y) {
  GrContext* view = GrCreateContext(p->gp_pxp_width, p->gp_pxp_height, nullptr, nullptr);
  const GrFrame saved = view->gc_frame;
  // The frame is lent before the context is made current, so that GrPixel reads the pixmap's
  // pixels.
  view->gc_frame = p->gp_pxp_source;
  GrSetContext(view);
  const GrColor c = GrPixel(x, y);
  GrSetContext(nullptr);
  // The context must be destroyed with the frame it was created with; the pixmap's frame stays
  // with the pixmap until GrDestroyPattern.
  view->gc_frame = saved;
  GrDestroyContext(view);
  return c;
}

TEST_F(BlitTest, PixmapColoursComeFromTheTableAsValueBits) {
  SetMode(8, 8, 256);
  // The first entry is the number of colours, so byte b takes entry b + 1. Byte 1 picks GrXOR |
  // 0x22, of which only the value 0x22 is kept.
  const GrColor table[] = {3, 0x11, GrXOR | 0x22, 0x33};
  const char pixels[] = {0, 1, 2, 3, 9, 0};
  GrPattern* p = GrBuildPixmap(pixels, 3, 2, table);
  ASSERT_NE(p, nullptr);
  EXPECT_NE(p->gp_ispixmap, 0);
  EXPECT_EQ(p->gp_pxp_width, 3);
  EXPECT_EQ(p->gp_pxp_height, 2);
  EXPECT_EQ(p->gp_pxp_oper, 0u);
  // Bytes 3 and 9 lie beyond the table: no colour, reduced to 0.
  const GrColor want[] = {0x11, 0x22, 0x33, 0, 0, 0x11};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PixmapPixel(p, i % 3, i / 3), want[i]) << i;
  GrDestroyPattern(p);

  GrPattern* plain = GrBuildPixmap(pixels, 6, 1, nullptr);
  ASSERT_NE(plain, nullptr);
  // Without a table the bytes are the pixel values themselves.
  EXPECT_EQ(PixmapPixel(plain, 4, 0), 9u);
  GrDestroyPattern(plain);

  EXPECT_EQ(GrBuildPixmap(nullptr, 3, 2, table), nullptr);
  EXPECT_EQ(GrBuildPixmap(pixels, 0, 2, table), nullptr);
  GrDestroyPattern(nullptr);
}

// The toolkit draws a pixmap by lending its frame to a temporary context.
void DrawMapping(GrPattern* p, int w, int h, int x, int y) {
  GrContext* c = GrCreateContext(w, h, nullptr, nullptr);
  ASSERT_NE(c, nullptr);
  const GrFrame saved = c->gc_frame;
  std::memcpy(&c->gc_frame, &p->gp_pxp_source, sizeof(GrFrame));
  // The far corner passed is (w, h), one past the last pixel. Clipping to the source context cuts
  // it back, so a 3 x 3 picture still covers three columns and rows.
  GrBitBlt(nullptr, x, y, c, 0, 0, w, h, GrWRITE);
  std::memcpy(&c->gc_frame, &saved, sizeof(GrFrame));
  GrDestroyContext(c);
}

TEST_F(BlitTest, MappingDrawThroughABorrowedFrame) {
  for (const ModeCase& mode : AllModes) {
    SCOPED_TRACE(mode.name);
    SetMode(12, 8, mode.colors);
    // Colours are allocated after the mode is set because their values depend on the mode.
    const GrColor table[] = {4, GrAllocColor(0, 0, 0), GrAllocColor(255, 0, 0),
                             GrAllocColor(0, 255, 0), GrAllocColor(0, 0, 255)};
    const char picture[] = {1, 2, 3, 0, 3, 2, 1, 0, 2};   // 3 x 3
    GrPattern* p = GrBuildPixmap(picture, 3, 3, table);
    ASSERT_NE(p, nullptr);
    GrSetClipBox(0, 0, 10, 6);
    DrawMapping(p, 3, 3, 1, 1);
    DrawMapping(p, 3, 3, 9, 5);   // clipped to columns 9-10, rows 5-6
    for (int i = 0; i < 9; ++i) {
      const GrColor want = table[1 + picture[i]];
      EXPECT_EQ(GrPixel(1 + i % 3, 1 + i / 3), want) << i;
    }
    // The second drawing starts at (9,5), so (10,6) shows the picture's centre: byte 3, table
    // entry 4, blue. Its neighbours at column 11 and row 7 fall outside the clip box and stay 0.
    EXPECT_EQ(GrPixel(10, 6), table[1 + picture[4]]);
    EXPECT_EQ(GrPixel(11, 6), 0u);
    EXPECT_EQ(GrPixel(10, 7), 0u);
    GrDestroyPattern(p);
  }
}

TEST_F(BlitTest, MemoryContextsStartClearAndOwnOnlyWhatTheLayerAllocated) {
  SetMode(12, 8, 32000);
  EXPECT_EQ(GrCreateContext(0, 5, nullptr, nullptr), nullptr);
  EXPECT_EQ(GrCreateContext(5, -1, nullptr, nullptr), nullptr);

  GrContext* c = GrCreateContext(5, 4, nullptr, nullptr);
  ASSERT_NE(c, nullptr);
  GrSetContext(c);
  EXPECT_EQ(GrMaxX(), 4);
  EXPECT_EQ(GrMaxY(), 3);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) ASSERT_EQ(GrPixel(x, y), 0u);
  // Destroying the context whose pixels are current puts the screen back.
  GrDestroyContext(c);
  EXPECT_EQ(GrMaxX(), 11);
  // Destroying the current context, the screen or null must leave the screen usable, which the
  // plot below checks.
  GrDestroyContext(GrCurrentContext());
  GrDestroyContext(GrScreenContext());
  GrDestroyContext(nullptr);
  GrPlot(0, 0, 0x123456);
  EXPECT_EQ(GrPixel(0, 0), 0x123456u);

  // Given memory and record stay the caller's.
  std::vector<uint32_t> memory(6, 0xABCDEF);
  char* planes[4] = {reinterpret_cast<char*>(memory.data()), nullptr, nullptr, nullptr};
  GrContext record;
  ASSERT_EQ(GrCreateContext(3, 2, planes, &record), &record);
  GrSetContext(&record);
  // Pixel (2,1) is the last of the six given, index 1 * 3 + 2. It still holds the caller's value,
  // so given memory is not cleared.
  EXPECT_EQ(GrPixel(2, 1), 0xABCDEFu);
  GrPlot(0, 0, 0x111111);
  GrSetContext(nullptr);
  GrDestroyContext(&record);
  EXPECT_EQ(memory[0], 0x111111u);
}

TEST_F(BlitTest, BlitFromAContextOfAnEarlierModeCarriesValues) {
  SetMode(4, 4, 256);
  GrContext* old = GrCreateContext(2, 1, nullptr, nullptr);
  ASSERT_NE(old, nullptr);
  GrSetContext(old);
  GrPlot(0, 0, 0x12);
  GrPlot(1, 0, 0x34);
  SetMode(4, 4, 32000);
  // The key is compared with the stored 8-bit values, and those are copied as they are, without a
  // palette lookup: 0x12 arrives as 0x000012 and 0x34 is skipped.
  GrBitBlt(nullptr, 1, 1, old, 0, 0, 1, 0, GrIMAGE | 0x34);
  EXPECT_EQ(GrPixel(1, 1), 0x12u);
  EXPECT_EQ(GrPixel(2, 1), 0u);
  GrDestroyContext(old);
}

}  // namespace
