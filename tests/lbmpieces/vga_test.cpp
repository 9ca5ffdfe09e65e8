// The emulated VGA adapter, its display, mouse driver and BIOS text.
#include <gtest/gtest.h>

#include <string>

#include "platform/vga/bios_font.h"
#include "platform/vga/pc.h"
#include "script_backend.h"

using namespace platform::vga;

namespace {

// The index port chooses the register that the following write to the data port changes, so the
// order of the two writes matters. Bit n of mask lets writes through to plane n.
void SelectPlanes(Adapter& vga, uint8_t mask) {
  vga.Out(PortSequencerIndex, SequencerMapMask);
  vga.Out(PortSequencerData, mask);
}

// Unlike the map mask, this register takes a plane number, because a read returns the byte of a
// single plane.
void SelectReadPlane(Adapter& vga, uint8_t plane) {
  vga.Out(PortGraphicsIndex, GraphicsReadMapSelect);
  vga.Out(PortGraphicsData, plane);
}

}  // namespace

TEST(Adapter, PlanarWritesReachTheMaskedPlanesOnly) {
  Adapter vga;
  vga.SetMode(Mode640x480x16);
  SelectPlanes(vga, 0b0101);
  // A row is 80 bytes, so address 81 is the second byte of row 1. Bits 7 and 0 of 0x81 are its
  // first and last pixel, and planes 0 and 2 together make colour 1 + 4 = 5.
  vga.WriteMemory(80 + 1, 0x81);  // row 1, pixels 8 and 15
  EXPECT_EQ(vga.ReadPixel(8, 1), 5);
  EXPECT_EQ(vga.ReadPixel(15, 1), 5);
  EXPECT_EQ(vga.ReadPixel(9, 1), 0);
  SelectReadPlane(vga, 2);
  EXPECT_EQ(vga.ReadMemory(81), 0x81);
  SelectReadPlane(vga, 1);
  EXPECT_EQ(vga.ReadMemory(81), 0);
  // The mask still selects planes 0 and 2, yet colour 10 must set planes 1 and 3 and clear 0 and
  // 2. Pixel 15 in the same byte keeps colour 5, which is why plane 2 reads 0x01 afterwards and
  // plane 1 reads 0x80.
  vga.WritePixel(8, 1, 10);  // the BIOS pixel write reaches every plane
  EXPECT_EQ(vga.ReadPixel(8, 1), 10);
  EXPECT_EQ(vga.ReadMemory(81), 0x80);
  SelectReadPlane(vga, 2);
  EXPECT_EQ(vga.ReadMemory(81), 0x01);
}

TEST(Adapter, Mode13hHasOneBytePerPixel) {
  Adapter vga;
  vga.SetMode(Mode320x200x256);
  EXPECT_EQ(vga.Width(), 320);
  EXPECT_EQ(vga.Height(), 200);
  // The address is y * 320 + x, here 647 for (7, 2); the last pixel, (319, 199), is at 63999.
  vga.WriteMemory(320 * 2 + 7, 200);
  EXPECT_EQ(vga.ReadPixel(7, 2), 200);
  vga.WritePixel(319, 199, 77);
  EXPECT_EQ(vga.ReadMemory(63999), 77);
}

TEST(Adapter, SetModeClearsMemoryAndLoadsTheDefaultPalette) {
  Adapter vga;
  vga.SetMode(Mode640x480x16);
  vga.WritePixel(3, 3, 9);
  // Register 6 is moved away from its default first, so that the check below proves SetMode loaded
  // it again.
  vga.SetPaletteRegister(6, 6);
  vga.SetMode(Mode640x480x16);
  EXPECT_EQ(vga.ReadPixel(3, 3), 0);
  EXPECT_EQ(vga.PaletteRegister(6), 0x14);  // brown
  EXPECT_EQ(vga.Dac(0x14), (Rgb6{42, 21, 0}));
  EXPECT_EQ(vga.Dac(vga.PaletteRegister(15)), (Rgb6{63, 63, 63}));
  // An unknown mode is ignored, so the previous one stays in force.
  vga.SetMode(0x6A);  // not installed: nothing changes
  EXPECT_EQ(vga.Mode(), Mode640x480x16);
}

TEST(Adapter, DacTakesRedGreenBlueAndMovesToTheNextColour) {
  Adapter vga;
  vga.Out(PortDacWriteIndex, 254);
  // Three writes fill one colour and the index then steps on by itself, from 254 to 255. Only the
  // low 6 bits count: 0xFF gives 63, 64 gives 0 and 65 gives 1.
  for (uint8_t v : {1, 2, 3, 0xFF, 64, 65}) vga.Out(PortDacData, v);
  EXPECT_EQ(vga.Dac(254), (Rgb6{1, 2, 3}));
  EXPECT_EQ(vga.Dac(255), (Rgb6{63, 0, 1}));  // components keep their 6 bits
}

