// Sections: the running application; the state reading must not change;
// showing and playing with the object; the seeds.
#include "objects_input.h"

#include <algorithm>
#include <cstdio>

#include "app.h"
#include "common/error.h"
#include "fuzz/byte_choices.h"
#include "mecanism/memdisk.h"
#include "gadgets/box.h"
#include "gadgets/button.h"
#include "gadgets/dialog.h"
#include "gadgets/gauge.h"
#include "gadgets/inputline.h"
#include "gadgets/listbox.h"
#include "gadgets/menus.h"
#include "gadgets/scrollbar.h"
#include "gadgets/stattext.h"
#include "gadgets/stdwin.h"
#include "graphics/desktop.h"
#include "graphics/window.h"
#include "mecanism/atom.h"
#include "mecanism/disk.h"
#include "support/scratch.h"
#include "tree_driver.h"

namespace {

constexpr int MaxActions = 64;        // actions decided by the bytes after the record
constexpr int MaxClickedZones = 32;   // zones of the object clicked one after the other

// ---- The running application -------------------------------------------------

// The toolkit's application with a main menu, so that a file can be shown not
// to replace it; started once for the whole run.
TApp* StartApplication() {
  TApp* app = new TApp("orvexfuzz");
  TMenu* menu = new TMenu("Menu", OfMainMenu);
  menu->Insert(new TMenuChoice("&Redraw", 0x3C00, CmRedrawAll, 0, 0));   // F2
  menu->Insert(new TMenuChoice());
  menu->Insert(new TMenuChoice("&Nothing", 0x2D00, 0, SfDisabled, 0));   // Alt+X
  menu->InitChoices();
  Desktop->Insert(menu);
  return app;
}

robustness::TTreeRun& Run() {
  static robustness::TTreeRun run(
      StartApplication, {CmOk, CmCancel, CmRedrawAll, CmSelected, CmUnselected, CmRepeat});
  return run;
}

// ---- The state reading must not change ------------------------------------------

struct TState {
  TDesktop* desktop = Desktop;
  TMenu* mainMenu = MainMenu;
  TZone* active = MouseActiveZone;
  std::vector<TAtom*> windows = Windows();

