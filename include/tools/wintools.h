// TToolWindow: a small standard window with a frame that cannot be resized,
// placed in a cascade. Each tool window made opens ToolWindowStepX pixels to
// the right of and ToolWindowStepY pixels below the one made before it; each
// one destroyed steps the cascade back.
#ifndef ORVEX_TOOLS_WINTOOLS_H
#define ORVEX_TOOLS_WINTOOLS_H

#include "gadgets/stdwin.h"

constexpr int ToolWindowStepX = 30;
constexpr int ToolWindowStepY = 20;

// Screen position where the next tool window opens; 10, 10 after InitWinTools.
extern int ToolWindowX;
extern int ToolWindowY;

class TToolWindow : public TStdWindow {
 public:
  // No decorations, as the object reader builds it; takes a cascade step.
  TToolWindow();
  // A window of that size at the cascade position, with a title bar; title
  // may be null and is copied.
  TToolWindow(int width, int height, const char* title);
  ~TToolWindow() override;
  // Records the register entry and the class name; one step down the cascade.
  void Init();
  // One step back up the cascade, then TWindow::Done.
  void Done();
};

extern short REGTTOOLWINDOW;
extern const char* IDENTTTOOLWINDOW;

void InitWinTools();
void DoneWinTools();

#endif
