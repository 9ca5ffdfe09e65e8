// The event loop at rest: CPU time of the idle loop against the literal
// polling loop (no wait, an idle tick per turn), both on the same tree over
// the same stretch of real time, and how late the alarm fires meanwhile.
// Prints the figures and their ratio; exits with 1 when the idle loop uses
// more than 2% of one core or an alarm is more than 2 hundredths late.
#include <time.h>

#include <algorithm>
#include <cstdio>

#include "common/basic.h"
#include "gadgets/stddesk.h"
#include "graphics/colors.h"
#include "graphics/shell.h"
#include "graphics/zone.h"
#include "platform/clock/clock.h"
#include "platform/gr/gr.h"
#include "platform/screen/screen.h"

namespace {

constexpr long PhaseHundredths = 300;
constexpr int32_t CmTick = 9000;      // re-armed alarm
constexpr long TickDelay = 37;        // hundredths; prime, so ticks fall anywhere
constexpr double MaxIdleShare = 0.02;
constexpr long MaxLateHundredths = 2;

double CpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Re-arms the alarm at every tick and notes how late each one came; ends the
// loop once the phase is over.
class TAlarmWatch : public TObject {
 public:
  int HandleCommand(int32_t command, char, short, int32_t, void*) override {
    if (command != CmTick) return 0;
    const long dueMs = (AlarmTime + AlarmDelay + 1) * 10;
    Latest = std::max(Latest, platform::clock::Milliseconds() - dueMs);
    ++Fired;
    if (GetTime() >= EndTime)
      ExitCode = 1;
    else
      SetAlarm(CmTick, TickDelay, nullptr);
    return 1;
  }
  long EndTime = 0;
  long Latest = 0;   // milliseconds
  int Fired = 0;
};

// CPU share of one core while the shell's own loop runs for the phase.
double IdleLoopShare(TShell& shell, TAlarmWatch& watch) {
  const double cpu = CpuSeconds();
  const long start = platform::clock::Milliseconds();
  watch.EndTime = GetTime() + PhaseHundredths;
  SetAlarm(CmTick, TickDelay, nullptr);
  shell.EventsLoop(&watch);
  return (CpuSeconds() - cpu) / (double(platform::clock::Milliseconds() - start) / 1000.0);
}

// The same sources polled without pause, an idle tick in every empty turn.
double PollingLoopShare(TShell& shell) {
  const double cpu = CpuSeconds();
  const long start = platform::clock::Milliseconds();
  const long end = GetTime() + PhaseHundredths;
  TEvent e;
  while (GetTime() < end) {
    e.What = EvNothing;
    shell.GetKeyMouseEvent(&e);
    if (e.What == EvNothing) shell.GetTimeEvent(&e);
    if (e.What == EvNothing) e.What = EvIdle;
    shell.HandleEvent(&e);
  }
  return (CpuSeconds() - cpu) / (double(platform::clock::Milliseconds() - start) / 1000.0);
}

}  // namespace

int main() {
  platform::screen::UseHeadless();
  if (!GrSetMode(GR_width_height_color_graphics, 640, 480, GrColor(16777216))) {
    std::fprintf(stderr, "no headless screen\n");
    return 2;
  }
  InitColors();
  NoClip = TRect(0, 0, GrMaxX(), GrMaxY());
  MouseInit();

  TShell shell;
  shell.Insert(new TStdDesktop());
  TAlarmWatch* watch = new TAlarmWatch();
  shell.Insert(watch);

  const double idle = IdleLoopShare(shell, *watch);
  const double polling = PollingLoopShare(shell);
  const double late = double(watch->Latest) / 10.0;

  std::printf("phase of %.1f s real time each\n", PhaseHundredths / 100.0);
  std::printf("literal polling loop: %6.2f%% of one core (reference)\n", polling * 100.0);
  std::printf("idle loop:            %6.2f%% of one core\n", idle * 100.0);
  std::printf("ratio idle/polling:   %.4f\n", polling > 0 ? idle / polling : 0.0);
  std::printf("alarms fired: %d, latest %.1f hundredths after due (target %ld)\n", watch->Fired,
              late, MaxLateHundredths);
  const bool ok = idle <= MaxIdleShare && watch->Latest <= MaxLateHundredths * 10;
  std::printf("%s\n", ok ? "within target" : "OVER TARGET");

  DoneColors();
  GrSetMode(GR_80_25_text);
  return ok ? 0 : 1;
}
