// Software cursors and drag shapes: composed over the shown frame, never
// drawn into it.
#include <string>

#include "gr_fixture.h"

namespace {

constexpr GrColor Back = 0x03;

uint32_t Rgb(GrColor value) {
  int r, g, b;
  GrQueryColor(value, &r, &g, &b);
  return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

class CursorTest : public GrFixture {
 protected:
  void StartMouse(GrColor colors) {
    SetMode(40, 30, colors);
    GrFilledBox(0, 0, 39, 29, Back);
    MouseInit();
  }
  // A 3 x 2 cursor, hot point (1, 1): colour 0x05 at (0,0) and (1,1), 0x0A at
  // (2,0), the rest transparent.
  GrCursor* SmallCursor() {
    const GrColor table[] = {2, 0x05, 0x0A};
    const char picture[] = {1, 0, 2, 0, 1, 0};
    return GrBuildCursor(picture, 3, 2, 1, 1, table);
  }
  // An invisible 1 x 1 cursor, shown with the pointer at (x, y): for the drag
  // shapes, which the cursor's mode draws in its place.
  GrCursor* ShowInvisibleCursorAt(int x, int y) {
    const char invisible[] = {0};
    GrCursor* c = GrBuildCursor(invisible, 1, 1, 0, 0, nullptr);
    MouseSetCursor(c);
    MouseWarp(x, y);
    MouseDisplayCursor();
    return c;
  }
  // Polls the queue, which takes the backend's input and shows the frame.
  void Poll() {
    MouseEvent e;
    MouseGetEvent(GR_M_POLL | GR_M_EVENT, &e);
  }
  void ExpectFrameUntouched() {
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) ASSERT_EQ(GrPixel(x, y), Back) << x << "," << y;
  }
};

TEST_F(CursorTest, ShownOverTheFrameWhichKeepsItsPixels) {
  for (const ModeCase& mode : AllModes) {
    SCOPED_TRACE(mode.name);
    StartMouse(mode.colors);
    GrCursor* c = SmallCursor();
    MouseSetCursor(c);
    MouseWarp(10, 10);
    MouseDisplayCursor();
    Poll();
    EXPECT_EQ(screen.Shown(9, 9), Rgb(0x05));
    EXPECT_EQ(screen.Shown(10, 9), Rgb(Back));
    EXPECT_EQ(screen.Shown(11, 9), Rgb(0x0A));
    EXPECT_EQ(screen.Shown(10, 10), Rgb(0x05));
    EXPECT_EQ(screen.Shown(9, 10), Rgb(Back));
    ExpectFrameUntouched();

    screen.Move(20, 5);
    Poll();
    EXPECT_EQ(screen.Shown(9, 9), Rgb(Back));
    EXPECT_EQ(screen.Shown(10, 10), Rgb(Back));
    EXPECT_EQ(screen.Shown(19, 4), Rgb(0x05));

    MouseEraseCursor();
    Poll();
    EXPECT_EQ(screen.Shown(19, 4), Rgb(Back));
    EXPECT_EQ(screen.Shown(21, 4), Rgb(Back));
    GrSetMode(GR_80_25_text);
    GrDestroyCursor(c);
  }
}

// A display that draws the pointer gets the cursor's image: moving it shows
// no frame and the frame keeps no composed cursor; a drag shape takes the
// pointer back into the frame, and ending it gives it back.
TEST_F(CursorTest, ADisplayThatDrawsThePointerGetsTheCursor) {
  screen.drawsPointer = true;
  StartMouse(256);
  GrCursor* c = SmallCursor();
  MouseSetCursor(c);
  MouseWarp(10, 10);
  MouseDisplayCursor();
  Poll();
  const std::vector<uint32_t> image = {0xFF000000u | Rgb(0x05), 0, 0xFF000000u | Rgb(0x0A), 0,
                                       0xFF000000u | Rgb(0x05), 0};
  EXPECT_EQ(screen.pointer, image);
  EXPECT_EQ(screen.Shown(9, 9), Rgb(Back));
  const long presents = screen.presents;
  screen.Move(20, 5);
  Poll();
  EXPECT_EQ(screen.presents, presents);

  MouseSetCursorMode(GR_M_CUR_BOX, -2, -2, 2, 2, GrColor{0x01});
  Poll();
  EXPECT_TRUE(screen.pointer.empty());
  EXPECT_EQ(screen.Shown(19, 4), Rgb(0x05));
  EXPECT_EQ(screen.Shown(18, 3), Rgb(Back ^ 0x01));
  MouseSetCursorMode(GR_M_CUR_NORMAL);
  Poll();
  EXPECT_EQ(screen.pointer, image);
  EXPECT_EQ(screen.Shown(19, 4), Rgb(Back));
  EXPECT_EQ(screen.Shown(18, 3), Rgb(Back));
  GrSetMode(GR_80_25_text);
  GrDestroyCursor(c);
}

TEST_F(CursorTest, HotPointOutsideThePicture) {
  StartMouse(256);
  // 16 wide, hot point at x = 17: the picture ends two columns left of the
  // pointer.
  std::string picture(16 * 2, 1);
  const GrColor table[] = {1, 0x06};
  GrCursor* hand = GrBuildCursor(picture.data(), 16, 2, 17, 0, table);
  ASSERT_NE(hand, nullptr);
  MouseSetCursor(hand);
  MouseWarp(30, 10);
  MouseDisplayCursor();
  Poll();
  EXPECT_EQ(screen.Shown(13, 10), Rgb(0x06));
  EXPECT_EQ(screen.Shown(28, 11), Rgb(0x06));
  EXPECT_EQ(screen.Shown(12, 10), Rgb(Back));
  EXPECT_EQ(screen.Shown(29, 10), Rgb(Back));
  EXPECT_EQ(screen.Shown(30, 10), Rgb(Back));
  ExpectFrameUntouched();
  GrSetMode(GR_80_25_text);
  GrDestroyCursor(hand);
}

// A drag shape outline: each pixel XORed once over what is shown.
void ExpectOutline(const FakeScreen& s, int x1, int y1, int x2, int y2, GrColor c) {
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool edge = (x >= x1 && x <= x2 && (y == y1 || y == y2)) ||
                        (y >= y1 && y <= y2 && (x == x1 || x == x2));
      ASSERT_EQ(s.Shown(x, y), Rgb(edge ? Back ^ c : Back)) << x << "," << y;
    }
  }
}