TEST(Adapter, AccessesOutsideTheHardwareChangeNothing) {
  struct Case {
    const char* what;
    int mode;
    void (*access)(Adapter&);
  };
  // Each access lies just or far outside a valid range. 0x10000 is the first address past 64 KB
  // and would land on byte 0 if it were cut to 16 bits.
  const Case cases[] = {
      {"memory past the segment", Mode640x480x16, [](Adapter& v) { v.WriteMemory(0x10000, 1); }},
      {"memory far past the segment", Mode320x200x256, [](Adapter& v) { v.WriteMemory(0xFFFFFFFF, 1); }},
      {"memory in text mode", ModeText80x25, [](Adapter& v) { v.WriteMemory(0, 1); }},
      {"pixel right of the screen", Mode640x480x16, [](Adapter& v) { v.WritePixel(640, 0, 1); }},
      {"pixel below the screen", Mode320x200x256, [](Adapter& v) { v.WritePixel(0, 200, 1); }},
      {"pixel left of the screen", Mode640x480x16, [](Adapter& v) { v.WritePixel(-1, 5, 1); }},
      {"palette register 16", Mode640x480x16, [](Adapter& v) { v.SetPaletteRegister(16, 1); }},
      {"palette register -1", Mode640x480x16, [](Adapter& v) { v.SetPaletteRegister(-1, 1); }},
      {"unknown port", Mode640x480x16, [](Adapter& v) { v.Out(0x3C0, 1); }},
  };
  for (const Case& c : cases) {
    Adapter vga;
    vga.SetMode(c.mode);
    // Taken after SetMode, which may change the generation itself; from here on an ignored access
    // must leave the number as it is.
    uint64_t before = vga.Generation();
    c.access(vga);
    EXPECT_EQ(vga.Generation(), before) << c.what;
  }
  Adapter vga;
  vga.SetMode(Mode640x480x16);
  // Reads outside the screen or the segment give 0.
  EXPECT_EQ(vga.ReadPixel(700, 900), 0);
  EXPECT_EQ(vga.ReadMemory(0x10000), 0);
}

TEST(Display, ShowsTheFrameThroughPaletteAndDacAndFollowsTheMode) {
  ScriptBackend backend;
  Pc pc(&backend);
  ASSERT_TRUE(pc.graphics.Enter());
  EXPECT_EQ(backend.Width(), 640);
  // In 16 colours a pixel passes two tables: colour 3 selects palette register 3, which names DAC
  // entry 40, which holds the shade.
  pc.adapter.SetPaletteRegister(3, 40);
  pc.adapter.Out(PortDacWriteIndex, 40);
  for (uint8_t v : {63, 32, 1}) pc.adapter.Out(PortDacData, v);
  pc.graphics.PutPixel(100, 200, 3);
  pc.display.Refresh(true);
  // The 6-bit parts are widened to 8 bits so that 63 becomes 255: 32 gives 0x82 and 1 gives 0x04,
  // packed with red on top.
  EXPECT_EQ(backend.Shown(100, 200), 0xFF8204u);
  EXPECT_EQ(backend.Shown(101, 200), 0x000000u);

  // In 256 colours the pixel is the DAC index directly, so 200 needs no palette register. The next
  // Refresh must also reopen the screen at the new size.
  pc.adapter.SetMode(Mode320x200x256);
  pc.adapter.Out(PortDacWriteIndex, 200);
  for (uint8_t v : {0, 63, 16}) pc.adapter.Out(PortDacData, v);
  pc.graphics.PutPixel(319, 199, 200);
  pc.display.Refresh(true);
  EXPECT_EQ(backend.Width(), 320);
  EXPECT_EQ(backend.Shown(319, 199), 0x00FF41u);

  pc.graphics.Leave();
  EXPECT_EQ(backend.Width(), 0);
}

TEST(Display, GraphicsCannotBeEnteredWithoutAScreen) {
  ScriptBackend backend;
  backend.refuseOpen = true;
  Pc pc(&backend);
  EXPECT_FALSE(pc.graphics.Enter());
  EXPECT_EQ(pc.adapter.Mode(), ModeText80x25);
  // A Pc without any backend must fail in the same way as one whose backend refuses to open.
  Pc none(nullptr);
  EXPECT_FALSE(none.graphics.Enter());
}

