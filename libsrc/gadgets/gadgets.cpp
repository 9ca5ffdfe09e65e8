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
#include "graphics/zone.h"

namespace {

// A desktop's constructor makes itself the Desktop; its prototype must not
// take the place of the desktop in use (or of none).
void RegisterDesktopPrototype() {
  TDesktop* current = Desktop;
  RegisterZoneClass(new TStdDesktop, &REGTSTDDESKTOP);
  Desktop = current;
}

}  // namespace

// Object files carry these numbers: keep the order.
void InitGadgets() {
  RegisterZoneClass(new TWindowFrame, &REGTWINDOWFRAME);
  RegisterZoneClass(new TWindowFrameCorner, &REGTWINDOWFRAMECORNER);
  RegisterZoneClass(new TWindowBack, &REGTWINDOWBACK);
  RegisterZoneClass(new TStdWindow, &REGTSTDWINDOW);
  RegisterZoneClass(new TDialog, &REGTDIALOG);
  RegisterZoneClass(new TTitleBar, &REGTTITLEBAR);
  RegisterDesktopPrototype();
  RegisterZoneClass(new TDeskWin, &REGTDESKWIN);
  RegisterZoneClass(new TDeskFrame, &REGTDESKFRAME);
  RegisterZoneClass(new TButton, &REGTBUTTON);
  RegisterZoneClass(new TStdButton, &REGTSTDBUTTON);
  RegisterZoneClass(new TStaticText, &REGTSTATICTEXT);
  RegisterZoneClass(new TGroupBox, &REGTGROUPBOX);
  RegisterZoneClass(new TItemBox, &REGTITEMBOX);
  RegisterZoneClass(new TCheckBox, &REGTCHECKBOX);
  RegisterZoneClass(new TRadioBox, &REGTRADIOBOX);
  RegisterZoneClass(new TMenuChoice, &REGTMENUCHOICE);
  RegisterZoneClass(new TMenu, &REGTMENU);
  RegisterZoneClass(new TGauge, &REGTGAUGE);
  // Not in object files, but in most dialogs.
  WalkThrough<TOkButton>();
  WalkThrough<TCancelButton>();
  Debug("  GADGETS...   Initialized\n");
}

// After the tool windows: the classes numbered before keep their numbers.
void InitLateGadgets() {
  RegisterZoneClass(new TInputLine, &REGTINPUTLINE);
  RegisterZoneClass(new TScrollBar, &REGTSCROLLBAR);
  RegisterZoneClass(new TListBox, &REGTLISTBOX);
  RegisterZoneClass(new TFormDialog, &REGTFORMDIALOG);
}

void DoneGadgets() {}
