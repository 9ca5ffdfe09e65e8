// TStdDesktop: the desktop the application inserts, with a full-screen
// background window (TDeskWin) holding the background zone at the back.
#ifndef ORVEX_GADGETS_STDDESK_H
#define ORVEX_GADGETS_STDDESK_H

#include "graphics/desktop.h"

class TStdDesktop : public TDesktop {
 public:
  TStdDesktop();
  ~TStdDesktop() override;
  void Init();

  TAtom* Duplicate() override;
  // Puts in the background of a derived desktop's MakeDeskFrame, which the
  // constructor could not reach yet.
  void InitAfterInsert() override;
  // The background zone put into the desk window; a derived desktop gives
  // its own. The desk window owns the result.
  virtual TZone* MakeDeskFrame();
};

extern short REGTSTDDESKTOP;
extern const char* IDENTTSTDDESKTOP;

#endif
