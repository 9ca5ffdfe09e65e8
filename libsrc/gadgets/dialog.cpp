// TDialog: the dialog window.
#include "gadgets/dialog.h"

short REGTDIALOG = 0;
const char* IDENTTDIALOG = "TDialog";

namespace {
constexpr char DialogColorGroup = 1;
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

TAtom* TDialog::Duplicate() { return new TDialog(); }

void TDialog::InitAfterInsert() {
  TStdWindow::InitAfterInsert();
  SetColorGroup(DialogColorGroup);
}
