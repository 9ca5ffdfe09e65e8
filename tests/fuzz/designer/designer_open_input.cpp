#include "designer_open_input.h"

#include <algorithm>
#include <string>

#include "common/basic.h"
#include "common/debug.h"
#include "common/error.h"
#include "editor.h"
#include "formfile.h"
#include "gadgets/gadgets.h"
#include "gadgets/stddesk.h"
#include "graphics/desktop.h"
#include "graphics/graphics.h"
#include "graphics/shell.h"
#include "graphics/window.h"
#include "mecanism/mecanism.h"
#include "mecanism/setup.h"
#include "platform/clock/clock.h"
#include "platform/console/console.h"
#include "platform/screen/headless.h"
#include "tools/tools.h"
#include "support/scratch.h"

namespace {

// The toolkit as the designer runs it, on a 640 x 480 headless screen, for
// the whole run.
TShell* StartToolkit() {
  static testing_support::ScratchDirectory directory;
  static std::string path = directory.Path();
  platform::clock::UseTestClock(0);
  platform::screen::UseHeadless();
  platform::console::UseCapture();
  OrvexPath = path.data();
  setenv("ORVEXDEBUG", directory.File("DEBUG.TXT").c_str(), 1);
  InitDebug(1);
  InitError();
  InitMecanism();
  SetUp.ScreenX = 640;
  SetUp.ScreenY = 480;
  SetUp.ScreenColors = 256;
  InitGraphics();
  InitGadgets();
  InitTools();
  InitLateGadgets();
  auto* shell = new TShell();
  shell->Insert(new TStdDesktop());
  Error = 0;
  return shell;
}

}  // namespace

namespace {

void Replay(const uint8_t* data, size_t size, TDesignerOpenReplay& replay) {
  TFormEditor editor;
  replay.Opened = editor.OpenBytes(TBytes(data, data + size), "fuzzed", replay.Error);
  if (Error) replay.Fault = "Error " + std::to_string(Error) + " left set";
  if (!replay.Opened) {
    if (replay.Error.empty()) replay.Fault = "refused without a reason";
    if (!editor.Form() || !editor.FileName().empty() || editor.Modified())
      replay.Fault = "a refused file did not leave a new untitled form";
    return;
  }
  Desktop->ShowDrawingNow();
  // A few steps of Tab round the gadgets (each one invalidates two areas,
  // which a form of thousands would pile up).
  const size_t steps = std::min<size_t>(editor.Gadgets().size() + 1, 8);
  for (size_t i = 0; i < steps; i++) editor.SelectNext();
  editor.Nudge(1, 1);
  editor.Undo();
  Desktop->ShowDrawingNow();
  const TBytes saved = editor.Bytes();
  std::string error;
  TFormEditor again;
  if (!again.OpenBytes(saved, "again", error))
    replay.Fault = "what the designer saved does not read back: " + error;
  else if (again.Bytes() != saved)
    replay.Fault = "saving the form read back gives other bytes";
}

}  // namespace

// The areas the forms uncovered are painted after each input, as the idle
// tick of a running program would, so that none pile up from one to the next.
TDesignerOpenReplay ReplayDesignerOpen(const uint8_t* data, size_t size) {
  static TShell* shell = StartToolkit();
  (void)shell;
  Error = 0;
  TDesignerOpenReplay replay = {false, "", ""};
  Replay(data, size, replay);
  Desktop->ShowDrawingNow();
  Error = 0;
  return replay;
}
