/*
 * Checks how zones find screen positions and colours through their ancestors, what drawing leaves
 * on the screen, how mouse moves mark a zone, and how resizing and insertion alter its rectangles.
 * The drawing tests share a fixture with an inner zone in a window under a plain object; the
 * others build their own zones. Pixels are read at screen positions, so expected coordinates are
 * sums of the positions along the tree. Rectangles include both corners: 20 pixels from 10 end at
 * 29. The global MouseActiveZone is shared between tests, so the mouse tests set it first.
 */
#include <gtest/gtest.h>

#include "graphics/window.h"
#include "graphics/zone.h"
#include "headless_display.h"

namespace {

// A zone tree hung under a plain object, as the desktop hangs under the
// application: the root's position must never enter a screen position.
class ZoneTree : public HeadlessDisplay {
 protected:
  void SetUp() override {
    HeadlessDisplay::SetUp();
    Root.Insert(Window);
    Window->Insert(Inner);
  }
  TObject Root;
  // Created with the fixture object, so before SetUp runs and the display is set up.
  TWindow* Window = new TWindow(100, 50, 200, 150);
  TZone* Inner = new TZone(10, 20, 30, 40);
};

TEST_F(ZoneTree, CornerIsTheScreenPositionAndPutPixelLightsIt) {
  Inner->DrawBegin();
  // Window at 100 plus Inner at 10 gives 110; down the screen, 50 plus 20 gives 70.
  EXPECT_EQ(Inner->Corner._X, 110);
  EXPECT_EQ(Inner->Corner._Y, 70);
  Inner->SetSysColor(15);
  Inner->PutPixel(0, 0);
  Inner->DrawEnd();
  EXPECT_EQ(Pixel(110, 70), SysColorValue(15));
  EXPECT_NE(Pixel(111, 70), SysColorValue(15));
}

TEST_F(ZoneTree, MakeGlobalAndMakeLocalStopAtTheFirstAncestorThatIsNoZone) {
  TPoint global, local;
  // The point is in the father's coordinates, so Inner's own (10, 20) is not added: (3, 4) plus
  // Window's (100, 50) is (103, 54).
  Inner->MakeGlobal(TPoint(3, 4), global);
  EXPECT_EQ(global._X, 103);
  EXPECT_EQ(global._Y, 54);
  Inner->MakeLocal(global, local);
  EXPECT_EQ(local._X, 3);
  EXPECT_EQ(local._Y, 4);
  Window->MakeGlobal(TPoint(3, 4), global);   // father is not a zone
  EXPECT_EQ(global._X, 3);
  EXPECT_EQ(global._Y, 4);
}

TEST_F(ZoneTree, NestedDrawBeginComputesCornerOnce) {
  Inner->DrawBegin();
  Inner->DrawBegin();
  Inner->DrawEnd();
  EXPECT_EQ(Inner->DrawStatus, 1);
  // Moved while one DrawBegin is still open, so the stored Corner and the true position now differ
  // by 5.
  Window->Where += TPoint(5, 5);
  Inner->DrawBegin();
  EXPECT_EQ(Inner->Corner._X, 110) << "Corner changes only from DrawStatus 0";
  Inner->DrawEnd();
  Inner->DrawEnd();
  Inner->DrawEnd();   // one too many: stays at 0
  EXPECT_EQ(Inner->DrawStatus, 0);
  // DrawStatus is back at 0, so Corner is computed afresh: 105 + 10 = 115.
  Inner->DrawBegin();
  EXPECT_EQ(Inner->Corner._X, 115);
  Inner->DrawEnd();
}

TEST_F(ZoneTree, ColoursComeFromTheWindowAboveAndAreZeroWithoutOne) {
  Window->SetColorGroup(1);
  EXPECT_EQ(Inner->GetColor(2), SysColorGroup[1][2]);
  EXPECT_EQ(Inner->GetColor(7), 0) << "an entry outside the group";
  TZone orphan(0, 0, 10, 10);
  EXPECT_EQ(orphan.GetColor(3), 0);
  Root.Insert(new TZone(0, 0, 10, 10));
  // The new zone is linked behind Window, which makes it Root's second son.
  EXPECT_EQ(static_cast<TZone*>(Root.Son()->Next())->GetColor(3), 0)
      << "the walk stops at the plain object";
}

TEST_F(ZoneTree, ColourNumbersOutsideTheTableDrawNothing) {
  FillWithSentinel();
  Inner->DrawBegin();
  Inner->SetSysColor(15);
  Inner->SetWriteMode(1);
  Inner->Bar(0, 0, 3, 3);
  Inner->DrawEnd();
  // (110, 70) is the bar's first pixel, so the sentinel survives only if nothing was drawn.
  EXPECT_EQ(Pixel(110, 70), Sentinel);
}

// A sunken or raised bevel on a 6 x 5 zone of a window in colour group 0:
// G(0..3) = colours 0, 13, 14, 15.
TEST_F(ZoneTree, Frame3DDrawsTheBevelOfTheDocumentedShape) {
  struct Probe {
    int x, y;
    int sunken, raised;   // colour numbers
  };
  const Probe probes[] = {
      {0, 0, 13, 15}, {4, 0, 13, 15}, {0, 3, 13, 15},     // outer top and left
      {1, 3, 13, 13}, {4, 1, 13, 13},                     // the two inner corners
      {1, 1, 0, 14},  {3, 1, 0, 14},  {1, 2, 0, 14},      // inner top and left
      {2, 3, 14, 13}, {4, 3, 14, 13}, {4, 2, 14, 13},     // inner bottom and right
      {0, 4, 15, 0},  {5, 4, 15, 0},  {5, 0, 15, 0},      // outer bottom and right
  };
  TZone* bevel = new TZone(0, 0, 6, 5);
  Window->Insert(bevel);
  for (int flag : {1, 0}) {
    // Filled again for each flag, so that no pixel of the sunken pass can satisfy the raised one.
    FillWithSentinel();
    bevel->DrawBegin();
    // Any nonzero argument counts as sunken and comes back as 1: 7 gives 1, 0 gives 0.
    EXPECT_EQ(bevel->Frame3D(flag * 7), flag);
    EXPECT_EQ(bevel->SysColor, flag ? 15 : 0) << "left at c4";
    for (const Probe& p : probes)
      EXPECT_EQ(Pixel(100 + p.x, 50 + p.y), SysColorValue(flag ? p.sunken : p.raised))
          << "flag " << flag << " at (" << p.x << ", " << p.y << ")";
    bevel->DrawEnd();
  }
}

TEST(ZoneMouse, TheEdgesAreInside) {
  TObject root;
  TZone* zone = new TZone(10, 10, 20, 20);   // (10, 10)-(29, 29)
  root.Insert(zone);
  struct Case {
    int x, y;
    bool inside;
  };
  for (Case c : {Case{29, 29, true}, Case{30, 29, false}, Case{10, 10, true}, Case{9, 15, false},
                 Case{15, 30, false}, Case{15, 29, true}}) {
    // Cleared so that a match can only come from this move. The zone's SfMouseInside flag is kept,
    // so (30, 29) after (29, 29) also shows that leaving clears it.
    MouseActiveZone = nullptr;
    TPoint where(c.x, c.y);
    EXPECT_EQ(zone->MouseMove(where, 0), 0);
    EXPECT_EQ(zone->GetStatus(SfMouseInside) != 0, c.inside) << c.x << ", " << c.y;
    EXPECT_EQ(MouseActiveZone == zone, c.inside) << c.x << ", " << c.y;
  }
}

TEST(ZoneMouse, ADestroyedZoneIsNoLongerTheActiveZone) {
  TZone* zone = new TZone(0, 0, 5, 5);
  MouseActiveZone = zone;
  delete zone;
  EXPECT_EQ(MouseActiveZone, nullptr);
}

// Counts the size changes it receives.
class TSizeProbe : public TZone {
 public:
  using TZone::TZone;
  void DoChangeSize(int dx, int dy) override {
    Changes.push_back({dx, dy});
    TZone::DoChangeSize(dx, dy);
  }
  std::vector<std::pair<int, int>> Changes;
};

// The zone spans (10, 10)-(29, 19) and changes by (5, 3). Following right alone widens it, 29 to
// 34; following left as well shifts it, 10 to 15. The son is told (5, 3) in all cases, even when
// the zone itself stays put.
TEST(ZoneSize, DoChangeSizeMovesTheEdgesItsOptionsName) {
  struct Case {
    int options;
    TRect expected;
  };
  const Case cases[] = {
      {OfFollowRight, TRect(10, 10, 34, 19)},
      {OfFollowLeft | OfFollowRight, TRect(15, 10, 34, 19)},
      {OfFollowTop | OfFollowBottom, TRect(10, 13, 29, 22)},
      {0, TRect(10, 10, 29, 19)},
  };
  for (const Case& c : cases) {
    TZone zone(10, 10, 20, 10);
    TSizeProbe* son = new TSizeProbe(0, 0, 5, 5);
    zone.Insert(son);
    zone.SetOptions(c.options);
    zone.DoChangeSize(5, 3);
    EXPECT_TRUE(zone.Where == c.expected) << "options " << c.options;
    EXPECT_EQ(son->Changes, (std::vector<std::pair<int, int>>{{5, 3}})) << "options " << c.options;
    EXPECT_TRUE(zone.Inside == TRect(0, 0, 19, 9)) << "Inside is kept";
  }
}

// A decoration that takes a band of 20 rows from the top of the client area.
class TBand : public TZone {
 public:
  using TZone::TZone;
  void ShrinkInside(TRect& inside) override { inside._P1._Y += 20; }
};

TEST(ZoneTreeOps, InsertLetsTheSonShrinkTheClientArea) {
  TZone zone(0, 0, 100, 80);
  EXPECT_TRUE(zone.Inside == TRect(0, 0, 99, 79));
  zone.Insert(new TBand(zone.Inside));
  // Built from the Inside already shrunk by the first band, so the top goes from 0 to 20 to 40.
  zone.Insert(new TBand(zone.Inside));
  EXPECT_TRUE(zone.Inside == TRect(0, 40, 99, 79));
}

}  // namespace
