// TDialog: the dialog window and its modal execution.
#include "gadgets/dialog.h"

#include "gadgets/inputline.h"
#include "graphics/desktop.h"
#include "graphics/shell.h"

// Runs a window as a modal dialog. Execute brings the window to the front of the desktop and gives
// it to the shell's ModalLoop; meanwhile HandleCommand turns a closing command into an answer,
// which EndModal records in ExitCode. ModalShell and Deleted tie the running Execute to Done, so
// that destroying the dialog inside the loop is noticed.
short REGTDIALOG = 0;
const char* IDENTTDIALOG = "TDialog";

namespace {

constexpr char DialogColorGroup = 1;

bool EndsExecute(int32_t command) {
  return command == CmOk || command == CmCancel || command == CmYes || command == CmNo;
}

// The shell above the desktop, or null.
TShell* DesktopShell() {
  return Desktop ? dynamic_cast<TShell*>(Desktop->TObject::Father()) : nullptr;
}

// The first input line in the subtree of object (depth first) whose text
// its validator refuses; null when all accept.
TInputLine* RefusedLine(TObject* object) {
  for (TObject* son = object->Son(); son; son = son->Next()) {
    TInputLine* line = dynamic_cast<TInputLine*>(son);
    if (line && !line->Valid()) return line;
    if (TInputLine* found = RefusedLine(son)) return found;
  }
  return nullptr;
}

}  // namespace

TDialog::TDialog() { Init(); }

TDialog::TDialog(int x, int y, int width, int height, const char* title)
    : TStdWindow(x, y, width, height, title, FALSE) {
  Init();
}

TDialog::TDialog(const TRect& where, const char* title) : TStdWindow(where, title, FALSE) {
  Init();
}

TDialog::~TDialog() {
  if (Destroyed == FALSE) Done();
}

void TDialog::Init() {
  Register = REGTDIALOG;
  Ident = IDENTTDIALOG;
}

void TDialog::Done() {
  if (ModalShell) {
    // Deleted points at a local of the Execute call still on the stack; setting it tells that call
    // that its object is gone.
    ModalShell->ForgetModalTarget(this);
    *Deleted = true;
    ModalShell = nullptr;
  }
  TWindow::Done();
}

TAtom* TDialog::Duplicate() { return new TDialog(); }

void TDialog::InitAfterInsert() {
  TStdWindow::InitAfterInsert();
  SetColorGroup(DialogColorGroup);
}

void TDialog::UnLink() {
  EndModal(CmCancel);
  TStdWindow::UnLink();
}

int TDialog::HandleCommand(int32_t command, char info08b, short info16b, int32_t info32b,
                           void* infoPtr) {
  if (Executing() && EndsExecute(command)) {
    // A CmOk that Valid refuses leaves the dialog running but still counts as handled; the other
    // three answers skip the check.
    if (command != CmOk || Valid()) EndModal(command);
    return TRUE;
  }
  return TStdWindow::HandleCommand(command, info08b, info16b, info32b, infoPtr);
}

int TDialog::KeyDown(int key) {
  if (Executing()) return TRUE;
  return TStdWindow::KeyDown(key);
}

bool TDialog::Valid() {
  TInputLine* refused = RefusedLine(this);
  if (refused) refused->Select();
  return refused == nullptr;
}

void TDialog::EndModal(int32_t command) {
  // Zero means no answer yet, and the first answer stays: a CmCancel from UnLink does not replace
  // an earlier CmOk.
  if (Executing() && command != 0 && ExitCode == 0) ExitCode = command;
}

int32_t TDialog::Execute() {
  TShell* shell = DesktopShell();
  if (!shell || Executing()) return CmCancel;
  // Only a dialog that this call inserts is unlinked at the end.
  const bool insertedHere = TAtom::Father() == nullptr;
  if (insertedHere)
    Desktop->Insert(this);
  else if (TAtom::Father() != Desktop)
    return CmCancel;
  else if (Next() || !GetStatus(SfSelected))
    ComeToForeground();

  bool deleted = false;
  Deleted = &deleted;
  ModalShell = shell;
  const int32_t command = static_cast<int32_t>(shell->ModalLoop(this));
  // This test comes before any use of a member, because the object may no longer exist; command is
  // a local.
  if (deleted) return CmCancel;
  ModalShell = nullptr;
  Deleted = nullptr;
  if (insertedHere && TAtom::Father()) UnLink();
  return command;
}
