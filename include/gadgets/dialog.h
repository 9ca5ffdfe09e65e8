// TDialog: a standard window that cannot be resized and shows the dialog
// colours (colour group 1) from its insertion on.
#ifndef ORVEX_GADGETS_DIALOG_H
#define ORVEX_GADGETS_DIALOG_H

#include "gadgets/stdwin.h"

class TDialog : public TStdWindow {
 public:
  // No decorations (for the object reader).
  TDialog();
  // A frame without corners, a title bar (title may be null) and a background.
  TDialog(int x, int y, int width, int height, const char* title);
  TDialog(const TRect& where, const char* title);
  ~TDialog() override;
  void Init();

  TAtom* Duplicate() override;
  // Colour group 1, whatever group the dialog had before; a later
  // SetColorGroup may change it.
  void InitAfterInsert() override;
};

extern short REGTDIALOG;
extern const char* IDENTTDIALOG;

#endif
