// TStdWindow: a window that builds its own decorations as sons, in this
// order: a frame (with four resize corners when the window is sizeable), a
// title bar and a background. Each takes its band out of the window's Inside,
// so the application's gadgets go into what is left: (5, 25)-(W-6, H-6).
#ifndef ORVEX_GADGETS_STDWIN_H
#define ORVEX_GADGETS_STDWIN_H

#include "graphics/window.h"

class TStdWindow : public TWindow {
 public:
  // No decorations: the object reader brings them back as sons.
  TStdWindow();
  // title may be null (a bar without text); it is copied.
  TStdWindow(int x, int y, int width, int height, const char* title, BOOLEAN sizeable);
  TStdWindow(const TRect& where, const char* title, BOOLEAN sizeable);
  ~TStdWindow() override;
  // Sets OfStdWindow when sizeable; when decorate is TRUE inserts the frame,
  // the title bar and the background, each built on Inside as the previous
  // insertion left it.
  void Init(BOOLEAN decorate, BOOLEAN sizeable, const char* title);

  TAtom* Duplicate() override;
};

extern short REGTSTDWINDOW;
extern const char* IDENTTSTDWINDOW;

#endif
