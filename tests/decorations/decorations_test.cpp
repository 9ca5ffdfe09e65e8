// Standard windows and their decorations: layout, the active and inactive
// looks, moving by the title bar and resizing by a corner with the mouse,
// and the stream form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "../screen/png_reader.h"
#include "gadget_fixture.h"
#include "gadgets/button.h"
#include "gadgets/stdwin.h"
#include "gadgets/titlebar.h"
#include "gadgets/wframe.h"
#include "graphics/fontsys.h"

namespace {

// A standard window that counts its own redraws.
class TCountedWindow : public TStdWindow {
 public:
  TCountedWindow(int x, int y, int w, int h, const char* title, BOOLEAN sizeable)
      : TStdWindow(x, y, w, h, title, sizeable) {}
  // Counts the call and paints nothing; the visible parts of the window are drawn by its sons.
  void Draw(TRect&) override { ++Draws; }
  int Draws = 0;
};

// Walks the list of sons from index 0. The result is null both when the list is too short and when
// the son there is of another class, so a test must check it before use.
template <class T>
T* SonOf(TAtom* father, int index) {
  TAtom* son = father->Son();
  while (son && index-- > 0) son = son->Next();
  return dynamic_cast<T*>(son);
}

bool Same(const TRect& a, const TRect& b) { return a == b; }

class Decorations : public GadgetFixture {
 protected:
  // The 200 x 150 sizeable window at (10, 10), selected and painted.
  TCountedWindow* OpenWindow(const char* title = "Window", BOOLEAN sizeable = TRUE) {
    TCountedWindow* window = new TCountedWindow(10, 10, 200, 150, title, sizeable);
    Desktop->Insert(window);
    Paint();
    // The first paint has already called Draw; from here on the count holds only the redraws a
    // test causes.
    window->Draws = 0;
    return window;
  }
  // This and the next two lookups rely on the order of a standard window's sons: frame, title bar,
  // then back at index 2. A change in that order makes them return null.
  TWindowFrame* Frame(TWindow* w) { return SonOf<TWindowFrame>(w, 0); }
  TTitleBar* Bar(TWindow* w) { return SonOf<TTitleBar>(w, 1); }
  // Corners are numbered from 1 but are sons of the frame from index 0. The frame itself must
  // exist, as its list is read without a check.
  TWindowFrameCorner* CornerOf(TWindow* w, int number) {
    return SonOf<TWindowFrameCorner>(Frame(w), number - 1);
  }
  std::string CapturePath(const char* name) const { return Scratch.File(name); }
  // Shape outlines are XOR-ed with system colour 15 over what is shown.
  static GrColor Outlined(GrColor under) { return GrColorValue(under ^ NoSysColor[DragShapeColor]); }
};

TEST_F(Decorations, ASizeableWindowLaysOutItsDecorationsAndCorners) {
  TCountedWindow* window = OpenWindow();
  EXPECT_NE(window->GetOptions(OfStdWindow), 0);
  // The frame takes 5 pixels on each side and the bar rows 5 to 24, so the inside starts at row 25
  // and ends at 199 - 5 = 194 and 149 - 5 = 144.
  EXPECT_TRUE(Same(window->Inside, TRect(5, 25, 194, 144)));
  ASSERT_NE(Frame(window), nullptr);
  EXPECT_TRUE(Same(Frame(window)->Where, TRect(0, 0, 199, 149)));
  // The mask keeps four option bits whose values match what the resizing test sees: the bar with
  // 0x100 only widens, the back with 0x300 grows both ways, and corner 3 with 0x3C0 shifts as a
  // whole.
  EXPECT_EQ(Frame(window)->Options & 0x3C0, 0x300);
  ASSERT_NE(Bar(window), nullptr);
  EXPECT_TRUE(Same(Bar(window)->Where, TRect(5, 5, 194, 24)));
  EXPECT_EQ(Bar(window)->Options & 0x3C0, 0x100);
  EXPECT_STREQ(Bar(window)->Title, "Window");
  TWindowBack* back = SonOf<TWindowBack>(window, 2);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(Same(back->Where, TRect(5, 25, 194, 144)));
  EXPECT_EQ(back->Options & 0x3C0, 0x300);

  // Each corner is 10 pixels square, so the far ones start at 200 - 10 = 190 and 150 - 10 = 140.
  // Diagonally opposite corners share a mouse aspect.
  struct {
    int x, y, options, aspect;
  } const corners[] = {{0, 0, 0, 2}, {190, 0, 0x140, 3}, {190, 140, 0x3C0, 2}, {0, 140, 0x280, 3}};
  for (int n = 1; n <= 4; n++) {
    SCOPED_TRACE(n);
    TWindowFrameCorner* corner = CornerOf(window, n);
    ASSERT_NE(corner, nullptr);
    const auto& want = corners[n - 1];
    EXPECT_TRUE(Same(corner->Where, TRect(want.x, want.y, want.x + 9, want.y + 9)));
    EXPECT_EQ(corner->Options & 0x3C0, want.options);
    EXPECT_EQ(corner->MouseAspect, want.aspect);
    EXPECT_EQ(corner->Number, n);
    EXPECT_NE(corner->Drawing, nullptr);
  }
  // Walking past the last son gives null, which proves that there are exactly four corners.
  EXPECT_EQ(CornerOf(window, 5), nullptr);
}

TEST_F(Decorations, AWindowThatIsNotSizeableHasAFrameWithoutCorners) {
  TCountedWindow* window = OpenWindow("Fixed", FALSE);
  // The option is set only on sizeable windows, whatever its name suggests; this one is a
  // TStdWindow too.
  EXPECT_EQ(window->GetOptions(OfStdWindow), 0);
  ASSERT_NE(Frame(window), nullptr);
  EXPECT_EQ(Frame(window)->Son(), nullptr);
  EXPECT_TRUE(Same(window->Inside, TRect(5, 25, 194, 144)));
}

// Probes, in window coordinates: the frame's two outer rings in the bar
// colour and its inner ring in entry 2, the bar left of the title, the back,
// and a pixel of each corner picture.
TEST_F(Decorations, TheSelectedWindowShowsTheActiveColoursInEveryColourGroup) {
  TStdWindow* left = new TStdWindow(10, 10, 200, 150, "Left", TRUE);
  TStdWindow* right = new TStdWindow(300, 10, 200, 150, "Right", TRUE);
  Desktop->Insert(left);
  Desktop->Insert(right);
  for (int group = 0; group < NbColorGroups; group++) {
    SCOPED_TRACE(group);
    left->SetColorGroup(char(group));
    right->SetColorGroup(char(group));
    Desktop->Invalidate();
    // Odd groups click in the left window and even groups in the right one, so the selection
    // changes sides from one group to the next and both windows are seen in both states.
    Run(group % 2 ? "move 20 100\nclick left\n" : "move 310 100\nclick left\n");
    TStdWindow* active = group % 2 ? left : right;
    TStdWindow* inactive = group % 2 ? right : left;
    for (TStdWindow* w : {active, inactive}) {
      const bool on = w == active;
      const int x = w->Where._P1._X, y = w->Where._P1._Y;
      const GrColor bar = GroupColor(group, on ? 1 : 0);
      EXPECT_EQ(Pixel(x + 2, y + 60), bar) << on;
      EXPECT_EQ(Pixel(x + 3, y + 60), bar) << on;
      EXPECT_EQ(Pixel(x + 4, y + 60), GroupColor(group, 2));
      EXPECT_EQ(Pixel(x + 8, y + 8), bar) << on;
      // Counts title pixels instead of probing one, since the exact place of the letters depends
      // on the font. More than 20 means that text was drawn in the colour of that state.
      EXPECT_GT(Count(x + 5, y + 5, x + 194, y + 24, GroupColor(group, on ? 3 : 2)), 20) << on;
      EXPECT_EQ(Pixel(x + 100, y + 100), GroupColor(group, 2));
      EXPECT_EQ(Pixel(x, y), GroupColor(group, 3)) << "ICO_FRAME1 starts with 3";
      EXPECT_EQ(Pixel(x + 199, y + 149), GroupColor(group, 3)) << "ICO_FRAME3 ends with 3";
      EXPECT_EQ(Pixel(x + 1, y + 1), GroupColor(group, 2));
    }
  }
}

// The frame's rings at insets 2 and 3 in the bar colour and 4 in entry 2,
// for frames just large enough to have them all and for a large one; what
// lies outside and inside the rings keeps the window's back.
TEST_F(Decorations, AFrameDrawsItsThreeRingsAtEverySize) {
  // Nine is the smallest side with a pixel at inset 4, as (9 - 1) / 2 = 4: in the 9 x 9 frame the
  // inner ring is the single pixel (4, 4).
  for (const auto& [w, h] : {std::pair(9, 9), std::pair(9, 12), std::pair(10, 9), std::pair(11, 13), std::pair(12, 10),
                            std::pair(200, 150)}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    TWindow* window = new TWindow(100, 100, w, h);
    window->Insert(new TWindowFrame(0, 0, w, h, FALSE));
    Desktop->Insert(window);
    Paint();
    // Taken one pixel outside the window: insets 0, 1 and everything from 5 inwards must show this
    // same colour.
    const GrColor back = Pixel(99, 99);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        // Distance to the nearest edge. In the 200 x 150 frame, pixel (3, 70) has inset 3 and
        // belongs to the bar-coloured rings, while (4, 70) belongs to the inner one.
        const int inset = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
        const GrColor expected = inset == 2 || inset == 3 ? GroupColor(0, 1) : inset == 4 ? GroupColor(0, 2) : back;
        ASSERT_EQ(Pixel(100 + x, 100 + y), expected) << x << "," << y;
      }
    // Removed and repainted so that the next size is drawn on a bare desk, not over the rings of
    // this one.
    delete window;
    Paint();
  }
}

