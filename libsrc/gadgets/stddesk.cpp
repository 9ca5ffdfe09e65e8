// TStdDesktop: the desktop with its background window and zone.
#include "gadgets/stddesk.h"

#include <typeinfo>

#include "gadgets/dskframe.h"
#include "gadgets/dskwin.h"

short REGTSTDDESKTOP = 0;
const char* IDENTTSTDDESKTOP = "TStdDesktop";

TStdDesktop::TStdDesktop() { Init(); }

TStdDesktop::~TStdDesktop() {
  if (Destroyed == FALSE) Done();
}

void TStdDesktop::Init() {
  Register = REGTSTDDESKTOP;
  Ident = IDENTTSTDDESKTOP;
  TDeskWin* deskWin = new TDeskWin();
  deskWin->Insert(MakeDeskFrame());
  Insert(deskWin);
}

TAtom* TStdDesktop::Duplicate() { return new TStdDesktop(); }

TZone* TStdDesktop::MakeDeskFrame() { return new TDeskFrame(); }

// A constructor cannot reach a derived class's MakeDeskFrame, so the
// background is asked for again once the desktop has its full type; a derived
// desktop's own background then replaces the built-in one.
void TStdDesktop::InitAfterInsert() {
  TDesktop::InitAfterInsert();
  TDeskWin* deskWin = dynamic_cast<TDeskWin*>(_Son);
  if (!deskWin) return;
  TZone* frame = MakeDeskFrame();
  TAtom* current = deskWin->Son();
  if (!frame || (current && typeid(*current) == typeid(*frame))) {
    delete frame;
    return;
  }
  delete current;
  deskWin->Insert(frame);
  deskWin->Invalidate();
}
