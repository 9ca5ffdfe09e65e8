// The toolkit brought up the way an application does it, on a 640 x 480
// headless screen under the test clock: debug log, errors and the object
// mechanism in a private OrvexPath, graphics with the system font, the gadget
// classes registered; then a shell with a standard desktop, painted once, and
// a log that takes the commands nobody else takes. Input is scripted; pixels
// are read back from the frame. A failing test leaves a PNG of the shown
// frame in the working directory.
#ifndef ORVEX_TESTS_DECORATIONS_GADGET_FIXTURE_H
#define ORVEX_TESTS_DECORATIONS_GADGET_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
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
#include "mecanism/disk.h"
#include "mecanism/mecanism.h"
#include "mecanism/setup.h"
#include "platform/clock/clock.h"
#include "platform/console/console.h"
#include "platform/gr/gr.h"
#include "platform/screen/headless.h"
#include "scratch.h"

class GadgetFixture : public ::testing::Test {
 protected:
  // Colour count of the mode (as the configuration record gives it).
  explicit GadgetFixture(int colors = 32000) : Colors(colors) {}

  void SetUp() override {
    platform::clock::UseTestClock(0);
    platform::screen::UseHeadless();
    platform::console::UseCapture();
    SavedOrvexPath = OrvexPath;
    Path = Scratch.Path();
    OrvexPath = Path.data();
    Environment.Set("ORVEXDEBUG", Scratch.File("DEBUG.TXT"));
    InitDebug(1);
    InitError();
    InitMecanism();
    ::SetUp.ScreenX = 640;
    ::SetUp.ScreenY = 480;
    ::SetUp.ScreenColors = Colors;
    InitGraphics();
    InitGadgets();
    InitLateGadgets();
    Screen = platform::screen::Headless();
    ASSERT_NE(Screen, nullptr);
    Shell = new TShell();
    Shell->Insert(new TStdDesktop());
    Log = new TCommandLog();
    Shell->InsertBefore(Log);   // offered every event last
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

  // One turn of the loop: the next event, dealt to the tree.
  void Turn() {
    Shell->GetEvent(&Event);
    Shell->HandleEvent(&Event);
  }
  // Queues screen-script input, then turns until an idle tick with no input
  // left, neither in the script nor in the graphics layer's queue (an idle
  // wait may have moved it there), which paints what the input changed.
  void Run(const char* script) {
    Play(script);
    int turns = 0;
    do Turn();
    while ((Event.What != EvIdle || Screen->InputPending() || MousePendingEvent()) &&
           ++turns < 500);
  }
  void Play(const char* script) {
    std::string error;
    ASSERT_TRUE(Screen->Play(script, error)) << error;
  }

  // Commands that came down the tree unconsumed, with their pointer argument
  // and the time they arrived.
  struct TLogged {
    int32_t Command;
    void* InfoPtr;
    long Time;
  };
  class TCommandLog : public TObject {
   public:
    int HandleCommand(int32_t command, char, short, int32_t, void* infoPtr) override {
      if (command == CmRepeat || command == CmSelected || command == CmUnselected) return 0;
      Commands.push_back({command, infoPtr, GetTime()});
      return 1;
    }
    std::vector<TLogged> Commands;
  };
  std::vector<TLogged>& Commands() { return Log->Commands; }

  static GrColor Pixel(int x, int y) { return GrPixel(x, y); }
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
  // Screen rectangle of a zone.
  static TRect OnScreen(TZone* zone) {
    TPoint corner;
    zone->MakeGlobal(zone->Where.P1(), corner);
    return TRect(corner, TPoint(corner._X + zone->Where.L() - 1, corner._Y + zone->Where.H() - 1));
  }
  static bool NothingPending() { return Desktop->ToDrawZones->Son() == nullptr; }

  // Writes object to an object file and reads it back; null with Error set
  // when the file is refused.
  TAtom* WrittenAndRead(TAtom* object) {
    const std::string file = Scratch.File("OBJECT.BIN");
    {
      TDisk out(file.c_str(), DiskWrite);
      WriteObject(&out, object);
    }
    Bytes = testing_support::FileBytes(file);
    TDisk in(file.c_str(), DiskRead);
    return ReadObject(&in);
  }

  void SaveCapture(const std::string& path = "") const {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string file =
        path.empty() ? std::string(test->test_suite_name()) + "." + test->name() + ".png" : path;
    std::string error;
    MouseWaitEvent(0);   // shows the frame as it is now
    if (Screen->Capture(file, error))
      std::printf("frame saved in %s\n", file.c_str());
    else
      std::printf("no frame saved: %s\n", error.c_str());
  }

  const int Colors;
  testing_support::ScratchDirectory Scratch;
  testing_support::Environment Environment;
  std::string Path;
  char* SavedOrvexPath = nullptr;
  platform::screen::HeadlessScreen* Screen = nullptr;
  TShell* Shell = nullptr;
  TCommandLog* Log = nullptr;
  TEvent Event;
  std::string Bytes;   // the object file of the last WrittenAndRead
};

#endif
