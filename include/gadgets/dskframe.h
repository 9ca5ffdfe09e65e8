// TDeskFrame: the desktop's background, a zone on the whole screen painted in
// colour number 0.
#ifndef ORVEX_GADGETS_DSKFRAME_H
#define ORVEX_GADGETS_DSKFRAME_H

#include "graphics/zone.h"

class TDeskFrame : public TZone {
 public:
  TDeskFrame();
  ~TDeskFrame() override;
  void Init();

  TAtom* Duplicate() override;
  void Draw(TRect& area) override;
};

extern short REGTDESKFRAME;
extern const char* IDENTTDESKFRAME;

#endif
