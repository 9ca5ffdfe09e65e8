// Shows an emulated VGA adapter through the platform screen: the frame of the
// current graphics mode, its colours taken through the palette registers (in
// 16 colours) and the DAC (6-bit components widened to 8 bits), with a
// software mouse cursor composed over it when one is shown. The backend is
// opened at the mode's size, resized when the mode changes and closed in text
// mode. A null backend shows nothing.
#ifndef ORVEX_PLATFORM_VGA_DISPLAY_H
#define ORVEX_PLATFORM_VGA_DISPLAY_H

#include <cstdint>

#include "platform/screen/screen.h"
#include "platform/vga/adapter.h"

namespace platform::vga {

class Display {
 public:
  Display(const Adapter& adapter, screen::Backend* backend) : adapter_(adapter), backend_(backend) {}

  screen::Backend* Backend() const { return backend_; }
  // Opens, resizes or closes the backend to suit the adapter's mode; false
  // when a graphics mode cannot be shown.
  bool FollowMode();
  // The cursor's hot spot in frame coordinates, and whether it is drawn.
  void SetCursor(bool shown, int x, int y);
  // Shows the frame if it or the cursor changed, at most once per display
  // refresh unless forced.
  void Refresh(bool force = false);

 private:
  void Compose(const screen::Surface& surface) const;
  void DrawCursor(const screen::Surface& surface) const;

  const Adapter& adapter_;
  screen::Backend* backend_;
  int openWidth_ = 0, openHeight_ = 0;
  uint64_t shownGeneration_ = ~uint64_t{0};
  bool cursorShown_ = false;
  int cursorX_ = 0, cursorY_ = 0;
  bool cursorChanged_ = false;
  long lastShownMs_ = 0;
  bool shownOnce_ = false;
};

}  // namespace platform::vga

#endif