TEST(MouseDriver, CursorShowsWhileTheShowCountIsZero) {
  ScriptBackend backend;
  backend.quitWhenDone = false;
  Pc pc(&backend);
  ASSERT_TRUE(pc.graphics.Enter());
  // Colour 1 as background is neither black nor white, so the two pixels tested below can only
  // come from the arrow.
  pc.graphics.FilledRectangle(0, 0, 639, 479, 1);
  backend.Move(50, 60);
  // Read takes in the queued motion, then a forced refresh draws the frame. The arrow is
  // recognised by a black pixel at its tip and a white one inside it.
  auto arrowShown = [&] {
    pc.mouse.Read();
    pc.display.Refresh(true);
    return backend.Shown(50, 60) == 0x000000u && backend.Shown(51, 62) == 0xFFFFFFu;
  };
  struct Step {
    void (MouseDriver::*call)();
    bool shown;
  };
  // The steps fit a count that Reset sets to -1 and that ShowCursor never lifts above 0. The
  // second ShowCursor therefore adds nothing and one HideCursor is enough to hide; after two
  // hides, the count is -2 and two shows are needed.
  const Step steps[] = {{&MouseDriver::Reset, false},      {&MouseDriver::ShowCursor, true},
                        {&MouseDriver::ShowCursor, true},  {&MouseDriver::HideCursor, false},
                        {&MouseDriver::HideCursor, false}, {&MouseDriver::ShowCursor, false},
                        {&MouseDriver::ShowCursor, true},  {&MouseDriver::Reset, false}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    (pc.mouse.*steps[i].call)();
    EXPECT_EQ(arrowShown(), steps[i].shown) << "step " << i;
  }
  EXPECT_EQ(pc.adapter.ReadPixel(50, 60), 1);  // the cursor never enters the frame
}

TEST(MouseDriver, NoClickIsLostBetweenTwoReads) {
  ScriptBackend backend;
  backend.quitWhenDone = false;
  Pc pc(&backend);
  ASSERT_TRUE(pc.graphics.Enter());
  backend.Click(10, 20);
  backend.Click(30, 40);
  backend.Move(100, 110);
  // One Read must not go past a change of the buttons, or a press and its release in the queue
  // would cancel out. The first read thus stops at the press and the second at the release, still
  // at (10, 20) though later motions are waiting.
  const MouseState reads[] = {{10, 20, platform::screen::ButtonLeft}, {10, 20, 0},
                              {30, 40, platform::screen::ButtonLeft}, {30, 40, 0}, {100, 110, 0}};
  for (const MouseState& expected : reads) {
    MouseState s = pc.mouse.Read();
    EXPECT_EQ(s.x, expected.x);
    EXPECT_EQ(s.y, expected.y);
    EXPECT_EQ(s.buttons, expected.buttons) << "at " << expected.x << "," << expected.y;
  }
}

TEST(MouseDriver, KeepsThePointerOnTheScreenAndReportsQuit) {
  ScriptBackend backend;
  Pc pc(&backend);
  ASSERT_TRUE(pc.graphics.Enter());
  // Coordinates are clamped to the 640x480 screen: -5 becomes 0 and 900 becomes 479. The same Read
  // also meets the Quit that follows the move.
  backend.Move(-5, 900);
  MouseState s = pc.mouse.Read();
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(s.y, 479);
  EXPECT_TRUE(pc.mouse.QuitRequested());
}

TEST(BiosText, DrawsCellsAtColumnAndRowAndClearsToTheEndOfTheLine) {
  Pc pc(nullptr);
  pc.adapter.SetMode(Mode640x480x16);
  pc.graphics.FilledRectangle(0, 0, 639, 479, 4);
  // Columns and rows count from 1 and a cell is 8 by 16 pixels, so column 2, row 3 starts at pixel
  // (8, 32).
  pc.text.GotoXY(2, 3);
  pc.text.Write("A");
  // The top bit of a font byte is the leftmost pixel. Set bits are drawn in colour 15 and clear
  // ones in 0, so the cell's old background is replaced too.
  for (int y = 0; y < GlyphHeight; ++y)
    for (int x = 0; x < GlyphWidth; ++x)
      ASSERT_EQ(pc.adapter.ReadPixel(8 + x, 32 + y), (BiosFont[uint8_t{'A'}][y] << x & 0x80) ? 15 : 0) << x << "," << y;
  EXPECT_EQ(pc.adapter.ReadPixel(16, 32), 4);

  // Column 3 of row 1 starts at x = 16, so the cleared area is x from 16 to 639 and y from 0 to
  // 15; the pixels checked lie on both sides of its edges.
  pc.text.GotoXY(3, 1);
  pc.text.ClearToEndOfLine();
  EXPECT_EQ(pc.adapter.ReadPixel(15, 15), 4);
  EXPECT_EQ(pc.adapter.ReadPixel(16, 0), 0);
  EXPECT_EQ(pc.adapter.ReadPixel(639, 15), 0);
  EXPECT_EQ(pc.adapter.ReadPixel(639, 16), 4);

  // Column 80 of row 30 is the last cell, from (632, 464) to (639, 479). The first block fills it;
  // the second must be dropped without scrolling or wrapping to the start of the row, so (0, 479)
  // keeps colour 4.
  pc.text.GotoXY(80, 30);
  pc.text.Write("\xDB\xDB");  // the second block would be below the screen
  EXPECT_EQ(pc.adapter.ReadPixel(632, 479), 15);
  EXPECT_EQ(pc.adapter.ReadPixel(0, 479), 4);
}
