// A small in-memory screen backend for the graphics layer's tests: input is
// pushed by the test, the surface is kept, presents and warps are counted,
// the boxes told changed are kept; it draws the pointer itself when asked to.
// GrFixture sets a mode on it under the test clock.
#ifndef ORVEX_TESTS_GR_GR_FIXTURE_H
#define ORVEX_TESTS_GR_GR_FIXTURE_H

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/gr/gr.h"
#include "platform/gr/layer.h"
#include "platform/screen/screen.h"

class FakeScreen final : public platform::screen::Backend {
 public:
  bool Open(int width, int height) override {
    if (refuseOpen) return false;
    width_ = width;
    height_ = height;
    surface_.assign(static_cast<size_t>(width) * height, 0xDEADBEEF);
    open_ = true;
    return true;
  }
  void Close() override {
    open_ = false;
    ++closes;
  }
  platform::screen::Surface BeginFrame() override {
    if (noSurface) return {};
    return {surface_.data(), width_};
  }
  void Changed(int x, int y, int width, int height) override { changed.push_back({x, y, x + width - 1, y + height - 1}); }
  void Present() override { ++presents; }
  bool SetPointerImage(const platform::screen::PointerImage* image) override {
    if (!drawsPointer) return false;
    pointer.assign(image ? image->pixels : nullptr,
                   image ? image->pixels + static_cast<size_t>(image->width) * image->height : nullptr);
    return true;
  }
  bool Poll(platform::screen::Event& event) override {
    if (input.empty()) return false;
    event = input.front();
    input.pop_front();
    return true;
  }
  void Wait(long timeoutMs) override { waits.push_back(timeoutMs); }
  void WarpPointer(int, int) override { ++warps; }
  long RefreshMs() const override { return refreshMs; }

  void Move(int x, int y) { Push(platform::screen::EventKind::Motion, x, y); }
  void Button(int button, bool down, int x, int y) {
    Push(down ? platform::screen::EventKind::ButtonDown : platform::screen::EventKind::ButtonUp,
         x, y, button);
  }
  void Key(int key, int kbstat = 0) {
    platform::screen::Event e;
    e.kind = platform::screen::EventKind::Key;
    e.key = key;
    e.kbstat = kbstat;
    input.push_back(e);
  }
  void Push(platform::screen::EventKind kind, int x = 0, int y = 0, int button = 0) {
    platform::screen::Event e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    input.push_back(e);
  }

  uint32_t Shown(int x, int y) const { return surface_[static_cast<size_t>(y) * width_ + x]; }
  void Poison() { surface_.assign(surface_.size(), 0xDEADBEEF); }
  bool IsOpen() const { return open_; }

  std::deque<platform::screen::Event> input;
  std::vector<long> waits;
  std::vector<platform::gr::Rect> changed;
  bool drawsPointer = false;
  bool noSurface = false;   // BeginFrame gives none
  std::vector<uint32_t> pointer;   // the image the display draws (empty: none)
  long presents = 0;
  int warps = 0, closes = 0;
  long refreshMs = 0;
  bool refuseOpen = false;

 private:
  int width_ = 0, height_ = 0;
  bool open_ = false;
  std::vector<uint32_t> surface_;
};

// The three frame formats the toolkit uses, as GrSetMode colour counts.
struct ModeCase {
  const char* name;
  GrColor colors;
};
inline const ModeCase AllModes[] = {{"16 colours", 16}, {"256 colours", 256},
                                    {"true colour", 32000}};

class GrFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::UseTestClock(1000);
    platform::gr::UseBackend(&screen);
  }
  void TearDown() override {
    GrSetMode(GR_80_25_text);
    platform::gr::UseBackend(nullptr);
    platform::clock::UseRealClock();
  }
  void SetMode(int w, int h, GrColor colors) {
    ASSERT_TRUE(GrSetMode(GR_width_height_color_graphics, w, h, colors));
  }
  // Shows the pending frame now (as a poll of the event queue would).
  void Show() { platform::gr::ShowFrame(); }

  FakeScreen screen;
};

#endif
