// TGauge: a horizontal bar showing a percentage, the done part from the left
// in colour-group entry 1, the rest in entry 2, inside a sunken bevel, with
// the number and a percent sign centred over it in bold.
#ifndef ORVEX_GADGETS_GAUGE_H
#define ORVEX_GADGETS_GAUGE_H

#include "graphics/zone.h"

class TGauge : public TZone {
 public:
  int CurrentValue;  // 0 to 100; 0 at creation. Not streamed.

  TGauge();
  TGauge(int x, int y, int width, int height);
  explicit TGauge(const TRect& where);
  ~TGauge() override;
  void Init();

  TAtom* Duplicate() override;
  // Paints the whole inside of the bevel, whatever the area.
  void Draw(TRect& area) override;

  // A new value from 0 to 100 is shown: only the inside of the bevel is
  // invalidated. Other values, and the current one, change nothing.
  void SetValue(int value);
};

extern short REGTGAUGE;
extern const char* IDENTTGAUGE;

#endif
