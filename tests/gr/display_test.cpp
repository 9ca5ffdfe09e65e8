// Modes and showing frames: what a mode set resets, when a frame is shown and
// what it shows.
#include "gr_fixture.h"

namespace {

class DisplayTest : public GrFixture {};

TEST_F(DisplayTest, GraphicsModesGiveTheirSize) {
  const struct {
    int w, h;
    int maxX, maxY;
  } cases[] = {{40, 30, 39, 29}, {0, -5, 639, 479}, {10000, 20, 4095, 19}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w);
    SetMode(c.w, c.h, 256);
    EXPECT_EQ(GrMaxX(), c.maxX);
    EXPECT_EQ(GrMaxY(), c.maxY);
    EXPECT_EQ(GrSizeX(), c.maxX + 1);
    EXPECT_EQ(GrScreenY(), c.maxY + 1);
  }
  ASSERT_TRUE(GrSetMode(GR_default_graphics));
  EXPECT_EQ(GrSizeX(), 640);
  EXPECT_EQ(GrNumColors(), 16u);
  EXPECT_EQ(GrSetMode(99), 0);
  EXPECT_EQ(GrSizeX(), 640);
}

TEST_F(DisplayTest, TextModeClosesTheScreenAndDrawsNothing) {
  SetMode(40, 30, 32000);
  ASSERT_TRUE(GrSetMode(GR_80_25_text));
  EXPECT_EQ(screen.closes, 1);
  EXPECT_FALSE(screen.IsOpen());
  EXPECT_EQ(GrMaxX(), 0);
  EXPECT_EQ(GrMaxY(), 0);
  EXPECT_EQ(GrNumColors(), 0u);
  GrPlot(0, 0, 5);
  GrFilledBox(0, 0, 10, 10, 5);
  GrLine(0, 0, 10, 10, 5);
  GrBitBlt(nullptr, 0, 0, nullptr, 0, 0, 5, 5, GrWRITE);
  EXPECT_EQ(GrPixel(0, 0), GrNOCOLOR);
}

TEST_F(DisplayTest, NoScreenMeansFailureNotAnEnd) {
  screen.refuseOpen = true;
  EXPECT_EQ(GrSetMode(GR_width_height_color_graphics, 40, 30, GrColor{256}), 0);
  EXPECT_EQ(GrMaxX(), 0);
  EXPECT_FALSE(MouseDetect());
}

TEST_F(DisplayTest, ModeSetResetsContextsAndMouse) {
  SetMode(40, 30, 256);
  GrSetClipBox(5, 5, 6, 6);
  GrContext* memory = GrCreateContext(3, 3, nullptr, nullptr);
  GrSetContext(memory);
  MouseInit();
  MouseDisplayCursor();
  SetMode(50, 20, 256);
  EXPECT_EQ(GrMaxX(), 49);
  int x1, y1, x2, y2;
  GrGetClipBox(&x1, &y1, &x2, &y2);
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(x2, 49);
  EXPECT_EQ(y2, 19);
  EXPECT_FALSE(MouseCursorIsDisplayed());
  EXPECT_EQ(MouseGetCursor(), nullptr);
  GrDestroyContext(memory);
}

TEST_F(DisplayTest, NoClearModesKeepTheFrame) {
  SetMode(8, 8, 256);
  GrPlot(3, 3, 9);
  ASSERT_TRUE(GrSetMode(GR_NC_width_height_color_graphics, 8, 8, GrColor{256}));
  EXPECT_EQ(GrPixel(3, 3), 9u);
  SetMode(8, 8, 256);
  EXPECT_EQ(GrPixel(3, 3), 0u);
}

TEST_F(DisplayTest, FramesAreShownOnlyWhenSomethingChanged) {
  SetMode(16, 8, 256);
  MouseInit();
  Show();
  const long presents = screen.presents, shown = GrFramesShown();
  Show();
  EXPECT_EQ(screen.presents, presents);
  EXPECT_EQ(GrFramesShown(), shown);
  GrPlot(1, 1, 4);
  Show();
  EXPECT_EQ(screen.presents, presents + 1);
  screen.Push(platform::screen::EventKind::Capture);   // a capture shows one anyway
  MouseEvent e;
  MouseGetEvent(GR_M_POLL | GR_M_EVENT, &e);
  EXPECT_EQ(screen.presents, presents + 2);
}