TEST_F(CursorTest, RubberBandAndBoxFollowThePointer) {
  for (const ModeCase& mode : {AllModes[1], AllModes[2]}) {
    SCOPED_TRACE(mode.name);
    StartMouse(mode.colors);
    GrCursor* c = ShowInvisibleCursorAt(15, 12);
    // Set while the cursor is shown, as the toolkit's drags do.
    MouseSetCursorMode(GR_M_CUR_RUBBER, 5, 5, 0x0C);
    Poll();
    ExpectOutline(screen, 5, 5, 15, 12, 0x0C);
    screen.Move(2, 20);   // the band turns round its anchor
    Poll();
    ExpectOutline(screen, 2, 5, 5, 20, 0x0C);

    MouseSetCursorMode(GR_M_CUR_BOX, 4, 6, -3, -2, GrXOR | 0x0C);
    screen.Move(20, 15);
    Poll();
    ExpectOutline(screen, 17, 13, 24, 21, 0x0C);

    MouseSetCursorMode(GR_M_CUR_NORMAL);
    Poll();
    ExpectOutline(screen, 100, 100, 100, 100, 0);
    ExpectFrameUntouched();
    GrSetMode(GR_80_25_text);
    GrDestroyCursor(c);
  }
}

// A moving band sends the places it left and the places it now covers, not
// what lies between them: the surface those places are compared with held
// the band.
TEST_F(CursorTest, AMovingBandSendsOnlyItsOutlines) {
  StartMouse(256);
  GrCursor* c = ShowInvisibleCursorAt(15, 12);
  MouseSetCursorMode(GR_M_CUR_RUBBER, 5, 5, 0x0C);
  Poll();
  screen.changed.clear();
  screen.Move(16, 13);
  Poll();
  ExpectOutline(screen, 5, 5, 16, 13, 0x0C);
  ASSERT_FALSE(screen.changed.empty());
  for (const platform::gr::Rect& box : screen.changed)
    for (int y = box.y1; y <= box.y2; ++y)
      for (int x = box.x1; x <= box.x2; ++x)
        ASSERT_TRUE(x == 5 || x == 15 || x == 16 || y == 5 || y == 12 || y == 13) << x << "," << y;
  GrSetMode(GR_80_25_text);
  GrDestroyCursor(c);
}

TEST_F(CursorTest, ShapeIsXoredOverTheCursorToo) {
  StartMouse(256);
  GrCursor* c = SmallCursor();
  MouseSetCursor(c);
  MouseWarp(10, 10);
  MouseDisplayCursor();
  MouseSetCursorMode(GR_M_CUR_RUBBER, 9, 9, 0x0C);   // corner (9,9) is under the cursor
  Poll();
  EXPECT_EQ(screen.Shown(9, 9), Rgb(0x05 ^ 0x0C));
  EXPECT_EQ(screen.Shown(10, 9), Rgb(Back ^ 0x0C));
  EXPECT_EQ(screen.Shown(10, 10), Rgb(0x05 ^ 0x0C));
  GrSetMode(GR_80_25_text);
  GrDestroyCursor(c);
}

TEST_F(CursorTest, InstallingAndDestroying) {
  StartMouse(256);
  GrCursor* a = SmallCursor();
  GrCursor* b = SmallCursor();
  EXPECT_NE(MouseGetCursor(), nullptr);   // the default arrow
  MouseSetCursor(a);
  EXPECT_EQ(MouseGetCursor(), a);
  MouseDisplayCursor();
  MouseSetCursor(b);                      // ignored while shown
  EXPECT_EQ(MouseGetCursor(), a);
  GrDestroyCursor(a);                     // ignored: installed
  GrDestroyCursor(nullptr);
  MouseEraseCursor();
  MouseSetCursor(b);
  EXPECT_EQ(MouseGetCursor(), b);
  GrDestroyCursor(a);
  MouseUnInit();                          // uninstalls, so b can go
  EXPECT_EQ(MouseGetCursor(), nullptr);
  GrDestroyCursor(b);
  EXPECT_EQ(GrBuildCursor(nullptr, 3, 2, 0, 0, nullptr), nullptr);
  EXPECT_EQ(GrBuildCursor("x", 0, 1, 0, 0, nullptr), nullptr);
}

}  // namespace
