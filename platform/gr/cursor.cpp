// Software mouse cursors. The cursor and its drag shape (rubber band, line,
// moving box) are never drawn into the frame: they are composed over it each
// time a frame is shown, the shape in XOR over the frame and the cursor.
// Where the backend's display can draw a pointer (a window on a display
// server), the cursor without a drag shape is drawn by it instead, so that
// moving the pointer shows no frame.
#include <algorithm>
#include <cstdarg>
#include <vector>

#include "platform/gr/layer.h"

struct GrCursor {
  int width = 0, height = 0;
  int hotx = 0, hoty = 0;
  std::vector<GrColor> values;        // colour value of each pixel, row by row
  std::vector<unsigned char> opaque;  // 0: transparent
  bool layersOwn = false;             // the layer's default arrow
};

namespace platform::gr {
namespace {

constexpr int MaxCursorSide = 256;
// Hot points and drag offsets beyond this are pulled in, so that positions
// computed from them stay far from overflow.
constexpr int MaxOffset = 4 * MaxFrameSide;

struct CursorState {
  GrCursor* cursor = nullptr;
  bool shown = false;
  int mode = GR_M_CUR_NORMAL;
  int xanchor = 0, yanchor = 0;       // RUBBER, LINE
  int dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0;   // BOX, relative to the pointer
  GrColor color = 0;                  // value XORed in
};

CursorState state;

// What the backend's display draws as the pointer.
struct ServerPointer {
  bool drawing = false;               // it draws the cursor, not the overlay
  std::vector<uint32_t> pixels;       // the image it was given last (empty: none)
  int width = 0, hotx = 0, hoty = 0;
};

ServerPointer server;

// The default arrow, 12 x 16 with its hot point at (1, 1): k border, r inside.
constexpr const char* DefaultArrow[16] = {
    "kk..........", "krk.........", "krrk........", "krrrk.......",
    "krrrrk......", "krrrrrk.....", "krrrrrrk....", "krrrrrrrk...",
    "krrrrrrrrk..", "krrrrrrrrrk.", "krrrrrkkkkkk", "krrkrrk.....",
    "krk.krrk....", "kk...krrk...", "k....krrk...", "......kk...."};

int Limited(int v) { return std::clamp(v, -MaxOffset, MaxOffset); }

GrCursor* BuildDefaultArrow() {
  const GrColor table[] = {2, GrAllocColor(0, 0, 0), GrAllocColor(255, 0, 0)};
  char pixels[16 * 12];
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 12; ++x)
      pixels[y * 12 + x] = DefaultArrow[y][x] == 'k' ? 1 : DefaultArrow[y][x] == 'r' ? 2 : 0;
  GrCursor* arrow = GrBuildCursor(pixels, 12, 16, 1, 1, table);
  if (arrow) arrow->layersOwn = true;
  return arrow;
}

void DropIfLayers(GrCursor* c) {
  if (c && c->layersOwn) delete c;
}

Rect CursorRect(const GrCursor& c, Point p) {
  const int x = p.x - c.hotx, y = p.y - c.hoty;
  return {x, y, x + c.width - 1, y + c.height - 1};
}

// The box a RUBBER or BOX shape outlines for the pointer at p.
Rect ShapeBox(Point p) {
  if (state.mode == GR_M_CUR_RUBBER) return SortedRect(state.xanchor, state.yanchor, p.x, p.y);
  return SortedRect(p.x + state.dx1, p.y + state.dy1, p.x + state.dx2, p.y + state.dy2);
}

bool HasShape() { return state.mode != GR_M_CUR_NORMAL; }

bool CursorComposed() { return state.shown && state.cursor && !(server.drawing && !HasShape()); }

// The image of the cursor for the display, in the colours it shows now.
std::vector<uint32_t> PointerPixels(const GrCursor& c) {
  std::vector<uint32_t> pixels(c.values.size());
  for (size_t i = 0; i < pixels.size(); ++i)
    if (c.opaque[i]) pixels[i] = 0xFF000000u | ShownRgb(c.values[i]);
  return pixels;
}

// The pixel value shown at (x, y) before the shape: the cursor's where it is
// opaque, else the frame's.
GrColor ValueUnderShape(int x, int y, const Rect& cursorRect) {
  if (cursorRect.Contains(x, y)) {
    const GrCursor& c = *state.cursor;
    const size_t i = static_cast<size_t>(y - cursorRect.y1) * c.width + (x - cursorRect.x1);
    if (c.opaque[i]) return c.values[i];
  }
  const GrFrame& f = GrScreenContext()->gc_frame;
  return f.gf_driver->read(f, x, y);
}

void ComposeCursor(const screen::Surface& s, const Rect& cursorRect, const Rect& r) {
  const GrCursor& c = *state.cursor;
  const Rect visible = cursorRect.Intersect(r);
  for (int y = visible.y1; y <= visible.y2; ++y) {
    for (int x = visible.x1; x <= visible.x2; ++x) {
      const size_t i = static_cast<size_t>(y - cursorRect.y1) * c.width + (x - cursorRect.x1);
      if (c.opaque[i]) s.pixels[static_cast<ptrdiff_t>(y) * s.pitch + x] = ShownRgb(c.values[i]);
    }
  }
}

void ComposeShape(const screen::Surface& s, Point p, const Rect& cursorRect, const Rect& r) {
  const GrColor mask = ScreenFormat().valueMask;
  auto xorAt = [&](int x, int y) {
    const GrColor v = (ValueUnderShape(x, y, cursorRect) ^ state.color) & mask;
    s.pixels[static_cast<ptrdiff_t>(y) * s.pitch + x] = ShownRgb(v);
  };
  if (state.mode == GR_M_CUR_LINE) {
    ForEachLinePixel(p.x, p.y, state.xanchor, state.yanchor, r, xorAt);
    return;
  }
  auto part = [&](const Rect& piece) {
    const Rect v = piece.Intersect(r);
    for (int y = v.y1; y <= v.y2; ++y)
      for (int x = v.x1; x <= v.x2; ++x) xorAt(x, y);
  };
  ForEachOutlinePart(
      ShapeBox(p), [&](int xa, int xb, int y) { part({xa, y, xb, y}); },
      [&](int x, int ya, int yb) { part({x, ya, x, yb}); });
}

}  // namespace

