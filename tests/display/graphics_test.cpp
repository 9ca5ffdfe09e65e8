// Graphics start-up and shutdown, the closing text on the console, the error
// messages and the mouse cursor aspects.
#include <cstring>

#include "display_fixture.h"
#include "graphics/colors.h"
#include "graphics/fontsys.h"
#include "graphics/graphics.h"
#include "graphics/mapping.h"
#include "graphics/zone.h"
#include "mecanism/atom.h"
#include "mecanism/mecanism.h"
#include "mecanism/setup.h"
#include "platform/screen/headless.h"

namespace console = platform::console;

namespace {

// The graphics layer is still down when a test body begins, so each test calls InitGraphics
// itself, after changing the configuration if it needs another size. The leading :: in ::SetUp
// picks the global configuration; without it the name would mean the fixture's own method.
class GraphicsTest : public DisplayTest {
 protected:
  // The base fixture goes first because it installs the log, the error state and the headless
  // screen under which InitMecanism and a later InitGraphics run.
  void SetUp() override {
    DisplayTest::SetUp();
    InitMecanism();
    ::SetUp.ScreenX = 800;
    ::SetUp.ScreenY = 600;
    ::SetUp.ScreenColors = 256;
  }

  void TearDown() override {
    // A test that has already called DoneGraphics leaves a colour count of 0, which keeps the
    // shutdown from running twice. The rest is undone in the reverse order of SetUp.
    if (GrNumColors() != 0) DoneGraphics();
    DoneMecanism();
    DisplayTest::TearDown();
  }