TEST_F(Decorations, ALongTitleIsCutAtTheEndAndCentred) {
  const char* title = "A title far too long for so narrow a window";
  TStdWindow* window = new TStdWindow(10, 10, 120, 100, title, FALSE);
  Desktop->Insert(window);
  Paint();
  TTitleBar* bar = Bar(window);
  // The bar keeps the whole title; only what it draws is cut.
  EXPECT_STREQ(bar->Title, title);
  const TRect r = OnScreen(bar);
  FontSystem->ChooseFace(FaceBold);
  // Makes sure the test means something: in the bold face the title must be wider than the bar
  // less a margin of 10 pixels on each side. The regular face is chosen again afterwards because
  // the font system is shared.
  ASSERT_GT(FontSystem->WidthStr(title), r.L() - 20);
  FontSystem->ChooseFace(FaceRegular);
  const GrColor text = GroupColor(0, 3);
  EXPECT_EQ(Count(r._P1._X, r._P1._Y, r._P1._X + 9, r._P2._Y, text), 0);
  EXPECT_EQ(Count(r._P2._X - 9, r._P1._Y, r._P2._X, r._P2._Y, text), 0);
  EXPECT_GT(Count(r._P1._X + 10, r._P1._Y, r._P1._X + 20, r._P2._Y, text), 0)
      << "the text fills the bar but its margins";
}