bool SyncServerPointer(screen::Backend& backend) {
  const bool wanted = state.shown && state.cursor && !HasShape();
  std::vector<uint32_t> pixels = wanted ? PointerPixels(*state.cursor) : std::vector<uint32_t>{};
  const int width = wanted ? state.cursor->width : 0;
  const int hotx = wanted ? state.cursor->hotx : 0, hoty = wanted ? state.cursor->hoty : 0;
  if (pixels == server.pixels && width == server.width && hotx == server.hotx && hoty == server.hoty) return false;
  const bool wasDrawing = server.drawing;
  if (wanted) {
    const screen::PointerImage image{pixels.data(), width, state.cursor->height, hotx, hoty};
    server.drawing = backend.SetPointerImage(&image);
  } else {
    if (server.drawing) backend.SetPointerImage(nullptr);
    server.drawing = false;
  }
  server.pixels = std::move(pixels);
  server.width = width;
  server.hotx = hotx;
  server.hoty = hoty;
  return server.drawing || wasDrawing;
}

void ForgetServerPointer() { server = ServerPointer{}; }

bool OverlayFollowsPointer() { return CursorComposed() || (state.shown && HasShape()); }

void AppendOverlayRects(std::vector<Rect>& out) {
  if (!state.shown || !state.cursor) return;
  const Point p = PointerPosition();
  if (CursorComposed()) out.push_back(CursorRect(*state.cursor, p));
  if (!HasShape()) return;
  if (state.mode == GR_M_CUR_LINE) {
    out.push_back(SortedRect(p.x, p.y, state.xanchor, state.yanchor));
    return;
  }
  ForEachOutlinePart(
      ShapeBox(p), [&](int xa, int xb, int y) { out.push_back({xa, y, xb, y}); },
      [&](int x, int ya, int yb) { out.push_back({x, ya, x, yb}); });
}

