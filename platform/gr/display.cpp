// Showing the frame: what changed since the last shown frame is kept as a
// short list of rectangles; each is composed (palette conversion, then the
// cursor overlay) into the backend's surface, which keeps its contents from
// one frame to the next, and the result is presented at no more than one
// frame per display refresh over time (see the pacing below).
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/gr/layer.h"

namespace platform::gr {
namespace {

constexpr size_t MaxDirtyRects = 16;

// Which byte of a word is the first (lowest address) or the last one that is
// set in bits: words are loaded in the machine's byte order.
int LowestByteDiffering(uint64_t bits) {
  return (std::endian::native == std::endian::little ? std::countr_zero(bits) : std::countl_zero(bits)) / 8;
}
int HighestByteDiffering(uint64_t bits) {
  return 7 - (std::endian::native == std::endian::little ? std::countl_zero(bits) : std::countr_zero(bits)) / 8;
}

struct Display {
  screen::Backend* injected = nullptr;
  screen::Backend* open = nullptr;
  std::vector<Rect> dirty;
  std::vector<Rect> shownOverlay;     // overlay rectangles of the last shown frame
  bool overlayChanged = false;
  bool showRequested = false;
  bool wholeNext = true;              // the surface shows nothing yet: show all that is dirty
  std::vector<uint8_t> shown;         // the frame's bytes as last converted, frame-sized
  std::array<uint32_t, 256> shownPalette{};   // the palette they were converted with
  std::vector<Rect> leftOverlay;      // overlay rectangles the last overlay change left
  std::vector<Rect> changed;          // boxes of the frame being shown that differ from the last
  // The pacing: frames shown at one per refresh over time, one of them ahead
  // of that rate. Each frame shown moves this on by a refresh from the later
  // of itself and now; a frame may be shown once it is less than a refresh
  // ahead. So a frame after a quiet refresh is shown at once, and so is the
  // one after it (a click's press and release), while frames that keep
  // coming faster than the refresh (a drag, an animation) are held back to
  // one per refresh.
  long paceMs = LONG_MIN / 2;
  long retryMs = LONG_MIN / 2;        // no surface could be had: the next try
  long framesShown = 0;
};

Display display;

// Adds r unless it is already covered, merging it with every rectangle it
// touches; too many rectangles collapse into their bounding box.
void AddDirty(Rect r) {
  auto& list = display.dirty;
  // Most marks of a repaint fall inside the last rectangle (a full repaint:
  // the whole screen).
  if (!list.empty() && list.back().Covers(r)) return;
  r = r.Intersect(ScreenRect());
  if (r.Empty()) return;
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
  return display.open && (!display.dirty.empty() || display.overlayChanged || display.showRequested ||
                          display.open->SurfaceLost());
}

// The frame's bytes of the pixels x1..x2 of row y.
const uint8_t* FrameBytes(const GrFrame& f, int y, int x, int bytesPerPixel) {
  return reinterpret_cast<const uint8_t*>(f.gf_baseaddr[0]) + static_cast<ptrdiff_t>(y) * f.gf_lineoffset +
         static_cast<ptrdiff_t>(x) * bytesPerPixel;
}

// The first byte where two rows of n bytes differ, sought a word at a time;
// they differ somewhere.
size_t FirstDifference(const uint8_t* a, const uint8_t* b, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return i + static_cast<size_t>(LowestByteDiffering(x ^ y));
  }
  while (a[i] == b[i]) ++i;
  return i;
}

// The last byte where two rows of n bytes differ; they differ somewhere.
size_t LastDifference(const uint8_t* a, const uint8_t* b, size_t n) {
  size_t end = n;
  for (; end >= 8; end -= 8) {
    uint64_t x, y;
    std::memcpy(&x, a + end - 8, 8);
    std::memcpy(&y, b + end - 8, 8);
    if (x != y) return end - 8 + static_cast<size_t>(HighestByteDiffering(x ^ y));
  }
  do --end;
  while (a[end] == b[end]);
  return end;
}

// The first and last pixels of a row that differ between two copies of it;
// first > last when none does. memcmp tells an unchanged row fastest.
std::pair<int, int> DifferingPixels(const uint8_t* a, const uint8_t* b, int width, int bytesPerPixel) {
  const size_t n = static_cast<size_t>(width) * bytesPerPixel;
  if (std::memcmp(a, b, n) == 0) return {width, width - 1};
  return {static_cast<int>(FirstDifference(a, b, n)) / bytesPerPixel,
          static_cast<int>(LastDifference(a, b, n)) / bytesPerPixel};
}

// Converts pixels of the frame into the surface: through the palette, or
// the true-colour value without its top byte. The palette is read once: the
// surface's pixels could otherwise alias it, and every pixel would read it
// again. Four pixels are looked up before they are stored, so that the
// look-ups need not wait for the stores.
void Convert(const uint8_t* in, uint32_t* out, int count, const uint32_t* palette) {
  int i = 0;
  if (palette) {
    for (; i + 4 <= count; i += 4) {
      const uint32_t a = palette[in[i]], b = palette[in[i + 1]], c = palette[in[i + 2]], d = palette[in[i + 3]];
      out[i] = a;
      out[i + 1] = b;
      out[i + 2] = c;
      out[i + 3] = d;
    }
    for (; i < count; ++i) out[i] = palette[in[i]];
    return;
  }
  for (; i < count; ++i) {
    uint32_t v;
    std::memcpy(&v, in + static_cast<ptrdiff_t>(i) * 4, 4);
    out[i] = v & 0xFFFFFF;
  }
}

// Rows as wide as the frame's lines lie one after another in the frame and
// in the kept copy: this many of them unchanged are passed over with one
// comparison (a full repaint changes few rows).
constexpr int RowsPerBlock = 16;

// Composes the base picture of r into the surface, converting only the
// pixels that differ from the frame last shown (all of them when forced),
// and appends to changed the boxes the surface now differs in: runs of
// changed rows, each as wide as their changed pixels.
void ComposeBase(const screen::Surface& s, const Rect& r, bool forced, std::vector<Rect>& changed) {
  const GrFrame& f = GrScreenContext()->gc_frame;
  const int bytesPerPixel = f.gf_driver->bytesPerPixel;
  const uint32_t* palette = bytesPerPixel == 1 ? PaletteRgb() : nullptr;
  const bool wholeLines = !forced && r.x1 == 0 && r.Width() * bytesPerPixel == f.gf_lineoffset;
  const auto shownAt = [&](int y) {
    return display.shown.data() + static_cast<ptrdiff_t>(y) * f.gf_lineoffset +
           static_cast<ptrdiff_t>(r.x1) * bytesPerPixel;
  };
  Rect run;   // the changed rows above y, not yet appended
  const auto endRun = [&] {
    if (!run.Empty()) changed.push_back(run);
    run = Rect{};
  };
  for (int y = r.y1; y <= r.y2;) {
    const int blockEnd = std::min(r.y2, y + RowsPerBlock - 1);
    if (wholeLines && blockEnd - y + 1 == RowsPerBlock &&
        std::memcmp(FrameBytes(f, y, 0, bytesPerPixel), shownAt(y),
                    static_cast<size_t>(RowsPerBlock) * f.gf_lineoffset) == 0) {
      endRun();
      y = blockEnd + 1;
      continue;
    }
    for (; y <= blockEnd; ++y) {
      const uint8_t* in = FrameBytes(f, y, r.x1, bytesPerPixel);
      uint8_t* shown = shownAt(y);
      const auto [first, last] =
          forced ? std::pair<int, int>{0, r.Width() - 1} : DifferingPixels(in, shown, r.Width(), bytesPerPixel);
      if (first > last) {
        endRun();
        continue;
      }
      const ptrdiff_t offset = static_cast<ptrdiff_t>(first) * bytesPerPixel;
      const int count = last - first + 1;
      Convert(in + offset, s.pixels + static_cast<ptrdiff_t>(y) * s.pitch + r.x1 + first, count, palette);
      std::memcpy(shown + offset, in + offset, static_cast<size_t>(count) * bytesPerPixel);
      run = run.Union({r.x1 + first, y, r.x1 + last, y});
    }
  }
  endRun();
}

// Whether the surface may not show what the kept copy of the frame says,
// so that every dirty pixel must be converted: a new screen, or a palette
// changed since the last frame. Takes the current palette.
bool TakeWholeConversion() {
  const GrFrame& f = GrScreenContext()->gc_frame;
  const size_t bytes = static_cast<size_t>(f.gf_lineoffset) * (ScreenRect().y2 + 1);
  bool whole = display.wholeNext || display.shown.size() != bytes;
  display.shown.resize(bytes);
  if (f.gf_driver->bytesPerPixel == 1) {
    const uint32_t* palette = PaletteRgb();
    whole = whole || !std::equal(display.shownPalette.begin(), display.shownPalette.end(), palette);
    std::copy(palette, palette + display.shownPalette.size(), display.shownPalette.begin());
  }
  return whole;
}

// The overlay moved: the places it left and the places it now covers.
void TakeOverlayChange() {
  for (const Rect& r : display.shownOverlay) AddDirty(r);
  display.leftOverlay = display.shownOverlay;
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
  display.paceMs = display.retryMs = LONG_MIN / 2;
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
  const long left = std::max(display.paceMs - display.open->RefreshMs(), display.retryMs) - clock::Milliseconds();
  return left > 0 ? left : 0;
}

void ShowFrame() {
  if (MsUntilShowDue() != 0) return;
  // Frames are paced from the start of one show to the start of the next, so
  // the time a show takes does not add to the wait for the following one.
  const long startMs = clock::Milliseconds();
  if (display.open->SurfaceLost()) {
    display.wholeNext = true;
    AddDirty(ScreenRect());
  }
  const screen::Surface surface = display.open->BeginFrame();
  // No surface now: the frame stays pending and is tried again a refresh
  // later, not at once (the loop would turn without waiting).
  if (!surface.pixels) {
    display.retryMs = startMs + std::max(1L, display.open->RefreshMs());
    return;
  }
  if (SyncServerPointer(*display.open)) display.overlayChanged = true;
  if (display.overlayChanged) TakeOverlayChange();
  // Only what differs from the frame last shown is converted and sent; the
  // places the overlay left are converted again whatever the copy says, and
  // the overlay's pixels always count as changed.
  const bool whole = TakeWholeConversion();
  std::vector<Rect>& changed = display.changed;
  changed.clear();
  for (const Rect& r : display.dirty) {
    ComposeBase(surface, r, whole, changed);
    for (const Rect& o : display.leftOverlay)
      if (!whole && !o.Intersect(r).Empty()) ComposeBase(surface, o.Intersect(r), true, changed);
    ComposeOverlay(surface, r);
    for (const Rect& o : display.shownOverlay)
      if (!o.Intersect(r).Empty()) changed.push_back(o.Intersect(r));
  }
  display.leftOverlay.clear();
  display.dirty.clear();
  const bool requested = display.showRequested || display.wholeNext;
  display.showRequested = display.wholeNext = false;
  // Nothing differs: no frame is shown, and none is due later for it.
  if (changed.empty() && !requested) return;
  for (const Rect& r : changed) display.open->Changed(r.x1, r.y1, r.Width(), r.Height());
  display.open->Present();
  display.paceMs = std::max(display.paceMs, startMs) + display.open->RefreshMs();
  ++display.framesShown;
}

}  // namespace platform::gr

extern "C" long GrFramesShown(void) { return platform::gr::display.framesShown; }

extern "C" int GrScreenScriptFailed(void) {
  return !platform::gr::display.injected && platform::screen::LastFailure() == platform::screen::Failure::Script;
}
