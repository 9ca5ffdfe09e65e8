// TDialog: a standard window that cannot be resized and shows the dialog
// colours (colour group 1) from its insertion on.
//
// Execute runs it modally: it is put in front of the desktop (inserted
// first when it is in no tree), the user's input reaches only the dialog
// until a command ends it, and Execute returns that command: CmOk, CmCancel,
// CmYes and CmNo end it when no gadget took them, any other command when the
// application calls EndModal (or sets ExitCode). CmOk ends it only when every
// input line in it accepts its text. A dialog that Execute inserted is taken
// out of the desktop again, not deleted: the caller reads its values with
// GetData and deletes it. A close of the display window ends Execute with
// CmCancel, and so does the dialog's removal from the desktop or its deletion
// meanwhile (after a deletion Execute touches nothing of it).
#ifndef ORVEX_GADGETS_DIALOG_H
#define ORVEX_GADGETS_DIALOG_H

#include <cstdint>

#include "gadgets/stdwin.h"

class TShell;

class TDialog : public TStdWindow {
 public:
  // No decorations (for the object reader).
  TDialog();
  // A frame without corners, a title bar (title may be null) and a background.
  TDialog(int x, int y, int width, int height, const char* title);
  TDialog(const TRect& where, const char* title);
  ~TDialog() override;
  void Init();
  // Ends a running Execute, then TWindow::Done.
  void Done();

  TAtom* Duplicate() override;
  // Colour group 1, whatever group the dialog had before; a later
  // SetColorGroup may change it.
  void InitAfterInsert() override;
  // While Execute runs: taken out of the desktop, the dialog ends with CmCancel.
  void UnLink() override;
  // While Execute runs: CmOk, CmCancel, CmYes and CmNo end it.
  int HandleCommand(int32_t command, char info08b, short info16b, int32_t info32b,
                    void* infoPtr) override;
  // While Execute runs, keys that no gadget took stay in the dialog, so that
  // Tab never moves the focus to another window.
  int KeyDown(int key) override;

  // Runs the dialog modally and returns the command that ended it; CmCancel
  // at once when there is no desktop under a shell to run it in, when the
  // dialog lies in another father than the desktop, or when it is already
  // running.
  int32_t Execute();
  // Ends a running Execute with command (not 0); nothing when none runs.
  void EndModal(int32_t command);
  // True while Execute runs.
  bool Executing() const { return ModalShell != nullptr; }
  // Every input line of the dialog accepts its text; the first one that
  // refuses it gets the focus.
  bool Valid();

 private:
  TShell* ModalShell = nullptr;  // the shell running Execute, or null
  bool* Deleted = nullptr;       // set when the dialog goes while Execute runs
};

extern short REGTDIALOG;
extern const char* IDENTTDIALOG;

#endif
