// Progress phases on a running application: the cascade of their windows,
// the stack's bounds, and the screen painted by every call without the loop.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "common/basic.h"
#include "gadgets/gauge.h"
#include "graphics/colors.h"
#include "graphics/desktop.h"
#include "platform/screen/headless.h"
#include "tools/phases.h"

namespace {

class Phases : public RunningApp {
 protected:
  void TearDown() override {
    while (NbPhaseWindows > 0) EndPhase();
  }

  static TRect Innermost() { return PhaseWindows[NbPhaseWindows - 1]->Where; }

  static int DesktopWindows() {
    int n = 0;
    for (TAtom* w = Desktop->Son(); w; w = w->Next()) ++n;
    return n;
  }
};

TEST_F(Phases, NestedWindowsCascadeFromTheirStartAndStepBack) {
  BeginPhase("outer");
  EXPECT_EQ(Innermost() == TRect(70, 50, 269, 139), 1) << "200 x 90 at (70, 50)";
  BeginPhase("inner");
  EXPECT_EQ(Innermost() == TRect(100, 70, 299, 159), 1) << "in front, 30 right, 20 down";
  EXPECT_EQ(Desktop->Son()->Last(), PhaseWindows[1]);
  EndPhase();
  EndPhase();
  BeginPhase("again");
  EXPECT_EQ(Innermost() == TRect(70, 50, 269, 139), 1);
}

TEST_F(Phases, AvanceDrivesTheInnermostGauge) {
  BeginPhase("outer");
  AvancePhase(40);
  BeginPhase("inner");
  AvancePhase(30);
  EXPECT_EQ(PhaseWindows[0]->Gauge->CurrentValue, 40);
  EXPECT_EQ(PhaseWindows[1]->Gauge->CurrentValue, 30);
  EndPhase();
  AvancePhase(41);
  EXPECT_EQ(PhaseWindows[0]->Gauge->CurrentValue, 41);
}

TEST_F(Phases, StackRefusesATwentyFirstAndIgnoresCallsWithNoneOpen) {
  const int before = DesktopWindows();
  AvancePhase(10);
  EndPhase();
  EXPECT_EQ(NbPhaseWindows, 0);
  EXPECT_EQ(DesktopWindows(), before);

  for (int n = 0; n < MaxPhaseWindows + 1; n++) BeginPhase("deep");
  EXPECT_EQ(NbPhaseWindows, MaxPhaseWindows);
  EXPECT_EQ(DesktopWindows(), before + MaxPhaseWindows);
  AvancePhase(5);
  EXPECT_EQ(PhaseWindows[MaxPhaseWindows - 1]->Gauge->CurrentValue, 5);

  for (int n = 0; n < MaxPhaseWindows + 1; n++) EndPhase();
  EXPECT_EQ(NbPhaseWindows, 0);
  EXPECT_EQ(DesktopWindows(), before);
  BeginPhase("after");
  EXPECT_EQ(Innermost() == TRect(70, 50, 269, 139), 1) << "the cascade stepped all the way back";
}

// What the user sees while a handler runs: the frame shown during a Delay
// holds the gauge as AvancePhase left it, with no turn of the event loop.
TEST_F(Phases, ScreenShowsTheGaugeDuringTheOperation) {
  platform::screen::HeadlessScreen* screen = platform::screen::Headless();
  ASSERT_NE(screen, nullptr);
  BeginPhase("shown");
  TPhaseWindow* window = PhaseWindows[0];
  AvancePhase(50);
  Delay(1);
  // The gauge's inside starts 2 pixels in from its corner at (10, 60) in the
  // window; at 50 % its done part covers its left half.
  const int x = window->Where.X1() + 10 + 2 + 5, y = window->Where.Y1() + 60 + 3;
  const GrColor done = NoSysColor[window->Gauge->GetColor(1)];
  const GrColor rest = NoSysColor[window->Gauge->GetColor(2)];
  ASSERT_NE(done, rest);
  EXPECT_EQ(screen->ShownPixel(x, y), done & 0xFFFFFF);
  EXPECT_EQ(screen->ShownPixel(x + 170, y), rest & 0xFFFFFF);
  AvancePhase(100);
  Delay(1);
  EXPECT_EQ(screen->ShownPixel(x + 170, y), done & 0xFFFFFF);
}

}  // namespace
