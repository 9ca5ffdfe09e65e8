// The mouse driver (int 33h functions 0 to 3) over the platform screen. The
// pointer is kept inside the current mode's screen, in its pixels. The cursor
// is the display's software cursor, shown while the driver's show count is 0
// (reset sets it to -1, function 1 raises it up to 0, function 2 lowers it).
//
// No click is lost between two reads, however short: a read takes input up
// to the first button change only, so a press is reported as down, where it
// happened, by the read that takes it, and its release by the next one.
#ifndef ORVEX_PLATFORM_VGA_MOUSE_DRIVER_H
#define ORVEX_PLATFORM_VGA_MOUSE_DRIVER_H

#include "platform/vga/adapter.h"
#include "platform/vga/display.h"

namespace platform::vga {

struct MouseState {
  int x = 0, y = 0;
  int buttons = 0;  // screen::ButtonLeft, ButtonRight, ButtonMiddle
};

class MouseDriver {
 public:
  MouseDriver(Display& display, const Adapter& adapter) : display_(display), adapter_(adapter) {}

  void Reset();        // function 0: cursor hidden, no button held
  void ShowCursor();   // function 1
  void HideCursor();   // function 2
  // Function 3. Takes the screen's pending input and shows the frame when
  // due. When nothing was pending the frame is shown at once, the screen is
  // told the program is idle, and the read waits up to 10 ms for input, so
  // that a polling loop does not keep a core busy.
  MouseState Read();
  // The screen asked the program to end (its window was closed).
  bool QuitRequested() const { return quit_; }

 private:
  // Applies one event; true when the read stops there (a button change, or
  // the screen closing).
  bool Apply(const screen::Event& event);
  void MoveTo(int x, int y);
  void UpdateCursor();

  Display& display_;
  const Adapter& adapter_;
  int showCount_ = -1;
  int x_ = 320, y_ = 240;
  int held_ = 0;
  bool quit_ = false;
};

}  // namespace platform::vga

#endif
