// TDeskFrame: the background zone of the standard desktop.
#include "gadgets/dskframe.h"

// Paints the desktop's background: at each draw it fills just the area it is handed with system
// colour 0.
short REGTDESKFRAME = 0;
const char* IDENTTDESKFRAME = "TDeskFrame";

TDeskFrame::TDeskFrame() : TZone(NoClip) { Init(); }

TDeskFrame::~TDeskFrame() {
  if (Destroyed == FALSE) Done();
}

void TDeskFrame::Init() {
  Register = REGTDESKFRAME;
  Ident = IDENTTDESKFRAME;
}

TAtom* TDeskFrame::Duplicate() { return new TDeskFrame(); }

void TDeskFrame::Draw(TRect& area) {
  SetSysColor(0);
  Bar(area);
}
