// The PC the image-pieces tool runs on: an emulated VGA adapter shown through
// the platform screen, its graphics driver, BIOS text output and the mouse
// driver, wired together. Built on the process's screen backend; a null
// backend gives a machine without a screen (for tests of drawing alone).
#ifndef ORVEX_PLATFORM_VGA_PC_H
#define ORVEX_PLATFORM_VGA_PC_H

#include "platform/vga/adapter.h"
#include "platform/vga/bios_text.h"
#include "platform/vga/display.h"
#include "platform/vga/graphics_driver.h"
#include "platform/vga/mouse_driver.h"

namespace platform::vga {

struct Pc {
  explicit Pc(screen::Backend* backend)
      : display(adapter, backend), graphics(adapter, display), text(adapter), mouse(display, adapter) {}

  Adapter adapter;
  Display display;
  GraphicsDriver graphics;
  BiosText text;
  MouseDriver mouse;
};

}  // namespace platform::vga

#endif
