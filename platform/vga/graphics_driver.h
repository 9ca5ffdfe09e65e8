// The graphics driver for VGA 640x480 in 16 colours: enters and leaves the
// graphics mode, fills rectangles, reads and writes pixels. Drawing works in
// whatever graphics mode the adapter is in and is clipped to its screen.
#ifndef ORVEX_PLATFORM_VGA_GRAPHICS_DRIVER_H
#define ORVEX_PLATFORM_VGA_GRAPHICS_DRIVER_H

#include "platform/vga/adapter.h"
#include "platform/vga/display.h"

namespace platform::vga {

class GraphicsDriver {
 public:
  GraphicsDriver(Adapter& adapter, Display& display) : adapter_(adapter), display_(display) {}

  // Mode 12h, shown on the screen; false, back in text mode, when no screen
  // can be opened.
  bool Enter();
  // Shows the last frame, then returns to text mode (the screen closes).
  void Leave();
  // Corners inclusive; nothing is drawn when right < left or bottom < top.
  void FilledRectangle(int left, int top, int right, int bottom, int colour);
  void PutPixel(int x, int y, int colour) { adapter_.WritePixel(x, y, static_cast<uint8_t>(colour)); }
  int GetPixel(int x, int y) const { return adapter_.ReadPixel(x, y); }

 private:
  Adapter& adapter_;
  Display& display_;
};

}  // namespace platform::vga

#endif
