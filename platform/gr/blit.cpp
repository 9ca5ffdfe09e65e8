// GrBitBlt: the source box is clipped to the whole source context, the
// destination to the destination's clip box, then one driver call copies.
#include "platform/gr/layer.h"

namespace platform::gr {
namespace {

BlitOp DecodeBlitOp(GrColor op, GrColor valueMask) {
  if ((op >> 24) == (GrIMAGE >> 24)) return {Op::Write, true, op & valueMask};
  return {DecodeInk(op, valueMask).op, false, 0};
}

// Frames of different formats (a context made before a mode change): pixel
// values are carried over one by one.
void BlitAcrossFormats(const GrFrame& dst, int x, int y, const GrFrame& src, const Rect& from,
                       BlitOp op) {
  const GrColor mask = dst.gf_driver->valueMask;
  for (int r = 0; r < from.Height(); ++r) {
    for (int k = 0; k < from.Width(); ++k) {
      const GrColor v = src.gf_driver->read(src, from.x1 + k, from.y1 + r);
      if (op.keyed && v == op.key) continue;
      dst.gf_driver->plot(dst, x + k, y + r, {v & mask, op.op});
    }
  }
}

}  // namespace
}  // namespace platform::gr

using namespace platform::gr;

extern "C" {

void GrBitBlt(GrContext* dst, int x, int y, GrContext* src, int x1, int y1, int x2, int y2,
              GrColor op) {
  GrContext& d = dst ? *dst : CurrentContext();
  GrContext& s = src ? *src : CurrentContext();
  if (!HasPixels(d) || !HasPixels(s)) return;
  const Rect asked = SortedRect(x1, y1, x2, y2);
  const Rect from = asked.Intersect(Bounds(s));
  if (from.Empty()) return;
  // Where the clipped source lands, and the part of it the clip box keeps.
  const int64_t toX = int64_t{x} + from.x1 - asked.x1, toY = int64_t{y} + from.y1 - asked.y1;
  const Rect clip = ClipRect(d);
  const int64_t vx1 = std::max<int64_t>(toX, clip.x1), vy1 = std::max<int64_t>(toY, clip.y1);
  const int64_t vx2 = std::min<int64_t>(toX + from.Width() - 1, clip.x2);
  const int64_t vy2 = std::min<int64_t>(toY + from.Height() - 1, clip.y2);
  if (vx1 > vx2 || vy1 > vy2) return;
  const Rect to{int(vx1), int(vy1), int(vx2), int(vy2)};
  const Rect source{int(from.x1 + (vx1 - toX)), int(from.y1 + (vy1 - toY)),
                    int(from.x1 + (vx2 - toX)), int(from.y1 + (vy2 - toY))};
  const BlitOp blitOp = DecodeBlitOp(op, s.gc_frame.gf_driver->valueMask);
  if (d.gc_frame.gf_driver->bytesPerPixel == s.gc_frame.gf_driver->bytesPerPixel)
    d.gc_frame.gf_driver->blit(d.gc_frame, to.x1, to.y1, s.gc_frame, source, blitOp);
  else
    BlitAcrossFormats(d.gc_frame, to.x1, to.y1, s.gc_frame, source, blitOp);
  if (d.gc_frame.gf_onscreen) MarkDirty(to);
}

}  // extern "C"
