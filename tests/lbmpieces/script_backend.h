// A screen backend for the tests: input from a list of events, every shown
// frame kept.
#ifndef ORVEX_TESTS_LBMPIECES_SCRIPT_BACKEND_H
#define ORVEX_TESTS_LBMPIECES_SCRIPT_BACKEND_H

#include <deque>
#include <vector>

#include "platform/screen/screen.h"

class ScriptBackend : public platform::screen::Backend {
 public:
  using Event = platform::screen::Event;
  using EventKind = platform::screen::EventKind;

  bool Open(int width, int height) override {
    // A refusal leaves size and surface as they were, so Width() stays 0 if nothing was opened
    // before.
    if (refuseOpen) return false;
    width_ = width;
    height_ = height;
    surface_.assign(static_cast<size_t>(width) * height, 0);
    return true;
  }
  // Tests recognise a closed screen by Width() being 0. The surface is kept, but Shown needs the
  // width to find a row and is meaningful only while the screen is open.
  void Close() override { width_ = height_ = 0; }
  platform::screen::Surface BeginFrame() override { return {surface_.data(), width_}; }
  void Present() override { ++presents; }
  // With quitWhenDone set, an empty queue yields Quit on every call and never false, so a caller
  // draining events has to stop at Quit. With it cleared, an empty queue returns false and leaves
  // `event` alone.
  bool Poll(Event& event) override {
    if (events.empty()) {
      if (quitWhenDone) event.kind = EventKind::Quit;
      return quitWhenDone;
    }
    event = events.front();
    events.pop_front();
    return true;
  }
  void Wait(long) override {}
  void WarpPointer(int, int) override {}
  long RefreshMs() const override { return 0; }

  void Move(int x, int y) { Push(EventKind::Motion, x, y, 0); }
  // Queues three events, motion first, so the pointer is already in place when the button goes
  // down.
  void Click(int x, int y, int button = platform::screen::ButtonLeft) {
    Move(x, y);
    Push(EventKind::ButtonDown, x, y, button);
    Push(EventKind::ButtonUp, x, y, button);
  }
  // There is no range check: x and y must lie inside the open screen.
  uint32_t Shown(int x, int y) const { return surface_[static_cast<size_t>(y) * width_ + x]; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  std::deque<Event> events;
  bool quitWhenDone = true;  // a Quit after the last event, so no run can hang
  bool refuseOpen = false;
  int presents = 0;

 private:
  void Push(EventKind kind, int x, int y, int button) {
    Event event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.button = button;
    events.push_back(event);
  }

  int width_ = 0, height_ = 0;
  std::vector<uint32_t> surface_;
};

#endif