  // Console rows 1 to 25 as UTF-8-free code page 437 text, right-trimmed.
  static std::vector<std::string> ConsoleRows() {
    std::vector<std::string> rows;
    for (int row = 1; row <= console::Rows; row++) {
      std::string text = console::RowText(row);
      // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the row becomes an
      // empty string.
      rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    return rows;
  }
};

// The log gives the size the graphics layer chose, not the configured one.
TEST_F(GraphicsTest, StartUpLogsTheResolutionObtained) {
  // An ordinary request, one with unusable sizes and one too wide: 0 by -480 comes back as 640 by
  // 480, while 9999 is held to 4096 and its height of 768 stays.
  struct {
    int16_t width, height, colors;
    const char* lines;
  } cases[] = {{800, 600, 256,
                "  GRMODE...    Resolution X   = 800\r\n"
                "               Resolution Y   = 600\r\n"
                "  COLORS...    ColorMode      = 1 ->  256 colors\r\n"
                "  GRAPHICS...  OK.\r\n"},
               {0, -480, 16,
                "  GRMODE...    Resolution X   = 640\r\n"
                "               Resolution Y   = 480\r\n"
                "  COLORS...    ColorMode      = 0 ->  16 colors\r\n"
                "  GRAPHICS...  OK.\r\n"},
               {9999, 768, 32000,
                "  GRMODE...    Resolution X   = 4096\r\n"
                "               Resolution Y   = 768\r\n"
                "  COLORS...    ColorMode      = 2 ->  True color\r\n"
                "  GRAPHICS...  OK.\r\n"}};
  for (auto& c : cases) {
    // Started again for each case so that the search below looks at the lines of this start-up.
    InitDebug(1);
    ::SetUp.ScreenX = c.width;
    ::SetUp.ScreenY = c.height;
    ::SetUp.ScreenColors = c.colors;
    InitGraphics();
    EXPECT_NE(DebugLog().find(c.lines), std::string::npos) << DebugLog();
    // The corners are inclusive: a screen of 800 by 600 gives (0,0)-(799,599).
    EXPECT_TRUE(NoClip == TRect(0, 0, GrMaxX(), GrMaxY()));
    DoneGraphics();
    // InitGraphics registers the display classes, so the registry is torn down and set up again
    // before the next case registers them once more.
    DoneRegister();
    InitRegister();
  }
}

TEST_F(GraphicsTest, StartUpBringsEverythingUpAndShutdownTakesItDown) {
  InitGraphics();
  // The display classes come after TAtom and TObject, TZone first.
  const char* classes[] = {"TZone", "TDesktop", "TWindow", "TMappingObject"};
  // An assertion and not an expectation, since the loop below reads entries 2 to 5.
  ASSERT_EQ(NbRegObjects, 6);
  for (int i = 0; i < 4; i++) EXPECT_STREQ(RegObjects[2 + i]->Ident, classes[i]);
  // The REG numbers are positions in RegObjects, so they follow from the order of registration
  // checked above.
  EXPECT_EQ(REGTZONE, 2);
  EXPECT_EQ(REGTMAPPINGOBJECT, 5);
  ASSERT_NE(FontSystem, nullptr);
  EXPECT_NE(FontSystem->Fonts[FaceRegular], nullptr);
  for (GrCursor* cursor : CurMouse) EXPECT_NE(cursor, nullptr);
  EXPECT_EQ(MouseGetCursor(), CurMouse[MouseAspectArrow]);
  EXPECT_TRUE(MouseCursorIsDisplayed());
  EXPECT_EQ(EndingMessage, DefaultEndingMessage);

  DoneGraphics();
  EXPECT_EQ(GrNumColors(), 0u);
  EXPECT_EQ(FontSystem, nullptr);
  EXPECT_EQ(Dither, nullptr);
  for (GrCursor* cursor : CurMouse) EXPECT_EQ(cursor, nullptr);
}

TEST_F(GraphicsTest, TheCreditsBoxAndTheEndingMessageFollowTheGraphics) {
  // The null pointer stands for the round that leaves the default message in place.
  for (const char* message : {static_cast<const char*>(nullptr), "Goodbye from the test."}) {
    SCOPED_TRACE(message ? message : "default");
    console::UseCapture();
    InitGraphics();
    // Set after InitGraphics, because a start-up leaves the default message behind.
    if (message) EndingMessage = message;
    // The box must still begin on the first row, whatever was on the console before.
    console::Write("left over from before the graphics");
    DoneGraphics();
    std::vector<std::string> rows = ConsoleRows();
    // In code page 437, C9 and BB are the upper corners of a double frame, BA its vertical side
    // and C8 its lower left corner.
    EXPECT_EQ(rows[0].substr(0, 4), "   \xC9");
    EXPECT_EQ(rows[0].back(), '\xBB');
    EXPECT_NE(rows[1].find("ORVEX 2.00a"), std::string::npos) << rows[1];
    EXPECT_EQ(rows[1].substr(0, 4), "   \xBA");
    size_t bottom = 1;
    while (bottom < rows.size() && rows[bottom].substr(0, 4) != "   \xC8") bottom++;
    ASSERT_LT(bottom, rows.size());
    // The rows are trimmed on the right, so equal lengths mean that the right side of the frame
    // lines up.
    for (size_t r = 0; r <= bottom; r++) EXPECT_EQ(rows[r].size(), rows[0].size()) << "row " << r;
    // Cell 3 of the first row is the corner itself, after the three blanks of the margin.
    EXPECT_EQ(console::Cells()[3].attr, 0x1B);
    const std::string& out = console::CapturedStdOut();
    std::string ending = std::string("\n\n") + (message ? message : DefaultEndingMessage) + "\n\n";
    // Must hold before the subtraction below, which is unsigned and would wrap on a shorter
    // output. Only the tail is compared, so text printed ahead of the message does not matter.
    ASSERT_GE(out.size(), ending.size());
    EXPECT_EQ(out.substr(out.size() - ending.size()), ending);
    EXPECT_EQ(console::TextAttribute(), 7);
  }
}

TEST(GraphicsErrorsTest, MessagesOfTheGraphicsErrors) {
  struct {
    int error;
    const char* text;
  } cases[] = {{ErrMouseNotFound, "Mouse driver not found"},
               {ErrDisplayNotAvailable, "Graphics display not available"},
               {ErrSystemFontNotFound, "System font not found"},
               {1999, "untouched"}};
  for (auto& c : cases) {
    // The preset text reveals whether the call wrote anything: for 1999 it must return false and
    // leave the buffer alone.
    char buffer[100] = "untouched";
    Error = c.error;
    EXPECT_EQ(ErrorMessages(buffer), std::strcmp(c.text, "untouched") != 0);
    EXPECT_STREQ(buffer, c.text);
  }
  // Error is global and this test has no fixture whose TearDown would clear it.
  Error = 0;
}

TEST_F(GraphicsTest, MouseAspectsChangeAndRestore) {
  InitGraphics();
  auto shows = [](int aspect) { return MouseGetCursor() == CurMouse[aspect] && MouseCursorIsDisplayed(); };
  // The values just past either end of the valid range; both must fall back to the arrow.
  for (int outside : {NbMouseAspects, -1}) {
    ChangeMouseAspect(outside);
    EXPECT_TRUE(shows(MouseAspectArrow));
    EXPECT_EQ(CurrentMouseAspect, MouseAspectArrow);
    EXPECT_EQ(OldMouseAspect, MouseAspectArrow);
  }
  ChangeMouseAspect(MouseAspectHand);
  EXPECT_TRUE(shows(MouseAspectHand));
  // Restoring swaps the current and the old aspect: hand over arrow becomes arrow over hand, and a
  // second call brings the hand back.
  RestoreMouseAspect();
  EXPECT_TRUE(shows(MouseAspectArrow));
  EXPECT_EQ(OldMouseAspect, MouseAspectHand);
  RestoreMouseAspect();
  EXPECT_TRUE(shows(MouseAspectHand));
  // Choosing the aspect already shown still records it as the old one, so the arrow is forgotten
  // here.
  ChangeMouseAspect(MouseAspectHand);
  EXPECT_EQ(OldMouseAspect, MouseAspectHand);
  ChangeMouseAspect(MouseAspectInactivity);
  EXPECT_TRUE(shows(MouseAspectInactivity));
}

// Without any screen the start-up reports error 2001 through the viewer
// before anything would draw (the child's viewer exits with 3 for it).
TEST(GraphicsDeathTest, NoScreenIsAFatalStartUpError) {
  // This style runs the test program afresh for the child instead of continuing from a fork, so
  // the child does not inherit threads or a screen opened by earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code tells the outcomes apart: 3 for the expected error, 4 for another error, 0 if
  // InitGraphics returned.
  EXPECT_EXIT(
      {
        setenv("ORVEX_SCREEN", "sdl", 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "x11", 1);   // no fallback to an off-screen driver
        console::UseCapture();
        InitError();
        ErrorViewer = [] { std::_Exit(Error == ErrDisplayNotAvailable ? 3 : 4); };
        InitGraphics();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(3), "");
}

// The pixels are stored row by row, one byte each; the hot point is counted from the upper left
// corner.
struct TPicture {
  const char* pixels;
  int width, height, hotX, hotY;
};

// Each cursor as shown over the frame: its picture placed by its hot point,
// value 0 letting the frame through and value k showing NoSysColor[k - 1].
TEST_F(GraphicsTest, TheSixCursorsShowTheirPictures) {
  // Indexed by aspect, so the order matters. A hot point may lie outside its picture: the hand is
  // 16 wide with hotX 17, so with the pointer at x 100 it covers columns 83 to 98.
  const TPicture pictures[NbMouseAspects] = {
      {MouseArrow, 12, 16, 1, 1},  {MouseHand, 16, 17, 17, 10},  {MouseSize1, 12, 20, 6, 10},
      {MouseSize2, 12, 20, 6, 10}, {MouseButton, 15, 15, 7, 7}, {MouseInactivity, 26, 26, 13, 13}};
  ::SetUp.ScreenX = 200;
  ::SetUp.ScreenY = 100;
  InitGraphics();
  const GrColor background = NoColor[100];
  GrFilledBox(0, 0, GrMaxX(), GrMaxY(), background);
  // Packs a colour as 0xRRGGBB, the form in which ShownPixel is compared.
  auto rgb = [](GrColor c) {
    int r, g, b;
    GrQueryColor(c, &r, &g, &b);
    return uint32_t(r << 16 | g << 8 | b);
  };
  // Far enough from the edges of the 200 by 100 screen for every picture to fit whole.
  const int pointerX = 100, pointerY = 50;
  MouseWarp(pointerX, pointerY);
  platform::screen::HeadlessScreen* screen = platform::screen::Headless();
  ASSERT_NE(screen, nullptr);
  for (int aspect = 0; aspect < NbMouseAspects; aspect++) {
    SCOPED_TRACE(aspect);
    ChangeMouseAspect(aspect);
    MouseWaitEvent(0);
    const TPicture& p = pictures[aspect];
    // Counted so that a wrong cursor gives one failure and one saved image, not a failure for each
    // pixel.
    int mismatches = 0;
    for (int y = 0; y < p.height; y++)
      for (int x = 0; x < p.width; x++) {
        int value = p.pixels[y * p.width + x];
        uint32_t expected = rgb(value ? NoSysColor[value - 1] : background);
        mismatches += screen->ShownPixel(pointerX - p.hotX + x, pointerY - p.hotY + y) != expected;
      }
    EXPECT_EQ(mismatches, 0);
    if (mismatches) {
      std::string error;
      screen->Capture("display-cursor-" + std::to_string(aspect) + ".png", error);
    }
  }
}

}  // namespace