TEST_F(Decorations, DraggingTheTitleBarShowsABoxThenMovesTheWindowThere) {
  TCountedWindow* window = OpenWindow();
  // Gives Enter something to act on: without a button, an empty command log after the drag would
  // prove nothing.
  TOkButton* ok = new TOkButton(20, 40);
  window->Insert(ok);
  Paint();
  // The pointer goes from (60, 20) to (160, 120), so the window must move by 100 both ways. The
  // capture is taken before the release and shows the drag in progress.
  const std::string during = CapturePath("move.png");
  Run(("move 60 20\npress left\nmove 160 120\nkey Enter\ncapture " + during +
       "\nrelease left\n").c_str());

  EXPECT_TRUE(Same(window->Where, TRect(110, 110, 309, 259)));
  EXPECT_TRUE(Commands().empty()) << "Enter during the drag was dropped";
  EXPECT_EQ(CurrentMouseAspect, MouseAspectArrow);
  EXPECT_EQ(Pixel(200, 200), GroupColor(0, 2)) << "the back at its new place";
  EXPECT_EQ(Pixel(50, 60), NoSysColor[0]) << "the desk where it was";

  const PngImage shot = ReadPng(during);
  ASSERT_EQ(shot.width, 640);
  EXPECT_EQ(shot.At(100, 100), GrColorValue(GroupColor(0, 2))) << "still drawn at its old place";
  EXPECT_EQ(shot.At(309, 200), Outlined(NoSysColor[0])) << "right edge of the box, over the desk";
  // Row 110 is the top edge of the box, and (150, 110) also lies within the old window, so the
  // outline is mixed with the back's colour here and not with the desk's.
  EXPECT_EQ(shot.At(150, 110), Outlined(GroupColor(0, 2))) << "top edge, over the old back";
  EXPECT_EQ(shot.At(308, 200), GrColorValue(NoSysColor[0])) << "an outline only";
}

