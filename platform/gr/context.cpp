// The screen context, the current context (a copy, as GrSetContext makes it),
// memory contexts and the clip box.
#include <cstdlib>
#include <new>

#include "platform/gr/layer.h"

namespace platform::gr {
namespace {

// Static storage leaves both contexts zeroed, with no driver and no pixels, until InstallScreen
// fills them.
GrContext screenContext{};
GrContext currentContext{};

// The low clip edges stay 0 from the zeroed record; maxima are inclusive, so a width of 640 gives
// gc_xmax and gc_xcliphi 639.
GrContext WholeContext(const GrFrame& frame, int width, int height) {
  GrContext c{};
  c.gc_frame = frame;
  c.gc_xmax = width - 1;
  c.gc_ymax = height - 1;
  c.gc_xcliphi = c.gc_xmax;
  c.gc_ycliphi = c.gc_ymax;
  return c;
}

}  // namespace

GrContext& CurrentContext() { return currentContext; }

// Sizes of zero or less become 1, which keeps the maxima at 0 or above. A memory context that was
// current is replaced by the screen.
void InstallScreen(const GrFrame& frame, int width, int height) {
  screenContext = WholeContext(frame, width > 0 ? width : 1, height > 0 ? height : 1);
  currentContext = screenContext;
}

}  // namespace platform::gr

using namespace platform::gr;

extern "C" {

GrContext* GrCreateContext(int w, int h, char* memory[4], GrContext* where) {
  if (w <= 0 || h <= 0 || w > MaxFrameSide || h > MaxFrameSide) return nullptr;
  const GrFrameDriver& format = ScreenFormat();
  // Rows are packed without padding, so memory passed in must hold h * lineOffset bytes: 100 x 50
  // at 4 bytes per pixel needs 20000.
  const int lineOffset = w * format.bytesPerPixel;
  GrFrame frame{};
  frame.gf_driver = &format;
  frame.gf_lineoffset = lineOffset;
  if (memory && memory[0]) {
    frame.gf_baseaddr[0] = memory[0];
  } else {
    frame.gf_baseaddr[0] = static_cast<char*>(std::calloc(h, lineOffset));
    if (!frame.gf_baseaddr[0]) return nullptr;
    frame.gf_memflags |= OwnsContextPixels;
  }
  GrContext* context = where;
  if (!context) {
    context = new (std::nothrow) GrContext;
    if (!context) {
      if (frame.gf_memflags & OwnsContextPixels) std::free(frame.gf_baseaddr[0]);
      return nullptr;
    }
    // Set before the frame is copied into the record, since GrDestroyContext decides from these
    // flags what to free.
    frame.gf_memflags |= OwnsContextRecord;
  }
  *context = WholeContext(frame, w, h);
  return context;
}

void GrDestroyContext(GrContext* context) {
  if (!context || context == &currentContext || context == &screenContext) return;
  // Copied first, because the flags are still needed around the deletion of the record.
  const GrFrame frame = context->gc_frame;
  // The current context is a copy, so its use of these pixels shows only in the base address.
  // Without the switch, drawing would continue into freed memory.
  if (frame.gf_baseaddr[0] && currentContext.gc_frame.gf_baseaddr[0] == frame.gf_baseaddr[0])
    currentContext = screenContext;
  if (frame.gf_memflags & OwnsContextPixels) std::free(frame.gf_baseaddr[0]);
  if (frame.gf_memflags & OwnsContextRecord) delete context;
}

void GrSetContext(const GrContext* context) {
  currentContext = context ? *context : screenContext;
}

GrContext* GrCurrentContext(void) { return &currentContext; }
GrContext* GrScreenContext(void) { return &screenContext; }

// Changes only the current copy, not the context given to GrSetContext. A box wholly outside
// leaves the old clip box in force.
void GrSetClipBox(int x1, int y1, int x2, int y2) {
  GrContext& c = currentContext;
  const Rect box = SortedRect(x1, y1, x2, y2);
  const Rect inside = box.Intersect(Bounds(c));
  if (inside.Empty()) return;
  c.gc_xcliplo = inside.x1;
  c.gc_ycliplo = inside.y1;
  c.gc_xcliphi = inside.x2;
  c.gc_ycliphi = inside.y2;
}

void GrResetClipBox(void) {
  GrContext& c = currentContext;
  c.gc_xcliplo = c.gc_ycliplo = 0;
  c.gc_xcliphi = c.gc_xmax;
  c.gc_ycliphi = c.gc_ymax;
}

void GrGetClipBox(int* x1p, int* y1p, int* x2p, int* y2p) {
  const GrContext& c = currentContext;
  if (x1p) *x1p = c.gc_xcliplo;
  if (y1p) *y1p = c.gc_ycliplo;
  if (x2p) *x2p = c.gc_xcliphi;
  if (y2p) *y2p = c.gc_ycliphi;
}

int GrMaxX(void) { return currentContext.gc_xmax; }
int GrMaxY(void) { return currentContext.gc_ymax; }
int GrSizeX(void) { return currentContext.gc_xmax + 1; }
int GrSizeY(void) { return currentContext.gc_ymax + 1; }

}  // extern "C"