// Only what differs from the frame last shown is sent: repainting the same
// pixels shows no frame, and changes inside a repainted area are sent alone,
// runs of changed rows as boxes.
TEST_F(DisplayTest, OnlyWhatDiffersFromTheShownFrameIsSent) {
  for (const ModeCase& mode : AllModes) {
    SCOPED_TRACE(mode.name);
    SetMode(16, 64, mode.colors);
    GrFilledBox(0, 0, 15, 63, 2);
    Show();
    const long presents = screen.presents;
    screen.changed.clear();
    GrFilledBox(0, 0, 15, 63, 2);
    Show();
    EXPECT_EQ(screen.presents, presents);
    GrFilledBox(0, 0, 15, 63, 2);
    GrPlot(3, 2, 5);
    GrPlot(9, 3, 5);
    GrPlot(1, 6, 5);
    GrPlot(9, 20, 5);
    GrPlot(5, 21, 5);
    GrPlot(2, 60, 5);
    Show();
    EXPECT_EQ(screen.presents, presents + 1);
    const std::vector<platform::gr::Rect> expected = {{3, 2, 9, 3}, {1, 6, 1, 6}, {5, 20, 9, 21}, {2, 60, 2, 60}};
    ASSERT_EQ(screen.changed.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(screen.changed[i].x1, expected[i].x1);
      EXPECT_EQ(screen.changed[i].y1, expected[i].y1);
      EXPECT_EQ(screen.changed[i].x2, expected[i].x2);
      EXPECT_EQ(screen.changed[i].y2, expected[i].y2);
    }
    EXPECT_EQ(screen.Shown(9, 3), platform::gr::ShownRgb(5));
    EXPECT_EQ(screen.Shown(4, 2), platform::gr::ShownRgb(2));
  }
}

// Rows repainted whole are told unchanged by digests of what was shown: a
// repaint that only moves a row's pixels about (whole 64-byte blocks moved
// along, neighbouring pixels swapped, one pixel's value carried to another)
// keeps the row's sums of bytes yet must be shown. Lines whose bytes are not
// whole blocks too.
TEST_F(DisplayTest, RepaintedRowsWhosePixelsMovedAreShown) {
  for (const ModeCase& mode : AllModes) {
    for (const int width : {128, 100}) {
      SCOPED_TRACE(std::string(mode.name) + ", width " + std::to_string(width));
      SetMode(width, 6, mode.colors);
      const auto value = [&](int x, int y) { return static_cast<GrColor>((x * 7 + y * 3) % 13 + 1); };
      const auto paint = [&](auto at) {
        for (int y = 0; y < 6; ++y)
          for (int x = 0; x < width; ++x) GrPlot(x, y, at(x, y));
      };
      paint(value);
      Show();
      paint(value);   // the digests of what is shown are known from here on
      Show();
      const int block = 64 / (mode.colors > 256 ? 4 : 1);
      paint([&](int x, int y) {
        switch (y) {
          case 0: return value((x + block) % width, y);
          case 1: return value(x ^ 1, y);
          case 2: return x == 5 ? value(9, y) : x == 9 ? value(5, y) : value(x, y);
          default: return value(x, y);
        }
      });
      Show();
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < width; ++x)
          ASSERT_EQ(screen.Shown(x, y), platform::gr::ShownRgb(GrPixel(x, y))) << x << "," << y;
    }
  }
}

// Long rows in 256 colours are converted many pixels at a time: every cell,
// those of the palette's upper half among them, shows its own entry's
// colour, at the row's ends as in its middle, and again after the palette
// changed.
TEST_F(DisplayTest, EveryPaletteCellShowsItsColourInLongRows) {
  SetMode(300, 3, 256);
  for (int i = 0; i < 200; ++i) GrAllocColor(i, 255 - i, (i * 37) % 256);
  const auto expectShown = [&] {
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 300; ++x)
        ASSERT_EQ(screen.Shown(x, y), platform::gr::ShownRgb(GrPixel(x, y))) << x << "," << y;
  };
  for (int x = 0; x < 300; ++x) {
    GrPlot(x, 0, x % 256);
    GrPlot(x, 1, 255 - x % 256);
    GrPlot(x, 2, (x * 97) % 256);
  }
  Show();
  expectShown();
  for (int i = 200; i < 240; ++i) GrAllocColor(i, 0, 255 - i);
  Show();
  expectShown();
}

