/*
 * Switches the adapter's mode first and then has the display follow it, on entering and on leaving
 * alike.
 */
#include "platform/vga/graphics_driver.h"

#include <algorithm>

namespace platform::vga {

bool GraphicsDriver::Enter() {
  adapter_.SetMode(Mode640x480x16);
  if (display_.FollowMode()) return true;
  Leave();
  return false;
}

void GraphicsDriver::Leave() {
  // Comes before the mode change, which clears video memory, and is forced so that the refresh
  // interval cannot hold the frame back.
  display_.Refresh(true);
  adapter_.SetMode(ModeText80x25);
  display_.FollowMode();
}

void GraphicsDriver::FilledRectangle(int left, int top, int right, int bottom, int colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, adapter_.Width() - 1);
  bottom = std::min(bottom, adapter_.Height() - 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) PutPixel(x, y, colour);
}

}  // namespace platform::vga
