// TFormDialog: the dialog that keeps its title in its object file.
#include "gadgets/formdlg.h"

#include "common/error.h"
#include "gadgets/titlebar.h"
#include "graphics/colors.h"
#include "mecanism/atom.h"

// Extends the dialog's stream form with a title, written after the TDialog part and read back in
// the same order. The text itself belongs to the title bar, which is looked up among the sons, so
// Read holds it in a local until its checks have passed.
short REGTFORMDIALOG = 0;
const char* IDENTTFORMDIALOG = "TFormDialog";

namespace {
constexpr char FormColorGroup = 1;
}  // namespace

TFormDialog::TFormDialog() { Init(); }

TFormDialog::TFormDialog(int x, int y, int width, int height, const char* title)
    : TDialog(x, y, width, height, title) {
  Init();
}

TFormDialog::~TFormDialog() {
  if (Destroyed == FALSE) Done();
}

void TFormDialog::Init() {
  Register = REGTFORMDIALOG;
  Ident = IDENTTFORMDIALOG;
  ColorGroup = FormColorGroup;
}

TAtom* TFormDialog::Duplicate() { return new TFormDialog(); }

void TFormDialog::Write(TDisk* disk) {
  TDialog::Write(disk);
  WriteString(disk, Title());
}

void TFormDialog::Read(TDisk* disk) {
  TDialog::Read(disk);
  char* title = nullptr;
  ReadString(disk, &title);
  if (Error) {
    SafeFree(title);
    return;
  }
  if (ColorGroup < 0 || ColorGroup >= NbColorGroups) {
    Error = ErrDamagedObject;
    SafeFree(title);
    return;
  }
  if (TTitleBar* bar = TitleBar()) {
    // The bar takes over the string that was read, so it is freed here only when there is no bar.
    SafeFree(bar->Title);
    bar->Title = title;
  } else {
    SafeFree(title);
  }
}

void TFormDialog::InitAfterInsert() {
  // TDialog's version is skipped on purpose: it would apply its fixed colour group instead of the
  // one kept in ColorGroup.
  TStdWindow::InitAfterInsert();
  SetColorGroup(ColorGroup);
}

TTitleBar* TFormDialog::TitleBar() {
  for (TObject* son = Son(); son; son = son->Next())
    if (auto* bar = dynamic_cast<TTitleBar*>(son)) return bar;
  return nullptr;
}

const char* TFormDialog::Title() {
  TTitleBar* bar = TitleBar();
  return bar ? bar->Title : nullptr;
}

void TFormDialog::SetTitle(const char* title) {
  TTitleBar* bar = TitleBar();
  if (!bar) return;
  SafeFree(bar->Title);
  bar->Title = SafeStrDup(title);
  bar->Invalidate();
}
