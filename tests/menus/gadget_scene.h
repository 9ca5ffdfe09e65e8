// The toolkit brought up as an application does it, on a 640 x 480
// true-colour headless screen under the test clock: debug log, errors, object
// mechanism (with REGISTER.LOG) and configuration in a private OrvexPath,
// graphics with the system font, the gadget classes, then a shell with a
// standard desktop, painted once. Input is scripted; pixels are read back
// from the frame. A failing test leaves a PNG of the shown frame in the
// working directory.
#ifndef ORVEX_TESTS_MENUS_GADGET_SCENE_H
#define ORVEX_TESTS_MENUS_GADGET_SCENE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/basic.h"
#include "common/debug.h"
#include "common/error.h"
#include "gadgets/gadgets.h"
#include "gadgets/stddesk.h"
#include "graphics/colors.h"
#include "graphics/desktop.h"
#include "graphics/graphics.h"
#include "graphics/scrzone.h"
#include "graphics/shell.h"
#include "graphics/window.h"
#include "mecanism/mecanism.h"
#include "mecanism/setup.h"
#include "platform/clock/clock.h"
#include "platform/console/console.h"
#include "platform/gr/gr.h"
#include "platform/screen/headless.h"
#include "platform/screen/screen.h"
#include "scratch.h"

class GadgetScene : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::UseTestClock(0);
    platform::screen::UseHeadless();
    platform::console::UseCapture();
    Path = Scratch.Path();
    SavedOrvexPath = OrvexPath;
    OrvexPath = Path.data();
    Environment.Set("ORVEXDEBUG", Scratch.File("DEBUG.TXT"));
    InitDebug(1);
    InitError();
    InitMecanism();
    ::SetUp.ScreenX = 640;
    ::SetUp.ScreenY = 480;
    ::SetUp.ScreenColors = 32000;
    InitGraphics();
    DesktopBeforeGadgets = Desktop;
    InitGadgets();
    DesktopAfterGadgets = Desktop;
    Screen = platform::screen::Headless();
    ASSERT_NE(Screen, nullptr);
    Shell = new TShell();
    Shell->Insert(new TStdDesktop());
    CommandLog = new TCommandLog();
    Shell->Insert(CommandLog);
    Paint();
  }

  void TearDown() override {
    if (HasFailure()) SaveCapture();
    delete Shell;
    DoneGadgets();
    DoneGraphics();
    DoneMecanism();
    DoneDebug();
    Error = 0;
    OrvexPath = SavedOrvexPath;
    platform::clock::UseRealClock();
  }

  static void Paint() { Desktop->ShowDrawingNow(); }
  static bool NothingPending() { return Desktop->ToDrawZones->Son() == nullptr; }

  // One turn of the loop: the next event, dealt to the tree.
  void Turn() {
    Shell->GetEvent(&Event);
    Shell->HandleEvent(&Event);
  }
  // Queues screen-script input, then turns until an idle tick with no input
  // left, which paints what the input changed.
  void Run(const char* script) {
    Play(script);
    int turns = 0;
    do Turn();
    while ((Event.What != EvIdle || Screen->InputPending()) && ++turns < 200);
  }
  void Play(const char* script) {
    std::string error;
    ASSERT_TRUE(Screen->Play(script, error)) << error;
  }

  // Takes every command that comes down from the shell, in order.
  class TCommandLog : public TObject {
   public:
    int HandleCommand(int32_t command, char, short, int32_t, void*) override {
      Commands.push_back(command);
      return 1;
    }
    std::vector<int> Commands;
  };
  std::vector<int>& Commands() { return CommandLog->Commands; }

  // Pixels of the frame, and the colour values they are compared with.
  static GrColor Pixel(int x, int y) { return GrPixel(x, y); }
  static GrColor SysColorValue(int number) { return NoSysColor[number]; }
  static GrColor GroupColor(int group, int entry) {
    return NoSysColor[int(SysColorGroup[group][entry])];
  }
  // Pixels of colour c in the screen rectangle (x1, y1)-(x2, y2).
  static int Count(int x1, int y1, int x2, int y2, GrColor c) {
    int n = 0;
    for (int y = y1; y <= y2; y++)
      for (int x = x1; x <= x2; x++) n += Pixel(x, y) == c;
    return n;
  }
  // Leftmost and rightmost columns holding colour c in that rectangle; -1 when none.
  static std::pair<int, int> Columns(int x1, int y1, int x2, int y2, GrColor c) {
    std::pair<int, int> columns{-1, -1};
    for (int x = x1; x <= x2; x++)
      if (Count(x, y1, x, y2, c) > 0) {
        if (columns.first < 0) columns.first = x;
        columns.second = x;
      }
    return columns;
  }

  // Screen rectangle of a zone.
  static TRect OnScreen(TZone* zone) {
    TPoint corner;
    zone->MakeGlobal(zone->Where.P1(), corner);
    return TRect(corner._X, corner._Y, corner._X + zone->Where.L() - 1,
                 corner._Y + zone->Where.H() - 1);
  }
  // Number of times atom is a son of the desktop.
  static int OnDesktop(TAtom* atom) {
    int n = 0;
    for (TAtom* son = Desktop->Son(); son; son = son->Next()) n += son == atom;
    return n;
  }

  void SaveCapture() const {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string file = std::string(test->test_suite_name()) + "." + test->name() + ".png";
    std::string error;
    MouseWaitEvent(0);   // shows the frame as it is now
    if (Screen->Capture(file, error))
      std::printf("frame saved in %s\n", file.c_str());
    else
      std::printf("no frame saved: %s\n", error.c_str());
  }

  testing_support::ScratchDirectory Scratch;
  testing_support::Environment Environment;
  std::string Path;
  char* SavedOrvexPath = nullptr;
  TDesktop* DesktopBeforeGadgets = nullptr;
  TDesktop* DesktopAfterGadgets = nullptr;
  platform::screen::HeadlessScreen* Screen = nullptr;
  TShell* Shell = nullptr;
  TCommandLog* CommandLog = nullptr;
  TEvent Event;
};

#endif
