/*
 * Opens, hides and deletes overlapping windows on a headless 640 x 480 desktop and checks which
 * pixels are painted and how often. Each test starts from a shell whose standard desktop is
 * already painted, so only what the test itself invalidates is pending. Invalidate marks areas and
 * Paint draws them, after which PaintedPixels gives the count for that round. Clipping regions are
 * checked by area, and a sentinel fill shows which pixels a repaint left alone.
 */
#include <gtest/gtest.h>

#include "gadgets/dskframe.h"
#include "gadgets/dskwin.h"
#include "graphics/scrzone.h"
#include "headless_display.h"

namespace {

long AreaOf(const TRect& r) { return long(r.L()) * r.H(); }

// The region's rectangles are its sons, and a region without sons has area 0. Overlapping pieces
// would be counted twice, so a match with the expected area also shows that they are disjoint.
long RegionArea(TScreenZone* region) {
  long area = 0;
  for (TScreenZone* piece = region->Son(); piece; piece = piece->Next()) area += AreaOf(piece->Where);
  return area;
}

using DesktopTest = DeskScene;

TEST_F(DesktopTest, TheStandardDesktopHasItsBackgroundAtTheBack) {
  TDeskWin* deskWin = dynamic_cast<TDeskWin*>(Desktop->Son());
  ASSERT_NE(deskWin, nullptr);
  EXPECT_NE(dynamic_cast<TDeskFrame*>(deskWin->Son()), nullptr);
  EXPECT_TRUE(deskWin->Where == NoClip);
  EXPECT_EQ(deskWin->GetStatus(SfSelected), 0);
  EXPECT_EQ(Desktop->GetActiveZone(), nullptr);
  EXPECT_EQ(Pixel(320, 240), SysColorValue(0));
}

TEST_F(DesktopTest, AFrontWindowCutsTheWindowsBehindLessTwoPixels) {
  TSolidWindow* back = Open(50, 50, 300, 200, 4);     // (50, 50)-(349, 249)
  TSolidWindow* front = Open(100, 100, 201, 101, 9);  // (100, 100)-(300, 200)
  // This is the front window less two pixels on each side, 197 x 97 = 19109 pixels, which leaves
  // the back window 60000 - 19109 = 40891.
  const TRect hidden(102, 102, 298, 198);
  for (TScreenZone* piece = back->Clipping->Son(); piece; piece = piece->Next())
    EXPECT_TRUE((piece->Where - hidden).Empty());
  EXPECT_EQ(RegionArea(back->Clipping), AreaOf(back->Where) - AreaOf(hidden));
  EXPECT_EQ(RegionArea(front->Clipping), AreaOf(front->Where));

  // The two-pixel border is painted by both windows, the rest by one.
  Desktop->Invalidate();
  Paint();
  const TRect backInside(52, 52, 347, 247);
  // The terms are the desk window, the back window and the front window: 249184 + 40891 + 20301 =
  // 310376. That is 3176 more than the screen holds, the two borders being painted twice.
  EXPECT_EQ(Desktop->PaintedPixels, (640L * 480 - AreaOf(backInside)) +
                                        (AreaOf(back->Where) - AreaOf(hidden)) +
                                        AreaOf(front->Where));
  EXPECT_EQ(Pixel(100, 100), SysColorValue(9));

  // A hidden window in front still cuts: its inside is painted by no one.
  FillWithSentinel();
  front->ClearStatus(SfVisible);
  Desktop->Invalidate();
  Paint();
  EXPECT_EQ(Pixel(101, 101), SysColorValue(4));
  EXPECT_EQ(Pixel(102, 102), Sentinel);
  EXPECT_EQ(Pixel(298, 198), Sentinel);
  EXPECT_EQ(Pixel(299, 199), SysColorValue(4));
}

TEST_F(DesktopTest, OverlappingInvalidationsArePaintedOnce) {
  FillWithSentinel();
  TRect first(0, 0, 9, 9), second(5, 5, 19, 19);
  Desktop->Invalidate(first);
  Desktop->Invalidate(first);
  Desktop->Invalidate(second);
  Paint();
  EXPECT_EQ(Desktop->PaintedPixels, 100 + 225 - 25);
  EXPECT_EQ(Pixel(19, 19), SysColorValue(0));
  // This corner lies in the box around both areas but in neither of them, so painting that box
  // instead of the areas would fail here.
  EXPECT_EQ(Pixel(0, 19), Sentinel);
  EXPECT_EQ(Pixel(20, 20), Sentinel);
  Paint();
  EXPECT_EQ(Desktop->PaintedPixels, 0) << "nothing is left pending";
}

TEST_F(DesktopTest, Command2101RepaintsTheWholeScreenAtOnce) {
  FillWithSentinel();
  TRect small(0, 0, 9, 9);
  Desktop->Invalidate(small);
  Event.What = EvCommand;
  Event.Command = CmRedrawAll;
  // No Paint follows: handling the command has to draw by itself. The area already pending must
  // not add its 100 pixels to the count.
  Shell->HandleEvent(&Event);
  EXPECT_EQ(Event.What, EvNothing);
  EXPECT_EQ(Event.InfoPtr, Desktop);
  EXPECT_EQ(Desktop->PaintedPixels, 640L * 480);
  EXPECT_EQ(Pixel(639, 479), SysColorValue(0));
}

TEST_F(DesktopTest, AnAreaOffTheScreenPaintsNothingElsewhere) {
  TSolidWindow* window = Open(600, 400, 100, 100, 4);   // partly off the screen
  Paint();
  FillWithSentinel();
  // The area lies inside the window, which reaches to (699, 499), but wholly to the right of the
  // screen's last column, 639.
  TRect offScreen(700, 450, 720, 470);
  Desktop->Invalidate(offScreen);
  Paint();
  EXPECT_EQ(Desktop->PaintedPixels, 0);
  EXPECT_EQ(Pixel(639, 479), Sentinel);
  // The visible part is 40 x 80 = 3200 pixels. Its border shows only on the left and top, 3200 -
  // 38 x 78 = 236 more.
  window->Invalidate();
  Paint();
  // The window's visible part, and the desk window's two-pixel border round it.
  EXPECT_EQ(Desktop->PaintedPixels, 40L * 80 + (40L * 80 - 38L * 78));
  EXPECT_EQ(Pixel(639, 479), SysColorValue(4));
}

TEST_F(DesktopTest, DeletingTheFrontWindowRepaintsItsAreaAndSelectsTheNewLast) {
  TSolidWindow* back = Open(50, 50, 200, 150, 4);     // (50, 50)-(249, 199)
  TSolidWindow* front = Open(150, 100, 200, 200, 9);  // (150, 100)-(349, 299)
  Paint();
  EXPECT_EQ(Desktop->GetActiveZone(), front);
  // Deleting the window directly must also unlink it and pass the selection on at once; only the
  // repainting waits for Paint.
  delete front;
  EXPECT_EQ(Desktop->Son()->Last(), back);
  EXPECT_EQ(Desktop->GetActiveZone(), back);
  EXPECT_NE(back->GetStatus(SfSelected), 0);
  Paint();
  EXPECT_EQ(Pixel(200, 150), SysColorValue(4)) << "the back window shows where they overlapped";
  EXPECT_EQ(Pixel(300, 250), SysColorValue(0)) << "the background shows elsewhere";
  EXPECT_EQ(RegionArea(back->Clipping), AreaOf(back->Where));
}

TEST_F(DesktopTest, ADerivedDesktopGivesItsOwnBackground) {
  class TPlainFrame : public TZone {
   public:
    TPlainFrame() : TZone(NoClip) {}
    void Draw(TRect& area) override {
      SetSysColor(5);
      Bar(area);
    }
  };
  class TMyDesktop : public TStdDesktop {
   public:
    TZone* MakeDeskFrame() override { return new TPlainFrame(); }
  };
  // The fixture's shell already holds a standard desktop, so the whole tree is replaced. The new
  // shell goes into the same member because TearDown deletes it from there.
  delete Shell;
  Shell = new TShell();
  Shell->Insert(new TMyDesktop());
  Paint();
  EXPECT_EQ(Pixel(320, 240), SysColorValue(5));
}

}  // namespace