void ComposeOverlay(const screen::Surface& surface, const Rect& r) {
  if (!state.shown || !state.cursor) return;
  const Point p = PointerPosition();
  const Rect cursorRect = CursorRect(*state.cursor, p);
  if (!CursorComposed()) return;
  ComposeCursor(surface, cursorRect, r);
  if (HasShape()) ComposeShape(surface, p, cursorRect, r);
}

void ReleaseCursor() {
  if (state.shown) MarkOverlayChanged();
  DropIfLayers(state.cursor);
  state = CursorState{};
}

void ResetCursorForInit() {
  if (!state.cursor) state.cursor = BuildDefaultArrow();
  if (state.shown) MarkOverlayChanged();
  state.shown = false;
  state.mode = GR_M_CUR_NORMAL;
}

}  // namespace platform::gr

using namespace platform::gr;

extern "C" {

GrCursor* GrBuildCursor(const char* pixels, int w, int h, int hotx, int hoty,
                        const GrColor* ct) {
  if (!pixels || w <= 0 || h <= 0 || w > MaxCursorSide || h > MaxCursorSide) return nullptr;
  auto* c = new GrCursor;
  c->width = w;
  c->height = h;
  c->hotx = Limited(hotx);
  c->hoty = Limited(hoty);
  const size_t n = static_cast<size_t>(w) * h;
  c->values.resize(n);
  c->opaque.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const auto v = static_cast<unsigned char>(pixels[i]);
    c->opaque[i] = v != 0;
    if (v) c->values[i] = GR_CTABLE_COLOR(ct, v - 1) & GrCVALUEMASK;
  }
  return c;
}

void GrDestroyCursor(GrCursor* cursor) {
  if (!cursor || cursor == state.cursor) return;
  delete cursor;
}

void MouseSetCursor(GrCursor* cursor) {
  if (state.shown || !cursor || cursor == state.cursor) return;
  DropIfLayers(state.cursor);
  state.cursor = cursor;
}

GrCursor* MouseGetCursor(void) { return state.cursor; }

void MouseDisplayCursor(void) {
  if (!MouseInitialised()) MouseInit();
  if (!state.cursor || state.shown) return;
  state.shown = true;
  MarkOverlayChanged();
}

void MouseEraseCursor(void) {
  if (!state.shown) return;
  state.shown = false;
  MarkOverlayChanged();
}

int MouseCursorIsDisplayed(void) { return state.shown; }

// The shape is composed, never drawn into the frame, so a change while the
// cursor is shown is safe and takes effect at the next shown frame.
void MouseSetCursorMode(int mode, ...) {
  va_list args;
  va_start(args, mode);
  CursorState next = state;
  next.mode = GR_M_CUR_NORMAL;
  if (mode == GR_M_CUR_RUBBER || mode == GR_M_CUR_LINE) {
    next.mode = mode;
    next.xanchor = va_arg(args, int);
    next.yanchor = va_arg(args, int);
    next.color = va_arg(args, GrColor);
  } else if (mode == GR_M_CUR_BOX) {
    next.mode = mode;
    next.dx1 = Limited(va_arg(args, int));
    next.dy1 = Limited(va_arg(args, int));
    next.dx2 = Limited(va_arg(args, int));
    next.dy2 = Limited(va_arg(args, int));
    next.color = va_arg(args, GrColor);
  }
  va_end(args);
  next.color &= GrCVALUEMASK;
  state = next;
  MarkOverlayChanged();
}

}  // extern "C"
