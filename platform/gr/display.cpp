// Showing the frame: what changed since the last shown frame is kept as a
// short list of rectangles; each is composed (palette conversion, then the
// cursor overlay) into the backend's surface, which keeps its contents from
// one frame to the next, and the result is presented at most once per
// display refresh.
#include <climits>
#include <utility>
#include <vector>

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
  bool wholeNext = true;              // the surface shows nothing yet: show all that is dirty
  std::vector<Rect> changed;          // boxes of the frame being shown that differ from the last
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

// Converts one row of the frame into the surface, writing only the pixels
// that differ from what the surface shows; the first and last columns
// written, or first > last when the row is unchanged.
template <class Pixel, class Convert>
std::pair<int, int> ConvertRow(const Pixel* in, uint32_t* out, int width, Convert convert) {
  int i = 0;
  while (i < width && out[i] == convert(in[i])) ++i;
  const int first = i;
  int last = i - 1;
  for (; i < width; ++i) {
    const uint32_t v = convert(in[i]);
    if (out[i] != v) {
      out[i] = v;
      last = i;
    }
  }
  return {first, last};
}

// Composes the base picture of r into the surface and appends to changed
// the boxes where the surface now differs from the frame shown before: runs
// of changed rows, each as wide as their changed columns. The width and the
// palette are read once: the surface's pixels could otherwise alias them,
// and every pixel would read them again.
void ComposeBase(const screen::Surface& s, const Rect& r, std::vector<Rect>& changed) {
  const GrFrame& f = GrScreenContext()->gc_frame;
  const int width = r.Width();
  const uint32_t* palette = f.gf_driver->bytesPerPixel == 1 ? PaletteRgb() : nullptr;
  Rect run;   // the changed rows above y, not yet appended
  for (int y = r.y1; y <= r.y2; ++y) {
    uint32_t* out = s.pixels + static_cast<ptrdiff_t>(y) * s.pitch + r.x1;
    const char* row = f.gf_baseaddr[0] + static_cast<ptrdiff_t>(y) * f.gf_lineoffset;
    const auto [first, last] =
        palette ? ConvertRow(reinterpret_cast<const uint8_t*>(row) + r.x1, out, width,
                             [palette](uint8_t v) { return palette[v]; })
                : ConvertRow(reinterpret_cast<const uint32_t*>(row) + r.x1, out, width,
                             [](uint32_t v) { return v & 0xFFFFFF; });
    if (first > last) {
      if (!run.Empty()) changed.push_back(run);
      run = Rect{};
      continue;
    }
    run = run.Union({r.x1 + first, y, r.x1 + last, y});
  }
  if (!run.Empty()) changed.push_back(run);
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
  display.wholeNext = true;
  display.lastShownMs = LONG_MIN / 2;
  ForgetServerPointer();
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
  if (SyncServerPointer(*display.open)) display.overlayChanged = true;
  if (display.overlayChanged) TakeOverlayChange();
  // Only what differs from the frame last shown is sent; the overlay's
  // pixels always count as changed, since the base was composed under them.
  std::vector<Rect>& changed = display.changed;
  changed.clear();
  for (const Rect& r : display.dirty) {
    const size_t before = changed.size();
    ComposeBase(surface, r, changed);
    if (display.wholeNext) {
      changed.resize(before);
      changed.push_back(r);
    }
    ComposeOverlay(surface, r);
    for (const Rect& o : display.shownOverlay)
      if (!o.Intersect(r).Empty()) changed.push_back(o.Intersect(r));
  }
  display.dirty.clear();
  const bool requested = display.showRequested || display.wholeNext;
  display.showRequested = display.wholeNext = false;
  // Nothing differs: no frame is shown, and none is due later for it.
  if (changed.empty() && !requested) return;
  for (const Rect& r : changed) display.open->Changed(r.x1, r.y1, r.Width(), r.Height());
  display.open->Present();
  display.lastShownMs = startMs;
  ++display.framesShown;
}

}  // namespace platform::gr

extern "C" long GrFramesShown(void) { return platform::gr::display.framesShown; }

extern "C" int GrScreenScriptFailed(void) {
  return !platform::gr::display.injected && platform::screen::LastFailure() == platform::screen::Failure::Script;
}
