// TTitleBar: the band across the top of a standard window's inside. It shows
// the title centred in bold, in the active or inactive colours of the window,
// and moves the window when it is dragged with the left button.
#ifndef ORVEX_GADGETS_TITLEBAR_H
#define ORVEX_GADGETS_TITLEBAR_H

#include "graphics/zone.h"

constexpr int TitleBarHeight = 20;

class TTitleBar : public TZone {
 public:
  char* Title;   // heap copy, owned; null for a bar without text. Not streamed.

  TTitleBar();
  // Always TitleBarHeight high: height (or the rectangle's height) is not used.
  TTitleBar(int x, int y, int width, int height, const char* title);
  TTitleBar(const TRect& where, const char* title);
  ~TTitleBar() override;
  void Init(const char* title);
  // Frees Title, then TAtom::Done.
  void Done();

  TAtom* Duplicate() override;
  // A press inside the bar drags the window: a box outline follows the
  // pointer until the left button is released, then the window moves there.
  // The drag is modal; every other event taken meanwhile is dropped.
  // Returns 1 when it dragged, 0 when the pointer is not inside the bar.
  int MouseLDown(TPoint& where, int buttons) override;
  // CmSelected and CmUnselected repaint the bar; never consumes a command.
  int HandleCommand(int32_t command, char info08b, short info16b, int32_t info32b,
                    void* infoPtr) override;
  void Draw(TRect& area) override;
  // The inside loses the bar's height at its top.
  void ShrinkInside(TRect& inside) override;
};

extern short REGTTITLEBAR;
extern const char* IDENTTTITLEBAR;

#endif
