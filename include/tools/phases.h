// Progress phases: a long operation that does not return to the event loop
// shows its progress in a tool window titled "Execution..." holding a
// description and a gauge. Phases nest like brackets: BeginPhase opens a
// window in front of the current one, AvancePhase drives the innermost one,
// EndPhase closes it. Every call paints the screen at once, since the event
// loop does not run meanwhile.
#ifndef ORVEX_TOOLS_PHASES_H
#define ORVEX_TOOLS_PHASES_H

#include "tools/wintools.h"

class TGauge;

constexpr int MaxPhaseWindows = 20;

class TPhaseWindow : public TToolWindow {
 public:
  TGauge* Gauge;   // a son of the window, deleted with it

  // 200 x 70, with an empty text (the register's prototype).
  TPhaseWindow();
  // 200 x 90 with text (may be null) above the gauge.
  explicit TPhaseWindow(const char* text);
  ~TPhaseWindow() override;
  // Records the register entry and the class name; inserts the static text
  // and the gauge.
  void Init(const char* text);
};

extern short REGTPHASEWINDOW;
extern const char* IDENTTPHASEWINDOW;

// Open phase windows, innermost last. A window is owned by the desktop it
// was inserted into; EndPhase deletes it.
extern TPhaseWindow* PhaseWindows[MaxPhaseWindows];
extern int NbPhaseWindows;

void InitPhases();
void DonePhases();

// Opens a phase window with text (may be null) in front of the desktop's
// windows and paints it. Refused when MaxPhaseWindows are open already or
// there is no desktop.
void BeginPhase(const char* text);
// Sets the innermost phase's gauge to value (0 to 100; others are ignored by
// the gauge) and paints it. Ignored when no phase is open.
void AvancePhase(int value);
// Closes the innermost phase and paints what it uncovered. Ignored when no
// phase is open.
void EndPhase();

#endif
