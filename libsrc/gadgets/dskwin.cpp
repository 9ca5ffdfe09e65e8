// TDeskWin: the background window of the standard desktop.
#include "gadgets/dskwin.h"

// Provides a background window that cannot be selected: Init clears that option, and a left press
// is answered with 0, without calling TWindow.
short REGTDESKWIN = 0;
const char* IDENTTDESKWIN = "TDeskWin";

TDeskWin::TDeskWin() : TWindow(NoClip) { Init(); }

TDeskWin::~TDeskWin() {
  if (Destroyed == FALSE) Done();
}

void TDeskWin::Init() {
  Register = REGTDESKWIN;
  Ident = IDENTTDESKWIN;
  ClearOptions(OfSelectable);
}

TAtom* TDeskWin::Duplicate() { return new TDeskWin(); }

int TDeskWin::MouseLDown(TPoint&, int) { return 0; }
