// TFormDialog: a dialog whose object-file record keeps what a TDialog's
// leaves out: its title, and its colour group as given (a TDialog takes
// group 1 whenever it is inserted). The dialog designer saves its forms as
// TFormDialogs; an application reads one with ReadObject like any dialog.
#ifndef ORVEX_GADGETS_FORMDLG_H
#define ORVEX_GADGETS_FORMDLG_H

#include "gadgets/dialog.h"

class TTitleBar;

class TFormDialog : public TDialog {
 public:
  // No decorations (for the object reader).
  TFormDialog();
  // A dialog in colour group 1; title may be null and is copied.
  TFormDialog(int x, int y, int width, int height, const char* title);
  ~TFormDialog() override;

  void Init();
  TAtom* Duplicate() override;
  // Record: TDialog's, then the title as a stream string (null without a
  // title bar). Read gives the title to the title bar read among the sons;
  // a colour group outside 0..4 is a damaged record.
  void Write(TDisk* disk) override;
  void Read(TDisk* disk) override;
  // Keeps the colour group the form has (the one read or set), passing it on
  // to the sons.
  void InitAfterInsert() override;

  // The title shown in the title bar, or null.
  const char* Title();
  // Replaces the title (copied; null for none) and repaints the bar.
  void SetTitle(const char* title);
  // The first title bar among the sons, or null.
  TTitleBar* TitleBar();
};

extern short REGTFORMDIALOG;
extern const char* IDENTTFORMDIALOG;

#endif
