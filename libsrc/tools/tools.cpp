// Start and end of the tool services.
#include "tools/tools.h"

#include "common/debug.h"
#include "graphics/zone.h"
#include "tools/phases.h"
#include "tools/wintools.h"

// Resets the cascade position and phase stack before registering the two window classes, because
// constructing their instances already moves that position.
void InitTools() {
  InitWinTools();
  InitPhases();
  RegisterZoneClass(new TToolWindow(), &REGTTOOLWINDOW);
  RegisterZoneClass(new TPhaseWindow(), &REGTPHASEWINDOW);
  Debug("  TOOLS...     Initialized\n");
}

void DoneTools() { DonePhases(); }