TEST_F(Decorations, DraggingCornerThreeShowsARubberBandThenResizes) {
  TCountedWindow* window = OpenWindow();
  const std::string during = CapturePath("resize.png");
  // The pointer is put on the corner (209, 159); the release is 30, 20 further.
  Run(("move 205 155\npress left\nwait 20\nmove 239 179\ncapture " + during + "\nrelease left\n").c_str());

  EXPECT_TRUE(Same(window->Where, TRect(10, 10, 239, 179)));
  // Corner positions are relative to the window: corner 2 moves right by 30, from 190 to 220,
  // corner 4 moves down by 20, from 140 to 160, and corner 3 does both.
  EXPECT_TRUE(Same(CornerOf(window, 2)->Where, TRect(220, 0, 229, 9)));
  EXPECT_TRUE(Same(CornerOf(window, 3)->Where, TRect(220, 160, 229, 169)));
  EXPECT_TRUE(Same(CornerOf(window, 4)->Where, TRect(0, 160, 9, 169)));
  EXPECT_TRUE(Same(Bar(window)->Where, TRect(5, 5, 224, 24)));
  EXPECT_TRUE(Same(SonOf<TWindowBack>(window, 2)->Where, TRect(5, 25, 224, 164)));
  EXPECT_TRUE(Same(window->Inside, TRect(5, 25, 194, 144))) << "Inside keeps its value";
  int x1, y1, x2, y2;
  // After the drag the pointer must be free to reach the whole 640 x 480 screen.
  MouseGetLimits(&x1, &y1, &x2, &y2);
  EXPECT_TRUE(Same(TRect(x1, y1, x2, y2), TRect(0, 0, 639, 479)));
  EXPECT_EQ(Pixel(239, 179), GroupColor(0, 3)) << "corner 3 at the new corner";
  EXPECT_EQ(Pixel(220, 100), GroupColor(0, 2)) << "the back stretched";

  const PngImage shot = ReadPng(during);
  ASSERT_EQ(shot.width, 640);
  EXPECT_EQ(shot.At(239, 100), Outlined(NoSysColor[0])) << "rubber band from (10, 10)";
  EXPECT_EQ(shot.At(100, 179), Outlined(NoSysColor[0]));
  // The same point as the one checked above after the release: desk during the drag, back
  // afterwards.
  EXPECT_EQ(shot.At(220, 100), GrColorValue(NoSysColor[0])) << "the window not yet resized";
}

