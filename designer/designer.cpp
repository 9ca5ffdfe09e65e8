/*
 * Runs the form designer: it puts a menu bar, a window of gadget buttons and a status window on
 * the desktop and leaves the work on the form to Editor. Menu choices and gadget buttons arrive as
 * commands in HandleCommand and keys in KeyDown, while Editor calls back through the hooks set in
 * the constructor. New, Open and Quit first pass through ChangesSettled, which can save the form
 * or stop them. Message holds the status text: Refresh rewrites it and the status view reads it by
 * reference.
 */
#include "designer.h"

#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>
#include <fstream>

#include "common/basic.h"
#include "common/debug.h"
#include "common/error.h"
#include "gadgets/button.h"
#include "gadgets/menus.h"
#include "gadgets/stdwin.h"
#include "graphics/desktop.h"
#include "graphics/fontsys.h"
#include "formfile.h"
#include "gadgets/dialog.h"
#include "graphics/window.h"
#include "kinds.h"
#include "props.h"
#include "tools/filedlg.h"
#include "tools/msgbox.h"

namespace {

// A control key's code is its letter's place in the alphabet: E is 5, Z is 26.
constexpr int KeyCtrlE = 5, KeyCtrlG = 7, KeyCtrlN = 14, KeyCtrlO = 15, KeyCtrlS = 19,
              KeyCtrlT = 20, KeyCtrlY = 25, KeyCtrlZ = 26;
constexpr int KeyAltX = 0x2D00;

constexpr int PaletteButtonWidth = 100;
constexpr int PaletteStep = 26;
constexpr int StatusHeight = 82;
constexpr int StatusLineHeight = 16;

const char* const FormPattern = "*.dlg;*.obj";

const char* GridText(bool on) { return on ? "&Grid: on" : "&Grid: off"; }

// The status line's text, one line per '\n', on its window's background.
class TStatusView : public TZone {
 public:
  // Keeps a reference, not a copy, so the string must outlive every Draw.
  TStatusView(const TRect& where, std::string& text) : TZone(where), Text(text) {}
  ~TStatusView() override {
    // A view already marked Destroyed must not go through Done a second time.
    if (Destroyed == FALSE) Done();
  }
  void Draw(TRect&) override {
    SetSysColor(GetColor(2));
    // Clears the old text first, or a shorter message would leave the end of a longer one showing.
    Bar(0, 0, Where.L() - 1, Where.H() - 1);
    SetSysColor(GetColor(0));
    size_t start = 0;
    // Left through the break, after the piece with no '\n' behind it. "ab\ncd" puts "ab" at y 2
    // and, from start 3, "cd" at y 18; an empty text makes one pass.
    for (int line = 0; start <= Text.size(); line++) {
      const size_t end = Text.find('\n', start);
      const std::string piece = Text.substr(start, end == std::string::npos ? end : end - start);
      PutStr(2, 2 + line * StatusLineHeight, piece.c_str(), FontSystem);
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  std::string& Text;
};

// A dot counts as a suffix only after the last slash: "a/form.dlg" gives "a/form.cpp", but
// "v.1/form" gives "v.1/form.cpp".
std::string ExportPath(const std::string& form) {
  const size_t dot = form.find_last_of('.');
  const size_t slash = form.find_last_of('/');
  const bool hasSuffix = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasSuffix ? form.substr(0, dot) : form) + ".cpp";
}

}  // namespace

TDesignerApp::TDesignerApp(const char* programPath, const char* file) : TApp(programPath) {
  Desktop->Insert(BuildMenus());
  Desktop->Insert(BuildPalette());
  Desktop->Insert(BuildStatusLine());
  // The hooks are set before a form is loaded, so that changes made by loading it already reach
  // the status line.
  Editor.OnChange = [this] { Refresh(); };
  // Names the base version on purpose: this class's KeyDown passes unclaimed keys to Editor.Key,
  // and the two could call each other without end.
  Editor.OnOtherKey = [this](int key) { return TApp::KeyDown(key); };
  Editor.OnProperties = [this] { Properties(); };
  if (file)
    OpenFile(file);
  else
    Editor.NewForm();
  // Set last: until then Tell postpones its message instead of opening a box.
  Running = true;
}

TMenu* TDesignerApp::BuildMenus() {
  TMenu* file = new TMenu("File", 0);
  file->Insert(new TMenuChoice("&New", KeyCtrlN, CmDesignNew, 0, 0));
  file->Insert(new TMenuChoice("&Open...", KeyCtrlO, CmDesignOpen, 0, 0));
  file->Insert(new TMenuChoice("&Save", KeyCtrlS, CmDesignSave, 0, 0));
  file->Insert(new TMenuChoice("Save &as...", 0, CmDesignSaveAs, 0, 0));
  file->Insert(new TMenuChoice("&Export C++", KeyCtrlE, CmDesignExport, 0, 0));
  file->Insert(new TMenuChoice());
  file->Insert(new TMenuChoice("&Quit", KeyAltX, CmDesignQuit, 0, 0));

  TMenu* edit = new TMenu("Edit", 0);
  edit->Insert(new TMenuChoice("&Undo", KeyCtrlZ, CmDesignUndo, 0, 0));
  edit->Insert(new TMenuChoice("&Redo", KeyCtrlY, CmDesignRedo, 0, 0));
  edit->Insert(new TMenuChoice("&Delete", 0, CmDesignDelete, 0, 0));
  edit->Insert(new TMenuChoice("&Properties...", 0, CmDesignProperties, 0, 0));
  edit->Insert(new TMenuChoice("&Test", KeyCtrlT, CmDesignTest, 0, 0));

  TMenu* bar = new TMenu("Designer", OfMainMenu);
  bar->Insert(new TMenuChoice("&File", file, 0));
  bar->Insert(new TMenuChoice("&Edit", edit, 0));
  // Kept so that CmDesignGrid can change its text. The label starts as "on" without asking Editor,
  // so it relies on SnapToGrid starting true.
  GridChoice = new TMenuChoice(GridText(true), KeyCtrlG, CmDesignGrid, 0, 0);
  bar->Insert(GridChoice);
  bar->InitChoices();
  return bar;
}

TStdWindow* TDesignerApp::BuildPalette() {
  const int width = PaletteButtonWidth + 20;
  const int height = 35 + NbGadgetKinds * PaletteStep;
  // Stays 4 short of the right edge: with that edge at 639 and a width of 120, x is 515.
  auto* palette = new TStdWindow(NoClip._P2._X - width - 4, 10, width, height, "Gadgets", FALSE);
  // Each button's command carries its kind as an offset from CmPickFirst, which HandleCommand
  // subtracts again.
  for (int kind = 0; kind < NbGadgetKinds; kind++)
    palette->Insert(new TStdButton(10, 30 + kind * PaletteStep, PaletteButtonWidth,
                                   CmPickFirst + kind, 0, 0, KindName(kind), nullptr));
  return palette;
}

TStdWindow* TDesignerApp::BuildStatusLine() {
  const int width = NoClip.L() - 10;
  auto* window =
      new TStdWindow(5, NoClip._P2._Y - StatusHeight - 4, width, StatusHeight, "Status", FALSE);
  window->SetColorGroup(4);
  auto* view = new TStatusView(window->Inside, Message);
  Status = view;
  window->Insert(view);
  return window;
}

void TDesignerApp::Refresh() {
  Message = Editor.StatusText();
  if (Status) Status->Invalidate();
}

// In a message box; during the start-up, once the loop runs.
void TDesignerApp::Tell(const std::string& text) {
  Debug("  DESIGNER...  %s\n", text.c_str());
  // HandleCommand answers the posted CmDesignTell by calling Tell again with Pending. There is
  // room for one text: a second early message replaces the first.
  if (!Running) {
    Pending = text;
    SetCommand(CmDesignTell);
    return;
  }
  MessageBox(text.c_str(), "Designer", MbOk);
}

// A file that does not exist yet is a new form saved under that name.
void TDesignerApp::OpenFile(const std::string& path) {
  std::string error;
  // errno means something only after access has failed, hence the order. Other failures, such as a
  // forbidden directory, go on to Editor.Open, which supplies the error text.
  if (access(path.c_str(), F_OK) != 0 && errno == ENOENT) {
    Editor.NewForm(path);
    return;
  }
  if (!Editor.Open(path, error)) Tell("Cannot open " + path + ": " + error + ".");
}

// path is both the name first proposed and the answer; it is unchanged when the dialog does not
// end with CmOk.
bool TDesignerApp::AskFileName(const char* title, const char* pattern, std::string& path) {
  char buffer[PathBufferSize];
  std::snprintf(buffer, sizeof buffer, "%s", path.c_str());
  if (FileDialog(title, pattern, buffer, sizeof buffer) != CmOk) return false;
  path = buffer;
  return true;
}

// Yes saves (and must succeed), No drops the changes, Cancel keeps the form.
bool TDesignerApp::ChangesSettled() {
  if (!Editor.Modified()) return true;
  const std::string name = Editor.FileName().empty() ? "the untitled form" : Editor.FileName();
  switch (MessageBox(("Save the changes to " + name + "?").c_str(), "Designer", MbYesNoCancel)) {
    // A cancelled name dialog or a failed write returns false too, so the caller does not go on to
    // lose the changes.
    case CmYes: return Save(false);
    case CmNo: return true;
    default: return false;
  }
}

void TDesignerApp::NewForm() {
  if (ChangesSettled()) Editor.NewForm();
}

void TDesignerApp::Open() {
  std::string path = Editor.FileName();
  if (ChangesSettled() && AskFileName("Open", FormPattern, path)) OpenFile(path);
}

// An untitled form, or Save as, asks for the name; another file of that name
// is replaced only when the user says so.
bool TDesignerApp::Save(bool askName) {
  std::string path = Editor.FileName();
  if (askName || path.empty()) {
    if (!AskFileName("Save as", FormPattern, path)) return false;
    // Saving under the form's present name asks nothing, even when it was typed again in the
    // dialog.
    if (path != Editor.FileName() && access(path.c_str(), F_OK) == 0 &&
        MessageBox((path + " exists. Replace it?").c_str(), "Save as", MbYesNo) != CmYes)
      return false;
  }
  std::string error;
  if (Editor.SaveAs(path, error)) return true;
  Tell("Cannot save " + path + ": " + error + ".");
  return false;
}

void TDesignerApp::Export() {
  std::string path = ExportPath(Editor.FileName().empty() ? "form" : Editor.FileName());
  if (!AskFileName("Export C++", "*.cpp;*.h", path)) return;
  std::ofstream out(path, std::ios::binary);
  out << Editor.ExportCpp("BuildForm");
  // Closing flushes the last buffered bytes, so the test below also catches a write that fails
  // only then, as well as a failed open.
  out.close();
  if (!out) Tell("Cannot write " + path + ".");
}

void TDesignerApp::Quit() {
  if (ChangesSettled()) ExitCode = 1;
}

void TDesignerApp::Properties() {
  EditProperties(Editor, [](TDialog* dialog) { return dialog->Execute(); });
}

// A copy of the form, read from what Save would write, runs as an
// application runs it; its record is shown afterwards.
void TDesignerApp::TestForm() {
  std::string error;
  TWindow* copy = FormFromBytes(Editor.Bytes(), error);
  auto* dialog = dynamic_cast<TDialog*>(copy);
  // Null both for a form that is no dialog and for no form at all; delete accepts either.
  if (!dialog) {
    delete copy;
    Tell("Only dialogs run in test mode.");
    return;
  }
  const int32_t result = dialog->Execute();
  // A negative size would become a huge one in the cast, so it counts as 0. The record must be
  // fetched before the dialog is deleted.
  std::vector<unsigned char> record(static_cast<size_t>(std::max(0, dialog->DataSize())));
  dialog->GetData(record.data());
  delete dialog;
  char line[64];
  std::snprintf(line, sizeof line, "Ended with command %d; its record, %zu bytes:", int(result),
                record.size());
  std::string text = line;
  for (size_t i = 0; i < record.size(); i++) {
    // A new line starts before bytes 0, 16, 32 and so on; the others follow a space.
    std::snprintf(line, sizeof line, "%s%02X", i % 16 ? " " : "\n", record[i]);
    text += line;
  }
  Tell(text);
}

int TDesignerApp::HandleCommand(int32_t command, char, short, int32_t, void*) {
  // The gadget commands form a range as long as NbGadgetKinds, so they are tested here rather than
  // as cases: CmPickFirst + 2 picks kind 2.
  if (command >= CmPickFirst && command < CmPickFirst + NbGadgetKinds) {
    Editor.Pick(command - CmPickFirst);
    return 1;
  }
  switch (command) {
    case CmDesignTell: Tell(Pending); return 1;
    case CmDesignNew: NewForm(); return 1;
    case CmDesignOpen: Open(); return 1;
    case CmDesignSave: Save(false); return 1;
    case CmDesignSaveAs: Save(true); return 1;
    case CmDesignExport: Export(); return 1;
    case CmDesignQuit: Quit(); return 1;
    case CmDesignUndo: Editor.Undo(); return 1;
    case CmDesignRedo: Editor.Redo(); return 1;
    case CmDesignDelete: Editor.DeleteSelected(); return 1;
    case CmDesignProperties: Properties(); return 1;
    case CmDesignTest: TestForm(); return 1;
    case CmDesignGrid:
      Editor.SnapToGrid = !Editor.SnapToGrid;
      // The choice's text is released with SafeFree, so it needs a duplicate: GridText returns
      // literals, which must not be freed.
      SafeFree(GridChoice->Text);
      GridChoice->Text = SafeStrDup(GridText(Editor.SnapToGrid));
      GridChoice->Invalidate();
      // SnapToGrid is assigned directly, with no Editor method run to report the change, so the
      // status line is refreshed by hand.
      Refresh();
      return 1;
    default: return 0;
  }
}

int TDesignerApp::KeyDown(int scanCode) {
  // The application's own keys come first; Editor sees only what TApp did not consume.
  if (TApp::KeyDown(scanCode)) return 1;
  return Editor.Key(scanCode);
}
