// TDeskWin: the full-screen window at the back of the standard desktop. It is
// never selected and a click on it never brings it forward.
#ifndef ORVEX_GADGETS_DSKWIN_H
#define ORVEX_GADGETS_DSKWIN_H

#include "graphics/window.h"

class TDeskWin : public TWindow {
 public:
  TDeskWin();
  ~TDeskWin() override;
  void Init();

  TAtom* Duplicate() override;
  int MouseLDown(TPoint& where, int buttons) override;
};

extern short REGTDESKWIN;
extern const char* IDENTTDESKWIN;

#endif