// A frame after a quiet refresh is shown at once, and so is the one after it
// (a click's press and release); frames that keep coming faster than the
// refresh are held back to one per refresh.
TEST_F(DisplayTest, FramesInARowAreHeldToOnePerRefresh) {
  screen.refreshMs = 16;
  SetMode(16, 8, 256);
  Show();
  platform::clock::Advance(40);
  const long presents = screen.presents;
  GrPlot(1, 1, 4);
  Show();
  GrPlot(2, 1, 4);
  Show();
  EXPECT_EQ(screen.presents, presents + 2);
  GrPlot(3, 1, 4);
  Show();
  EXPECT_EQ(screen.presents, presents + 2);
  EXPECT_EQ(platform::gr::MsUntilShowDue(), 16);
  platform::clock::Advance(10);
  Show();
  EXPECT_EQ(screen.presents, presents + 2);
  platform::clock::Advance(6);
  Show();
  EXPECT_EQ(screen.presents, presents + 3);
  EXPECT_EQ(screen.Shown(3, 1), platform::gr::ShownRgb(4));

  // Still in a row: the next waits a whole refresh, then frames are shown a
  // refresh apart.
  GrPlot(4, 1, 4);
  Show();
  EXPECT_EQ(platform::gr::MsUntilShowDue(), 16);
  platform::clock::Advance(16);
  Show();
  GrPlot(5, 1, 4);
  Show();
  EXPECT_EQ(screen.presents, presents + 4);
  EXPECT_EQ(platform::gr::MsUntilShowDue(), 16);

  platform::clock::Advance(16);
  Show();
  EXPECT_EQ(screen.presents, presents + 5);

  // After a quiet refresh, two are shown at once again.
  platform::clock::Advance(32);
  GrPlot(6, 1, 4);
  Show();
  GrPlot(7, 1, 4);
  Show();
  GrPlot(8, 1, 4);
  Show();
  EXPECT_EQ(screen.presents, presents + 7);
}

// A backend without a surface for the moment has the frame tried again a
// refresh later: the loop waits rather than turning.
TEST_F(DisplayTest, AFrameWithoutASurfaceIsTriedAgainARefreshLater) {
  screen.refreshMs = 16;
  SetMode(16, 8, 256);
  Show();
  platform::clock::Advance(40);
  screen.noSurface = true;
  const long presents = screen.presents;
  GrPlot(1, 1, 4);
  Show();
  EXPECT_EQ(platform::gr::MsUntilShowDue(), 16);
  screen.noSurface = false;
  platform::clock::Advance(16);
  Show();
  EXPECT_EQ(screen.presents, presents + 1);
  EXPECT_EQ(screen.Shown(1, 1), platform::gr::ShownRgb(4));
}

TEST_F(DisplayTest, ShownColoursComeThroughThePalette) {
  for (const ModeCase& mode : AllModes) {
    SCOPED_TRACE(mode.name);
    SetMode(16, 8, mode.colors);
    // Representable at the palette's 6 bits, so every format shows it alike.
    const GrColor orange = GrAllocColor(255, 130, 0);
    GrFilledBox(0, 0, 15, 7, orange);
    Show();
    EXPECT_EQ(screen.Shown(15, 7), 0xFF8200u);
  }
}

// Only what changed is composed again; a palette change recomposes all.
TEST_F(DisplayTest, ComposesOnlyWhatChanged) {
  SetMode(16, 8, 16);
  Show();
  screen.Poison();
  GrPlot(3, 3, 1);
  Show();
  EXPECT_EQ(screen.Shown(3, 3), platform::gr::ShownRgb(1));
  EXPECT_EQ(screen.Shown(0, 0), 0xDEADBEEFu);
  const GrColor red = GrAllocColor(255, 0, 0);
  Show();
  EXPECT_EQ(screen.Shown(0, 0), platform::gr::ShownRgb(0));
  GrFilledBox(0, 0, 15, 7, red);
  Show();
  EXPECT_EQ(screen.Shown(15, 7), 0xFF0000u);
}

// A pixel painted with another cell of the same colour counts as unchanged;
// once that cell's colour changes, the pixel shows the new colour. Both a
// lone pixel and a row painted whole (told by its digest first).
TEST_F(DisplayTest, ACellOfTheSameColourShowsItsOwnOnceItChanges) {
  SetMode(16, 4, 256);
  Show();
  const GrColor unallocated = 16;   // black, as cell 0, until allocated
  GrPlot(3, 0, unallocated);
  GrFilledBox(0, 3, 15, 3, unallocated);
  const long presents = screen.presents;
  Show();
  EXPECT_EQ(screen.presents, presents);   // nothing shows otherwise
  GrColor cell = 0;
  for (int k = 1; k <= 16; ++k) cell = GrAllocColor(k * 12, 200, 255 - k * 8);
  ASSERT_EQ(cell, unallocated);
  Show();
  const uint32_t colour = platform::gr::ShownRgb(cell);
  EXPECT_NE(colour, platform::gr::ShownRgb(0));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x)
      ASSERT_EQ(screen.Shown(x, y), (y == 3 || (x == 3 && y == 0)) ? colour : platform::gr::ShownRgb(0))
          << x << "," << y;
}

}  // namespace
