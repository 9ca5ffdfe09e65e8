// Showing the frame: what changed since the last shown frame is kept as a
// short list of rectangles; each is composed (palette conversion, then the
// cursor overlay) into the backend's surface, which keeps its contents from
// one frame to the next, and the result is presented at most once per
// display refresh.
#include <climits>

#include "platform/clock/clock.h"
#include "platform/gr/layer.h"

namespace platform::gr {
namespace {

constexpr size_t MaxDirtyRects = 16;

struct Display {
  screen::Backend* injected = nullptr;
  screen::Backend* open = nullptr;
  std::vector<Rect> dirty;
  std::vector<Rect> shownOverlay;     // overlay rectangles of the last shown frame
  bool overlayChanged = false;
  bool showRequested = false;
  long lastShownMs = LONG_MIN / 2;
  long framesShown = 0;
};

Display display;

// Adds r unless it is already covered, merging it with every rectangle it
// touches; too many rectangles collapse into their bounding box.
void AddDirty(Rect r) {
  r = r.Intersect(ScreenRect());
  if (r.Empty()) return;
  auto& list = display.dirty;
  for (const Rect& d : list)
    if (d.Covers(r)) return;
  for (size_t i = 0; i < list.size();) {
    if (list[i].Touches(r)) {
      r = r.Union(list[i]);
      list.erase(list.begin() + static_cast<ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  list.push_back(r);
  if (list.size() > MaxDirtyRects) {
    Rect all;
    for (const Rect& d : list) all = all.Union(d);
    list.assign(1, all);
  }
}

bool FramePending() {
  return display.open &&
         (!display.dirty.empty() || display.overlayChanged || display.showRequested);
}

// The width and the palette are read once: the surface's pixels could
// otherwise alias them, and every pixel would read them again.
void ComposeBase(const screen::Surface& s, const Rect& r) {
  const GrFrame& f = GrScreenContext()->gc_frame;
  const int width = r.Width();
  const uint32_t* palette = f.gf_driver->bytesPerPixel == 1 ? PaletteRgb() : nullptr;
  for (int y = r.y1; y <= r.y2; ++y) {
    uint32_t* out = s.pixels + static_cast<ptrdiff_t>(y) * s.pitch + r.x1;
    const char* row = f.gf_baseaddr[0] + static_cast<ptrdiff_t>(y) * f.gf_lineoffset;
    if (palette) {
      const auto* in = reinterpret_cast<const uint8_t*>(row) + r.x1;
      for (int i = 0; i < width; ++i) out[i] = palette[in[i]];
    } else {
      const auto* in = reinterpret_cast<const uint32_t*>(row) + r.x1;
      for (int i = 0; i < width; ++i) out[i] = in[i] & 0xFFFFFF;
    }
  }
}

// The overlay moved: the places it left and the places it now covers.
void TakeOverlayChange() {
  for (const Rect& r : display.shownOverlay) AddDirty(r);
  display.shownOverlay.clear();
  AppendOverlayRects(display.shownOverlay);
  for (const Rect& r : display.shownOverlay) AddDirty(r);
  display.overlayChanged = false;
}

void WaitHook(long millisecondsLeft) {
  PumpInput();
  ShowFrame();
  if (clock::IsTestClock() || !display.open) return;
  const long due = MsUntilShowDue();
  display.open->Wait(due >= 0 && due < millisecondsLeft ? due : millisecondsLeft);
  PumpInput();
  ShowFrame();
}

}  // namespace

void UseBackend(screen::Backend* backend) { display.injected = backend; }

screen::Backend* OpenBackend() { return display.open; }

bool OpenDisplay(int width, int height) {
  screen::Backend* backend = display.injected ? display.injected : screen::Current();
  if (!backend || !backend->Open(width, height)) return false;
  display.open = backend;
  display.dirty.clear();
  display.shownOverlay.clear();
  display.overlayChanged = false;
  display.lastShownMs = LONG_MIN / 2;
  clock::SetWaitHook(WaitHook);
  return true;
}

void CloseDisplay() {
  if (display.open) display.open->Close();
  display.open = nullptr;
  display.dirty.clear();
  display.shownOverlay.clear();
  clock::SetWaitHook(nullptr);
}

void MarkDirty(const Rect& r) {
  if (display.open) AddDirty(r);
}

void MarkOverlayChanged() { display.overlayChanged = true; }

void RequestShow() { display.showRequested = true; }

long MsUntilShowDue() {
  if (!FramePending()) return -1;
  const long left = display.lastShownMs + display.open->RefreshMs() - clock::Milliseconds();
  return left > 0 ? left : 0;
}

void ShowFrame() {
  if (MsUntilShowDue() != 0) return;
  // Frames are paced from the start of one show to the start of the next, so
  // the time a show takes does not add to the wait for the following one.
  const long startMs = clock::Milliseconds();
  const screen::Surface surface = display.open->BeginFrame();
  if (!surface.pixels) return;
  if (display.overlayChanged) TakeOverlayChange();
  for (const Rect& r : display.dirty) {
    ComposeBase(surface, r);
    ComposeOverlay(surface, r);
    display.open->Changed(r.x1, r.y1, r.Width(), r.Height());
  }
  display.dirty.clear();
  display.showRequested = false;
  display.open->Present();
  display.lastShownMs = startMs;
  ++display.framesShown;
}

}  // namespace platform::gr

extern "C" long GrFramesShown(void) { return platform::gr::display.framesShown; }

extern "C" int GrScreenScriptFailed(void) {
  return !platform::gr::display.injected && platform::screen::LastFailure() == platform::screen::Failure::Script;
}
