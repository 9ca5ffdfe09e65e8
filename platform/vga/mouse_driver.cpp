/*
 * Turns the screen's queued events into the state a program polls for. Read passes events to
 * Apply, which updates the position, the held buttons and the quit flag, then places the cursor
 * and refreshes the display before answering. Each position is limited by the adapter's current
 * size.
 */
#include "platform/vga/mouse_driver.h"

#include <algorithm>

namespace platform::vga {

namespace {
// A mouse reports at most 100 times a second: an idle read waits that long.
constexpr long SamplePeriodMs = 10;
}  // namespace

void MouseDriver::Reset() {
  showCount_ = -1;
  held_ = 0;
  UpdateCursor();
}

void MouseDriver::ShowCursor() {
  // Shows beyond 0 are not banked, but hides add up: after two hides from 0 the count is -2 and
  // two shows are needed.
  if (showCount_ < 0) ++showCount_;
  UpdateCursor();
}

void MouseDriver::HideCursor() {
  --showCount_;
  UpdateCursor();
}

MouseState MouseDriver::Read() {
  screen::Backend* backend = display_.Backend();
  bool pending = false;
  screen::Event event;
  while (backend && backend->Poll(event)) {
    pending = true;
    if (Apply(event)) break;
  }
  // Limits the old position again, in case the mode became smaller with no event since.
  MoveTo(x_, y_);
  UpdateCursor();
  display_.Refresh(!pending);
  if (backend && !pending) {
    backend->Idle();
    backend->Wait(SamplePeriodMs);
  }
  return {x_, y_, held_};
}

bool MouseDriver::Apply(const screen::Event& event) {
  switch (event.kind) {
    case screen::EventKind::Motion: MoveTo(event.x, event.y); return false;
    case screen::EventKind::ButtonDown:
      MoveTo(event.x, event.y);
      held_ |= event.button;
      return true;
    case screen::EventKind::ButtonUp:
      MoveTo(event.x, event.y);
      held_ &= ~event.button;
      return true;
    case screen::EventKind::Quit: quit_ = true; return true;
    case screen::EventKind::Capture: display_.Refresh(true); return false;
    case screen::EventKind::Wheel: MoveTo(event.x, event.y); return false;
    case screen::EventKind::Key:
    case screen::EventKind::Clipboard: return false;
  }
  return false;
}

void MouseDriver::MoveTo(int x, int y) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
  x_ = std::clamp(x, 0, std::max(adapter_.Width() - 1, 0));
  y_ = std::clamp(y, 0, std::max(adapter_.Height() - 1, 0));
}

void MouseDriver::UpdateCursor() { display_.SetCursor(showCount_ == 0, x_, y_); }

}  // namespace platform::vga
