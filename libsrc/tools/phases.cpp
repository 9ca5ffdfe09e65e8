// TPhaseWindow and the stack of open phases.
#include "tools/phases.h"

#include "gadgets/gauge.h"
#include "gadgets/stattext.h"
#include "graphics/desktop.h"

// Shows progress windows for nested phases of work. PhaseWindows is a stack with NbPhaseWindows as
// its depth: BeginPhase pushes a window, AvancePhase moves the gauge of the top one, and EndPhase
// pops and deletes it. Each redraws the desktop at once, so progress shows while the work is still
// running.
short REGTPHASEWINDOW = 0;
const char* IDENTTPHASEWINDOW = "TPhaseWindow";

TPhaseWindow* PhaseWindows[MaxPhaseWindows];
int NbPhaseWindows = 0;

namespace {
constexpr const char* PhaseTitle = "Execution...";
}  // namespace

TPhaseWindow::TPhaseWindow() : TToolWindow(200, 70, PhaseTitle) { Init(nullptr); }

TPhaseWindow::TPhaseWindow(const char* text) : TToolWindow(200, 90, PhaseTitle) { Init(text); }

TPhaseWindow::~TPhaseWindow() {
  if (Destroyed == FALSE) Done();
}

void TPhaseWindow::Init(const char* text) {
  Register = REGTPHASEWINDOW;
  Ident = IDENTTPHASEWINDOW;
  Insert(new TStaticText(10, 30, 180, 15, text));
  Gauge = new TGauge(10, 60, 180, 20);
  Insert(Gauge);
}

void InitPhases() { NbPhaseWindows = 0; }

void DonePhases() {}

void BeginPhase(const char* text) {
  if (NbPhaseWindows == MaxPhaseWindows || !Desktop) return;
  TPhaseWindow* window = new TPhaseWindow(text);
  PhaseWindows[NbPhaseWindows] = window;
  Desktop->Insert(window);
  Desktop->ShowDrawingNow();
  ++NbPhaseWindows;
}

void AvancePhase(int value) {
  if (NbPhaseWindows == 0) return;
  // The depth is the next free slot, so the top window is one below it: with two phases open,
  // index 1.
  PhaseWindows[NbPhaseWindows - 1]->Gauge->SetValue(value);
  Desktop->ShowDrawingNow();
}

void EndPhase() {
  if (NbPhaseWindows == 0) return;
  --NbPhaseWindows;
  delete PhaseWindows[NbPhaseWindows];
  // The slot is cleared so that no pointer to the deleted window stays behind.
  PhaseWindows[NbPhaseWindows] = nullptr;
  Desktop->ShowDrawingNow();
}
