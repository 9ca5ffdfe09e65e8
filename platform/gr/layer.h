// How the parts of the graphics layer reach one another: the screen and the
// current context (context.cpp, modes.cpp), colours (colors.cpp), showing
// frames (display.cpp), the pointer and its input (mouse.cpp) and the cursor
// overlay (cursor.cpp). Not for the toolkit.
#ifndef ORVEX_PLATFORM_GR_LAYER_H
#define ORVEX_PLATFORM_GR_LAYER_H

#include <cstdint>
#include <vector>

#include "platform/gr/frame.h"
#include "platform/gr/geometry.h"
#include "platform/gr/gr.h"
#include "platform/screen/screen.h"

namespace platform::gr {

// Contexts and pattern frames larger than this on a side are refused.
constexpr int MaxFrameSide = 16384;

// gf_memflags bits: what the layer allocated and must free.
constexpr char OwnsContextPixels = 0x01;
constexpr char OwnsContextRecord = 0x02;
constexpr char OwnsPatternPixels = 0x04;

// ---- Contexts ----
// The static copy GrSetContext fills (what GrCurrentContext returns).
GrContext& CurrentContext();
// Screen and current context become the whole frame (an empty frame in text
// mode: no pixels, GrMaxX = GrMaxY = 0).
void InstallScreen(const GrFrame& frame, int width, int height);
inline bool HasPixels(const GrContext& c) {
  return c.gc_frame.gf_driver && c.gc_frame.gf_baseaddr[0];
}
inline Rect Bounds(const GrContext& c) { return {0, 0, c.gc_xmax, c.gc_ymax}; }
inline Rect ClipRect(const GrContext& c) {
  return {c.gc_xcliplo, c.gc_ycliplo, c.gc_xcliphi, c.gc_ycliphi};
}

// ---- Modes ----
// Format of the screen and of new contexts and pixmaps (256 colours before
// any graphics mode).
const GrFrameDriver& ScreenFormat();
// The whole screen, empty in text mode.
Rect ScreenRect();

// ---- Colours ----
void ResetColors(const GrFrameDriver* format);   // null: text mode
// 0x00RRGGBB shown for a pixel value of the screen's format.
uint32_t ShownRgb(GrColor value);
// The 256 palette entries as 0x00RRGGBB (palette formats).
const uint32_t* PaletteRgb();

// ---- Showing frames ----
// Tests: use this backend instead of the process's screen backend.
void UseBackend(platform::screen::Backend* backend);
// The open backend, null in text mode.
platform::screen::Backend* OpenBackend();
bool OpenDisplay(int width, int height);
void CloseDisplay();
// Something was drawn into the screen's frame at r (screen coordinates).
void MarkDirty(const Rect& r);
// The cursor or its drag shape moved, appeared or vanished.
void MarkOverlayChanged();
// Show the next frame even if nothing changed (a capture was asked for).
void RequestShow();
// Composes and presents the frame if it changed and a refresh is due.
void ShowFrame();
// Milliseconds until a pending frame may be shown; -1 when none is pending.
long MsUntilShowDue();

// ---- Pointer and input ----
struct Point {
  int x, y;
};
Point PointerPosition();
bool MouseInitialised();
// Moves queued backend input into the event queue and the pointer state.
void PumpInput();
// A new screen: no button held, no shift state, no motion, no close request,
// an empty queue, the pointer at the top left and free to roam the screen.
void ResetInput();

// ---- Cursor overlay ----
// Rectangles the shown cursor and its drag shape cover (screen coordinates).
void AppendOverlayRects(std::vector<Rect>& out);
// Draws the cursor and drag shape onto the surface, inside r only; the
// surface already holds the frame there.
void ComposeOverlay(const platform::screen::Surface& surface, const Rect& r);
// Lets the backend's display draw the cursor where it can (no drag shape is
// on); true when what it draws changed, so the overlay must be composed
// again.
bool SyncServerPointer(platform::screen::Backend& backend);
// A new screen: its display draws no pointer yet.
void ForgetServerPointer();
// Whether a move of the pointer changes the composed overlay.
bool OverlayFollowsPointer();
// Hides the cursor and uninstalls it (the layer's own default is destroyed).
void ReleaseCursor();
// Installs the layer's default arrow when no cursor is set; cursor hidden,
// NORMAL mode.
void ResetCursorForInit();

}  // namespace platform::gr

#endif
