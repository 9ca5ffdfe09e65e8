// The tool's mouse: the driver's functions 0 to 3 and the last state read.
#ifndef ORVEX_LBMPIECES_MOUSE_H
#define ORVEX_LBMPIECES_MOUSE_H

#include "platform/vga/mouse_driver.h"

class TMouse {
 public:
  explicit TMouse(platform::vga::MouseDriver& driver) : driver_(driver) {}

  void Reset() { driver_.Reset(); }     // also hides the cursor
  void Show() { driver_.ShowCursor(); }
  void Hide() { driver_.HideCursor(); }
  // Takes the position and buttons into X, Y and Buttons.
  void Read();
  bool LeftDown() const;
  // The user closed the screen: the tool stops pointing.
  bool Closed() const { return driver_.QuitRequested(); }

  int X = 0, Y = 0, Buttons = 0;

 private:
  platform::vga::MouseDriver& driver_;
};

#endif
