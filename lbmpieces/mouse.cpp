/*
 * LeftDown tests the buttons stored by the last Read, not the live mouse.
 */
#include "lbmpieces/mouse.h"

void TMouse::Read() {
  platform::vga::MouseState state = driver_.Read();
  X = state.x;
  Y = state.y;
  Buttons = state.buttons;
}

bool TMouse::LeftDown() const { return Buttons & platform::screen::ButtonLeft; }
