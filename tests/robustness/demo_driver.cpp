// The demonstration's run: its start, its commands, the phase test kept out.
#include "demo_driver.h"

#include "gadgets/menus.h"
#include "monapp.h"

namespace robustness {

namespace {

// Disabled, so that neither a click nor its local key runs the phase test.
void DisablePhaseTest() {
  for (TMenuChoice* choice = MainMenu->FirstChoice(); choice; choice = choice->NextChoice())
    if (choice->Command == CmTestPhases) choice->SetStatus(SfDisabled);
}

TApp* StartDemo() {
  TMonApp* app = new TMonApp("orvexdemo");
  DisablePhaseTest();
  return app;
}

// Every number the tree knows, the toolkit's own included; the phase test's
// is left out.
const std::vector<int> KnownCommands = {CmOpenText,  CmOpenImage, CmOpenSound,  CmEdition,
                                        CmNew,       CmSave,      CmSaveAs,     CmQuit,
                                        CmCount,     CmGaugeStep, CmOk,         CmCancel,
                                        CmRedrawAll, CmSelected,  CmUnselected, CmRepeat};

}  // namespace

TDemoRun::TDemoRun() : TTreeRun(StartDemo, KnownCommands, CmTestPhases) {}

}  // namespace robustness
