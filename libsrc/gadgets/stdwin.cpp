// TStdWindow: a window with its frame, title bar and background.
#include "gadgets/stdwin.h"

#include "gadgets/titlebar.h"
#include "gadgets/wframe.h"

// Builds a window out of decoration zones inserted as its sons, outermost first; the default
// constructor, which Duplicate uses, inserts none and leaves the window bare.
short REGTSTDWINDOW = 0;
const char* IDENTTSTDWINDOW = "TStdWindow";

TStdWindow::TStdWindow() { Init(FALSE, FALSE, nullptr); }

TStdWindow::TStdWindow(int x, int y, int width, int height, const char* title, BOOLEAN sizeable)
    : TWindow(x, y, width, height) {
  Init(TRUE, sizeable, title);
}

TStdWindow::TStdWindow(const TRect& where, const char* title, BOOLEAN sizeable) : TWindow(where) {
  Init(TRUE, sizeable, title);
}

TStdWindow::~TStdWindow() {
  if (Destroyed == FALSE) Done();
}

void TStdWindow::Init(BOOLEAN decorate, BOOLEAN sizeable, const char* title) {
  Register = REGTSTDWINDOW;
  Ident = IDENTTSTDWINDOW;
  if (sizeable) SetOptions(OfStdWindow);
  if (!decorate) return;
  // Order matters: the frame's ShrinkInside takes FrameWidth off each side and the title bar's
  // takes TitleBarHeight off the top, so the background, built last from Inside, gets the
  // remainder.
  Insert(new TWindowFrame(Inside, sizeable));
  Insert(new TTitleBar(Inside, title));
  Insert(new TWindowBack(Inside));
}

TAtom* TStdWindow::Duplicate() { return new TStdWindow(); }
