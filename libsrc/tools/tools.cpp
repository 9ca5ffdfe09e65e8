// Start and end of the tool services.
#include "tools/tools.h"

#include "common/debug.h"
#include "mecanism/atom.h"
#include "tools/phases.h"
#include "tools/wintools.h"

void InitTools() {
  InitWinTools();
  InitPhases();
  RegisterObject(new TToolWindow(), &REGTTOOLWINDOW);
  RegisterObject(new TPhaseWindow(), &REGTPHASEWINDOW);
  Debug("  TOOLS...     Initialized\n");
}

void DoneTools() { DonePhases(); }
