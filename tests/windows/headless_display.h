// A 640 x 480 true-colour headless screen on the test clock, with the system
// colours and the mouse queue: what the display classes need to draw and to
// receive input, without the rest of the start-up. Pixels are read back from
// the frame; a failing test leaves a PNG of the shown frame in the working
// directory.
#ifndef ORVEX_TESTS_WINDOWS_HEADLESS_DISPLAY_H
#define ORVEX_TESTS_WINDOWS_HEADLESS_DISPLAY_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gadgets/stddesk.h"
#include "graphics/colors.h"
#include "graphics/desktop.h"
#include "graphics/shell.h"
#include "graphics/window.h"
#include "graphics/zone.h"
#include "platform/clock/clock.h"
#include "platform/gr/gr.h"
#include "platform/screen/headless.h"
#include "platform/screen/screen.h"

class HeadlessDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::UseTestClock(0);
    platform::screen::UseHeadless();
    Screen = platform::screen::Headless();
    ASSERT_NE(Screen, nullptr);
    ASSERT_TRUE(GrSetMode(GR_width_height_color_graphics, 640, 480, GrColor(16777216)));
    InitColors();
    NoClip = TRect(0, 0, GrMaxX(), GrMaxY());
    MouseEventEnable(1, 1);
    MouseInit();
  }

  void TearDown() override {
    if (HasFailure()) SaveCapture();
    DoneColors();
    GrSetMode(GR_80_25_text);
    platform::clock::UseRealClock();
  }

  // The frame's colour at (x, y), whatever the clip box.
  static GrColor Pixel(int x, int y) { return GrPixel(x, y); }
  static GrColor SysColorValue(int number) { return NoSysColor[number]; }
  // Fills the whole frame with a colour no system colour has.
  static void FillWithSentinel() {
    GrResetClipBox();
    GrFilledBox(0, 0, GrMaxX(), GrMaxY(), Sentinel);
  }
  static constexpr GrColor Sentinel = 0x123456;

  // Queues screen-script input (move, click, key, wait...).
  void Play(const char* script) {
    std::string error;
    ASSERT_TRUE(Screen->Play(script, error)) << error;
  }

  void SaveCapture() const {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = std::string(test->test_suite_name()) + "." + test->name() + ".png";
    std::string error;
    MouseWaitEvent(0);   // shows the frame as it is now
    if (Screen->Capture(path, error))
      std::printf("frame saved in %s\n", path.c_str());
    else
      std::printf("no frame saved: %s\n", error.c_str());
  }

  platform::screen::HeadlessScreen* Screen = nullptr;
};

// A window painted in one colour number. Like most gadgets it paints its
// whole rectangle and leaves the rest to the clip box.
class TSolidWindow : public TWindow {
 public:
  TSolidWindow(int x, int y, int width, int height, int color)
      : TWindow(x, y, width, height), Color(color) {}
  void Draw(TRect&) override {
    SetSysColor(Color);
    Bar(0, 0, Where.L() - 1, Where.H() - 1);
  }
  int Color;
};

// The running tree of an application: a shell with a standard desktop,
// painted once so that nothing is pending.
class DeskScene : public HeadlessDisplay {
 protected:
  void SetUp() override {
    HeadlessDisplay::SetUp();
    Shell = new TShell();
    Shell->Insert(new TStdDesktop());
    Paint();
  }
  void TearDown() override {
    delete Shell;
    HeadlessDisplay::TearDown();
  }
  static void Paint() { Desktop->ShowDrawingNow(); }
  // Inserts a solid window in front of the others.
  static TSolidWindow* Open(int x, int y, int width, int height, int color) {
    TSolidWindow* window = new TSolidWindow(x, y, width, height, color);
    Desktop->Insert(window);
    return window;
  }
  // One turn of the loop: the next event, dealt to the tree.
  void Turn() {
    Shell->GetEvent(&Event);
    Shell->HandleEvent(&Event);
  }
  TShell* Shell = nullptr;
  TEvent Event;
};

#endif