  static std::vector<TAtom*> Windows() {
    std::vector<TAtom*> windows;
    if (Desktop)
      for (TAtom* son = Desktop->Son(); son; son = son->Next()) windows.push_back(son);
    return windows;
  }
  // What differs from now, "" when nothing; the zone under the pointer only
  // when asked (it follows the pointer once the object is shown).
  std::string Changed(bool withActive) const {
    if (Desktop != desktop) return "the desktop was replaced";
    if (MainMenu != mainMenu) return "the main menu was replaced";
    if (Windows() != windows) return "the desktop's windows changed";
    if (withActive && MouseActiveZone != active) return "the zone under the pointer changed";
    return "";
  }
};

// ---- Showing and playing with the object -----------------------------------------

// The window that shows object on the desktop: object itself when it is a
// window, else a host window holding it; null for an atom no window holds.
TWindow* Show(TAtom* object) {
  if (TWindow* window = dynamic_cast<TWindow*>(object)) {
    Desktop->Insert(window);
    return window;
  }
  if (!dynamic_cast<TObject*>(object)) return nullptr;
  TStdWindow* host = new TStdWindow(60, 40, 480, 360, "Host", TRUE);
  host->Insert(object);
  Desktop->Insert(host);
  return host;
}

void CollectZones(TZone* zone, std::vector<TZone*>& zones) {
  if (zones.size() >= size_t(MaxClickedZones)) return;
  zones.push_back(zone);
  for (TAtom* son = zone->Son(); son; son = son->Next())
    if (TZone* inner = dynamic_cast<TZone*>(son)) CollectZones(inner, zones);
}

std::string Move(int x, int y) {
  x = std::clamp(x, 0, NoClip.L() - 1);
  y = std::clamp(y, 0, NoClip.H() - 1);
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::string Drag(int x, int y, int dx, int dy) {
  return Move(x, y) + "press left\n" + Move(x + dx / 2, y + dy / 2) + Move(x + dx, y + dy) +
         "release left\n";
}

// A click in the middle of each zone, a right click and a double click on
// the window, drags of its title bar and of its bottom right corner, keys.
std::string Gestures(TWindow* window) {
  std::vector<TZone*> zones;
  CollectZones(window, zones);
  std::string script;
  for (TZone* zone : zones) {
    TPoint corner;
    zone->MakeGlobal(zone->Where.P1(), corner);
    script += Move(corner._X + zone->Where.L() / 2, corner._Y + zone->Where.H() / 2) + "click left\n";
  }
  const TRect& w = window->Where;
  script += Move(w._P1._X + w.L() / 2, w._P1._Y + w.H() / 2) + "click right\nclick left\nclick left\n";
  script += Drag(w._P1._X + 30, w._P1._Y + 10, 40, 30);
  script += Drag(w._P2._X + 38, w._P2._Y + 28, 30, 20);   // where the corner went with the window
  script += "key Tab\nkey Shift+Tab\nkey Space\nkey Up\nkey Down\nkey Left\nkey Right\nkey Home\n"
            "key End\nkey Del\nkey Backspace\ntype Ab&1\nkey Alt+g\nkey F2\nkey Enter\nkey Esc\n";
  return script;
}

// Plays with the shown window; returns the fault, "" when none.
std::string PlayWith(TWindow* shown, const uint8_t* rest, size_t restSize, int& actions) {
  robustness::TTreeRun& run = Run();
  const std::string hang = "the loop did not come back to an idle tick";
  if (!run.PlayScript(Gestures(shown))) return hang + " after the gestures";
  if (std::string fault = run.CheckTree(false, shown); !fault.empty()) return fault;
  TByteChoices choices(rest, restSize);
  for (actions = 0; actions < MaxActions && choices.More(); actions++) {
    bool settled = true;
    run.PlayAction(choices, settled, shown);
    if (!settled) return hang + " after action " + std::to_string(actions);
  }
  if (!run.Post(CmRedrawAll)) return hang + " while redrawing";
  return run.CheckTree(true, shown);
}

}  // namespace

TObjectFileReplay ReplayObjectFile(const uint8_t* data, size_t size) {
  robustness::TTreeRun& run = Run();
  TObjectFileReplay replay = {false, 0, 0, ""};
  const TState before;
  Error = 0;
  TAtom* object = nullptr;
  size_t used = 0;
  {
    TMemoryDisk disk(data, size);
    object = ReadObject(&disk);
    replay.Error = Error;
    used = disk.Used();
    Error = 0;   // so that the disk closes its file
  }
  Error = 0;
  replay.Read = object != nullptr;
  replay.Fault = before.Changed(true);
  if (replay.Fault.empty() && object && replay.Error != 0) replay.Fault = "an object read with Error set";
  if (replay.Fault.empty() && !object && replay.Error == 0) replay.Fault = "no object and no error";
  if (!object || !replay.Fault.empty()) {
    delete object;
    return replay;
  }

  TWindow* shown = Show(object);
  if (!shown) {
    delete object;
    return replay;
  }
  replay.Fault = PlayWith(shown, data + used, size - used, replay.Actions);
  delete shown;
  Error = 0;
  if (!replay.Fault.empty()) return replay;
  if (!run.Post(CmRedrawAll)) replay.Fault = "the loop did not come back to an idle tick once freed";
  if (replay.Fault.empty()) replay.Fault = before.Changed(false);
  if (replay.Fault.empty()) replay.Fault = run.CheckTree(true);
  return replay;
}

// ---- The seeds -------------------------------------------------------------------

namespace {

std::string Written(TAtom* object) {
  static testing_support::ScratchDirectory directory;
  const std::string file = directory.File("SEED.OBJ");
  {
    TDisk disk(file.c_str(), DiskWrite);
    WriteObject(&disk, object);
  }
  Error = 0;
  return testing_support::FileBytes(file);
}

void Place(TZone* zone, const TRect& where) {
  zone->Where = where;
  zone->Inside = TRect(0, 0, where.L() - 1, where.H() - 1);
}

// True when the record of object is read back whole.
bool ReadsBack(TAtom* object) {
  const std::string bytes = Written(object);
  TMemoryDisk disk(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  TAtom* read = ReadObject(&disk);
  Error = 0;
  delete read;
  return read != nullptr;
}

// A fresh copy of every registered gadget class (a zone, not a window),
// placed on a grid of cells 125 x 36 in the dialog's inside; a copy whose
// record does not read back alone (a gadget whose default form lacks a part
// the reader requires) is left out, so that the dialog is read whole.
void InsertEveryGadget(TDialog* dialog) {
  int cell = 0;
  for (int k = 0; k < NbRegObjects; k++) {
    TAtom* prototype = RegObjects[k];
    if (!dynamic_cast<TZone*>(prototype) || dynamic_cast<TWindow*>(prototype) ||
        prototype->Readable() == FALSE)
      continue;
    TZone* gadget = static_cast<TZone*>(prototype->Duplicate());
    const int x = 10 + (cell % 4) * 130, y = 250 + (cell / 4) * 40;
    Place(gadget, TRect(x, y, x + 124, y + 35));
    if (!ReadsBack(gadget)) {
      delete gadget;
      continue;
    }
    dialog->Insert(gadget);
    cell++;
  }
}

// Ready-made gadgets with their texts, as an application's form has them.
void InsertForm(TDialog* dialog) {
  TGroupBox* paper = new TGroupBox(10, 30, 250, 70, "Paper");
  paper->Insert(new TRadioBox(10, 20, 100, BoCaseBlind, 1, "A&4"));
  paper->Insert(new TRadioBox(120, 20, 100, BoCaseBlind, 2, "&Letter"));
  dialog->Insert(paper);
  TGroupBox* output = new TGroupBox(270, 30, 250, 70, "Output");
  output->Insert(new TCheckBox(10, 20, 100, BoCaseBlind, 1, "&Two-sided"));
  output->Insert(new TCheckBox(120, 20, 100, BoCaseBlind, 2, "&Colour"));
  dialog->Insert(output);
  dialog->Insert(new TStaticText(10, 110, 200, 16, "&Name", TRUE));
  dialog->Insert(new TGauge(220, 110, 200, 20));
  dialog->Insert(new TStdButton(10, 140, 100, 5000, 0, BoAutoRepeat, "&Repeat", nullptr));
  dialog->Insert(new TOkButton(300, 150));
  dialog->Insert(new TCancelButton(400, 150));
  dialog->Insert(new TInputLine(10, 170, 200, 40));
  TListBox* list = new TListBox(220, 170, 150, 70, 5003);
  for (const char* item : {"First", "Second", "Third", "Fourth", "Fifth", "Sixth"}) list->AddItem(item);
  dialog->Insert(list);
  dialog->Insert(new TScrollBar(380, 170, 120, 16, 5004));
}

TMenu* MenuWithChoices() {
  TMenu* menu = new TMenu("Menu", 0);
  menu->Insert(new TMenuChoice("&One", 0x1E00, 5001, 0, 0));
  menu->Insert(new TMenuChoice());
  menu->Insert(new TMenuChoice("&Two", 0, 5002, SfDisabled, 0));
  menu->Insert(new TMenuChoice("T&hree", 0x3D00, CmOk, 0, 0));
  menu->InitChoices();
  return menu;
}

}  // namespace

std::vector<TObjectSeed> ObjectSeeds() {
  Run();
  std::vector<TObjectSeed> seeds;
  for (int k = 0; k < NbRegObjects; k++) {
    TAtom* prototype = RegObjects[k];
    const std::string name = prototype->Ident;
    seeds.push_back({name + ".obj", Written(prototype)});
    if (!dynamic_cast<TZone*>(prototype) || prototype->Readable() == FALSE) continue;
    TZone* copy = static_cast<TZone*>(prototype->Duplicate());
    const bool window = dynamic_cast<TWindow*>(copy) != nullptr;
    Place(copy, window ? TRect(100, 80, 399, 279) : TRect(20, 30, 219, 79));
    seeds.push_back({name + "-placed.obj", Written(copy)});
    delete copy;
  }
  TDialog dialog(40, 20, 560, 440, "Every gadget");
  InsertForm(&dialog);
  InsertEveryGadget(&dialog);
  seeds.push_back({"every-gadget-dialog.obj", Written(&dialog)});
  TMenu* menu = MenuWithChoices();
  seeds.push_back({"menu-with-choices.obj", Written(menu)});
  TStdWindow holder(100, 60, 300, 240, "Holder", TRUE);
  holder.Insert(menu);
  seeds.push_back({"window-holding-a-menu.obj", Written(&holder)});
  return seeds;
}