TEST_F(Decorations, CornerOneStopsAtTheMinimalSize) {
  TCountedWindow* window = OpenWindow();
  Run("move 12 12\npress left\nwait 20\nmove 400 400\nrelease left\n");
  // The bottom right corner stays at (209, 159) while the top left follows the pointer, until the
  // window is down to 50 x 70.
  EXPECT_TRUE(Same(window->Where, TRect(160, 90, 209, 159))) << "x2 - 49, y2 - 69";
  EXPECT_TRUE(Same(CornerOf(window, 3)->Where, TRect(40, 60, 49, 69)));
}

TEST_F(Decorations, ReleasingWhereTheDragStartedChangesAndRedrawsNothing) {
  // The first two cases press and release without a net move. The third does move the pointer, but
  // starts where a window that is not sizeable has no corner to take hold of.
  struct {
    const char* what;
    BOOLEAN sizeable;
    const char* script;
  } const cases[] = {
      {"title bar", TRUE, "move 60 20\npress left\nrelease left\n"},
      {"corner, released where the pointer was put", TRUE,
       "move 205 155\npress left\nwait 20\nrelease left\n"},
      {"frame without corners", FALSE, "move 205 155\npress left\nmove 260 200\nrelease left\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TCountedWindow* window = OpenWindow("Still", c.sizeable);
    Run(c.script);
    EXPECT_TRUE(Same(window->Where, TRect(10, 10, 209, 159)));
    // OpenWindow set the count to zero, so even one needless redraw would show.
    EXPECT_EQ(window->Draws, 0);
    delete window;
    Paint();
  }
}

// The screen saver starts while the button is held and takes the release:
// the drag ends at the next move, and the screen is repainted.
TEST_F(Decorations, ADragOutlastedByTheScreenSaverEndsAndTheScreenComesBack) {
  TStdWindow* other = new TStdWindow(300, 200, 200, 150, "Other", FALSE);
  Desktop->Insert(other);
  TCountedWindow* window = OpenWindow();
  // The test clock makes the long wait cost no real time. The window never gets the release, so
  // the last move must find the button up and end the drag without moving the window to it.
  Run("move 60 20\npress left\nwait 12000\nrelease left\nwait 100\nmove 160 120\n");
  EXPECT_TRUE(Same(window->Where, TRect(10, 10, 209, 159)));
  EXPECT_EQ(Pixel(400, 300), GroupColor(0, 2)) << "the window the drag did not touch";
  EXPECT_EQ(Pixel(100, 100), GroupColor(0, 2));
}

TEST_F(Decorations, AStandardWindowReadBackHasItsDecorationsWithoutTitleOrPictures) {
  TStdWindow* window = new TStdWindow(10, 10, 200, 150, "Saved", TRUE);
  TAtom* read = WrittenAndRead(window);
  ASSERT_EQ(Error, 0);
  ASSERT_GE(Bytes.size(), 2u);
  // The file starts with the class number in 16 bits, low byte first.
  EXPECT_EQ(Bytes[0] | Bytes[1] << 8, REGTSTDWINDOW);
  TStdWindow* copy = dynamic_cast<TStdWindow*>(read);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(Same(copy->Where, window->Where));
  EXPECT_NE(copy->GetOptions(OfStdWindow), 0);
  ASSERT_NE(Frame(copy), nullptr);
  ASSERT_NE(Bar(copy), nullptr);
  EXPECT_EQ(Bar(copy)->Title, nullptr);
  ASSERT_NE(SonOf<TWindowBack>(copy, 2), nullptr);
  for (int n = 1; n <= 4; n++) {
    ASSERT_NE(CornerOf(copy, n), nullptr);
    // Number and picture are not restored by reading, and neither is the title, so code that uses
    // a window read back must cope with zero and null here.
    EXPECT_EQ(CornerOf(copy, n)->Number, 0);
    EXPECT_EQ(CornerOf(copy, n)->Drawing, nullptr);
  }
  // Painting the copy checks that the missing title and pictures do no harm. The original was
  // never inserted in the desktop, so the test deletes it itself.
  Desktop->Insert(copy);
  Paint();
  EXPECT_EQ(Pixel(110, 100), GroupColor(0, 2));
  delete window;
}

}  // namespace
