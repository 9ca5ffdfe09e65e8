// TApp: the start-up and shut-down sequences of the toolkit, and the menu hot
// keys.
#include "app.h"

#include "common/basic.h"
#include "common/debug.h"
#include "common/error.h"
#include "drawings/drawings.h"
#include "gadgets/gadgets.h"
#include "gadgets/menus.h"
#include "gadgets/stddesk.h"
#include "graphics/graphics.h"
#include "mecanism/mecanism.h"
#include "platform/console/console.h"
#include "toolbox/sound/sblaster.h"
#include "tools/tools.h"

namespace console = platform::console;

namespace {

// The pause between the text-mode reports and the graphics mode; the key is
// discarded. At the end of the input the start goes on at once.
void WaitForKeyPress() {
  console::StdOut("\nPress a key...\n");
  console::ReadKey();
}

}  // namespace

TApp::TApp(const char* programPath) {
  InitDebug(1);
  Debug("Initialisation...\n");
  InitError();
  InitBasic(programPath);
  InitMecanism();
  InitSBlaster();
  WaitForKeyPress();
  InitGraphics();
  InitDrawings();
  InitGadgets();
  InitTools();
  InitLateGadgets();
  Insert(new TStdDesktop());
}

// The tree goes with the TShell part, after the text mode is back.
TApp::~TApp() {
  DoneTools();
  DoneGadgets();
  DoneDrawings();
  DoneGraphics();
  DoneSBlaster();
  DoneMecanism();
  DoneBasic();
  DoneError();
  DoneDebug();
}

int TApp::KeyDown(int scanCode) {
  if (!MainMenu) return 0;
  return ProcessMenuHotKey(scanCode, MainMenu);
}

int TApp::ProcessMenuHotKey(int scanCode, TMenu* menu) {
  for (TMenuChoice* choice = menu->FirstChoice(); choice; choice = choice->NextChoice()) {
    if (choice->SubMenu) {
      if (ProcessMenuHotKey(scanCode, choice->SubMenu)) return 1;
    } else if (choice->GlobalScanCode != 0 && choice->GlobalScanCode == scanCode) {
      SetCommand(choice->Command);
      return 1;
    }
  }
  return 0;
}
