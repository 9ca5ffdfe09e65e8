/*
 * Brings the adapter's frame to the backend when something has changed. Refresh has FollowMode fit
 * the backend to the mode, compares the adapter's generation with the one last shown, holds back
 * until the refresh interval is over, then composes the pixels, lays the arrow on top and presents
 * them.
 */
#include "platform/vga/display.h"

#include <array>

#include "platform/clock/clock.h"

namespace platform::vga {

namespace {

// The arrow: 'X' outline (black), '.' inside (white), hot spot top left.
constexpr std::array<const char*, 19> Arrow = {
    "X",          "XX",         "X.X",         "X..X",        "X...X",
    "X....X",     "X.....X",    "X......X",    "X.......X",   "X........X",
    "X.....XXXXX", "X..X..X",   "X.X X..X",    "XX  X..X",    "X    X..X",
    "     X..X",  "      X..X", "      X..X",  "       XX"};

// Repeats the top two bits at the bottom, so that the full range is reached: 63 becomes 255, and
// 42 becomes 168 + 2 = 170.
uint32_t Widen(const Rgb6& c) {
  auto eight = [](uint8_t v) { return static_cast<uint32_t>(v << 2 | v >> 4); };
  return eight(c.red) << 16 | eight(c.green) << 8 | eight(c.blue);
}

}  // namespace

bool Display::FollowMode() {
  if (!backend_) return adapter_.Width() == 0;
  int width = adapter_.Width(), height = adapter_.Height();
  if (width == openWidth_ && height == openHeight_) return true;
  if (width == 0) {
    backend_->Close();
  } else if (!backend_->Open(width, height)) {
    // Forgetting the size makes the next call try to open again.
    openWidth_ = openHeight_ = 0;
    return false;
  }
  openWidth_ = width;
  openHeight_ = height;
  // A number the counter does not reach in practice, so the first Refresh at a new size counts as
  // a change.
  shownGeneration_ = ~uint64_t{0};
  return true;
}

void Display::SetCursor(bool shown, int x, int y) {
  // Moves of a hidden cursor are not recorded and cause no redraw; the call that shows it brings
  // its position.
  if (shown == cursorShown_ && (!shown || (x == cursorX_ && y == cursorY_))) return;
  cursorShown_ = shown;
  cursorX_ = x;
  cursorY_ = y;
  cursorChanged_ = true;
}

void Display::Refresh(bool force) {
  if (!FollowMode() || openWidth_ == 0) return;
  bool changed = adapter_.Generation() != shownGeneration_ || cursorChanged_;
  long now = clock::Milliseconds();
  bool due = force || !shownOnce_ || now - lastShownMs_ >= backend_->RefreshMs();
  // A change that is not yet due stays pending, as nothing is marked shown; a later call must come
  // to show it.
  if (!changed || !due) return;
  screen::Surface surface = backend_->BeginFrame();
  if (surface.pixels) {
    Compose(surface);
    if (cursorShown_) DrawCursor(surface);
  }
  backend_->Present();
  shownGeneration_ = adapter_.Generation();
  cursorChanged_ = false;
  lastShownMs_ = now;
  shownOnce_ = true;
}

void Display::Compose(const screen::Surface& surface) const {
  bool planar = adapter_.Mode() == Mode640x480x16;
  // Colours are resolved once per frame, which leaves one table lookup for each pixel.
  std::array<uint32_t, DacColours> rgb{};
  for (int colour = 0; colour < DacColours; ++colour)
    rgb[colour] = Widen(adapter_.Dac(planar ? adapter_.PaletteRegister(colour & 0x0F) : colour));
  for (int y = 0; y < openHeight_; ++y) {
    uint32_t* row = surface.pixels + static_cast<long>(y) * surface.pitch;
    for (int x = 0; x < openWidth_; ++x) row[x] = rgb[adapter_.ReadPixel(x, y)];
  }
}

void Display::DrawCursor(const screen::Surface& surface) const {
  for (int dy = 0; dy < static_cast<int>(Arrow.size()); ++dy) {
    int y = cursorY_ + dy;
    if (y < 0 || y >= openHeight_) continue;
    // Rows differ in length and end at their terminating zero.
    for (int dx = 0; Arrow[dy][dx]; ++dx) {
      int x = cursorX_ + dx;
      char dot = Arrow[dy][dx];
      if (x < 0 || x >= openWidth_ || dot == ' ') continue;
      surface.pixels[static_cast<long>(y) * surface.pitch + x] = dot == 'X' ? 0x000000 : 0xFFFFFF;
    }
  }
}

}  // namespace platform::vga
