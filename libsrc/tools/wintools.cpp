// TToolWindow and the cascade position of the next tool window.
#include "tools/wintools.h"

// Places tool windows in a cascade: each constructor takes the current position and Init moves it
// one step on, while Done moves it back.
int ToolWindowX = 10;
int ToolWindowY = 10;

short REGTTOOLWINDOW = 0;
const char* IDENTTTOOLWINDOW = "TToolWindow";

TToolWindow::TToolWindow() { Init(); }

TToolWindow::TToolWindow(int width, int height, const char* title)
    : TStdWindow(ToolWindowX, ToolWindowY, width, height, title, FALSE) {
  Init();
}

TToolWindow::~TToolWindow() {
  // A window already marked Destroyed must not move the position back a second time.
  if (Destroyed == FALSE) Done();
}

void TToolWindow::Init() {
  Register = REGTTOOLWINDOW;
  Ident = IDENTTTOOLWINDOW;
  ToolWindowX += ToolWindowStepX;
  ToolWindowY += ToolWindowStepY;
}

void TToolWindow::Done() {
  ToolWindowX -= ToolWindowStepX;
  ToolWindowY -= ToolWindowStepY;
  TWindow::Done();
}

void InitWinTools() {
  ToolWindowX = 10;
  ToolWindowY = 10;
}

void DoneWinTools() {}
