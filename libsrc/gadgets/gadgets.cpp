// Registration of the gadget classes.
#include "gadgets/gadgets.h"

#include "common/debug.h"
#include "gadgets/box.h"
#include "gadgets/button.h"
#include "gadgets/dialog.h"
#include "gadgets/dskframe.h"
#include "gadgets/dskwin.h"
#include "gadgets/formdlg.h"
#include "gadgets/gauge.h"
#include "gadgets/inputline.h"
#include "gadgets/listbox.h"
#include "gadgets/menus.h"
#include "gadgets/scrollbar.h"
#include "gadgets/stattext.h"
#include "gadgets/stddesk.h"
#include "gadgets/stdwin.h"
#include "gadgets/titlebar.h"
#include "gadgets/wframe.h"
#include "mecanism/atom.h"

namespace {

// A desktop's constructor makes itself the Desktop; its prototype must not
// take the place of the desktop in use (or of none).
void RegisterDesktopPrototype() {
  TDesktop* current = Desktop;
  RegisterObject(new TStdDesktop, &REGTSTDDESKTOP);
  Desktop = current;
}

}  // namespace

// Object files carry these numbers: keep the order.
void InitGadgets() {
  RegisterObject(new TWindowFrame, &REGTWINDOWFRAME);
  RegisterObject(new TWindowFrameCorner, &REGTWINDOWFRAMECORNER);
  RegisterObject(new TWindowBack, &REGTWINDOWBACK);
  RegisterObject(new TStdWindow, &REGTSTDWINDOW);
  RegisterObject(new TDialog, &REGTDIALOG);
  RegisterObject(new TTitleBar, &REGTTITLEBAR);
  RegisterDesktopPrototype();
  RegisterObject(new TDeskWin, &REGTDESKWIN);
  RegisterObject(new TDeskFrame, &REGTDESKFRAME);
  RegisterObject(new TButton, &REGTBUTTON);
  RegisterObject(new TStdButton, &REGTSTDBUTTON);
  RegisterObject(new TStaticText, &REGTSTATICTEXT);
  RegisterObject(new TGroupBox, &REGTGROUPBOX);
  RegisterObject(new TItemBox, &REGTITEMBOX);
  RegisterObject(new TCheckBox, &REGTCHECKBOX);
  RegisterObject(new TRadioBox, &REGTRADIOBOX);
  RegisterObject(new TMenuChoice, &REGTMENUCHOICE);
  RegisterObject(new TMenu, &REGTMENU);
  RegisterObject(new TGauge, &REGTGAUGE);
  Debug("  GADGETS...   Initialized\n");
}

// After the tool windows: the classes numbered before keep their numbers.
void InitLateGadgets() {
  RegisterObject(new TInputLine, &REGTINPUTLINE);
  RegisterObject(new TScrollBar, &REGTSCROLLBAR);
  RegisterObject(new TListBox, &REGTLISTBOX);
  RegisterObject(new TFormDialog, &REGTFORMDIALOG);
}

void DoneGadgets() {}
