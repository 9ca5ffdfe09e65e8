// The shell in the SDL window on a real X server (Xvfb, started by
// with_xvfb.sh) with xdotool's mouse: a double click, the wheel buttons, and
// a held button that the window can no longer see come up in the toolkit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "gadgets/stddesk.h"
#include "graphics/colors.h"
#include "graphics/desktop.h"
#include "graphics/shell.h"
#include "graphics/window.h"
#include "graphics/zone.h"
#include "platform/gr/gr.h"
#include "platform/screen/screen.h"
#include "xserver.h"

namespace {

std::vector<std::string> Trace;

// A zone that logs the mouse events it is offered while under the pointer.
class TLogZone : public TZone {
 public:
  TLogZone(int x, int y, int width, int height) : TZone(x, y, width, height) {}
  int MouseLDown(TPoint&, int) override { return Log("press"); }
  int MouseLUp(TPoint&, int) override { return Log("release"); }
  int MouseDblClc(TPoint&, int) override { return Log("double"); }
  int MouseWheel(TPoint&, int steps) override { return Log("wheel " + std::to_string(steps)); }
  void Draw(TRect&) override {}

 private:
  // Releases count wherever the pointer is: a drag ends outside too.
  int Log(const std::string& what) {
    if (!GetStatus(SfMouseInside) && what != "release") return 0;
    Trace.push_back(what);
    return 1;
  }
};

void Xdotool(const std::string& arguments) {
  ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

class ShellInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(x.Open());
    setenv("ORVEX_SCREEN", "sdl", 1);
    ASSERT_TRUE(GrSetMode(GR_width_height_color_graphics, 640, 480, GrColor(16777216)))
        << platform::screen::LastError();
    InitColors();
    MouseEventEnable(1, 1);
    MouseInit();
    Shell = new TShell();
    Shell->Insert(new TStdDesktop());
    TWindow* window = new TWindow(100, 100, 300, 200);
    window->Insert(new TLogZone(50, 50, 100, 100));   // screen (150, 150)-(249, 249)
    Desktop->Insert(window);
    ASSERT_TRUE(TurnUntil([&] { return (xWindow = x.FindWindow()) != 0; })) << "no ORVEX window";
    int width = 0, height = 0;
    x.Geometry(xWindow, left, top, width, height);
    Trace.clear();
  }
  void TearDown() override {
    delete Shell;
    DoneColors();
    GrSetMode(GR_80_25_text);
  }

  // Turns of the loop until done() or 5 seconds have passed.
  bool TurnUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end && !done()) {
      Shell->GetEvent(&Event);
      Shell->HandleEvent(&Event);
    }
    return done();
  }
  // Turns of the loop for a while: what is still on its way arrives.
  void TurnFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    TurnUntil([&] { return std::chrono::steady_clock::now() >= end; });
  }
  bool TraceReaches(size_t size) {
    return TurnUntil([&] { return Trace.size() >= size; });
  }
  void PointAt(int fx, int fy) {
    Xdotool("mousemove --sync " + std::to_string(left + fx) + " " + std::to_string(top + fy));
  }

  XServer x;
  unsigned long xWindow = 0;
  int left = 0, top = 0;
  TShell* Shell = nullptr;
  TEvent Event;
};

// The clicks come while the loop runs, as a user's do.
TEST_F(ShellInWindow, TwoQuickClicksAreADoubleClickAndTwoSlowOnesAreNot) {
  PointAt(200, 200);
  Xdotool("click --repeat 2 --delay 80 1 &");
  EXPECT_TRUE(TraceReaches(4));
  Xdotool("click --repeat 2 --delay 700 1 &");
  EXPECT_TRUE(TraceReaches(8));
  EXPECT_EQ(Trace, (std::vector<std::string>{"press", "release", "double", "release", "press", "release",
                                             "press", "release"}));
}

TEST_F(ShellInWindow, WheelButtonsReachTheZoneUnderThePointer) {
  PointAt(300, 300);   // outside the zone
  Xdotool("click 4");
  PointAt(200, 200);
  Xdotool("click 4 click 5 click 5 click 5");
  EXPECT_TRUE(TraceReaches(4));
  EXPECT_EQ(Trace, (std::vector<std::string>{"wheel 1", "wheel -1", "wheel -1", "wheel -1"}));
}

TEST_F(ShellInWindow, AHeldButtonComesUpWhenTheWindowLosesTheFocus) {
  x.Focus(xWindow);
  PointAt(200, 200);
  Xdotool("mousedown 1");
  EXPECT_TRUE(TraceReaches(1));
  x.Focus(0);
  EXPECT_TRUE(TraceReaches(2));
  Xdotool("mouseup 1");
  TurnFor(std::chrono::milliseconds(300));
  EXPECT_EQ(Trace, (std::vector<std::string>{"press", "release"})) << "the real release adds nothing";
}

// The window keeps the mouse while a button is held, so the release outside
// comes like any other, once.
TEST_F(ShellInWindow, AButtonReleasedOutsideTheWindowComesUp) {
  PointAt(200, 200);
  Xdotool("mousedown 1");
  EXPECT_TRUE(TraceReaches(1));
  Xdotool("mousemove --sync 1000 760 mouseup 1");
  EXPECT_TRUE(TraceReaches(2));
  Xdotool("mousemove --sync 10 10");
  TurnFor(std::chrono::milliseconds(300));
  EXPECT_EQ(Trace, (std::vector<std::string>{"press", "release"}));
}

}  // namespace
