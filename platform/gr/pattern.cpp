// Pixmaps built from one byte per pixel through a colour table, in the
// screen's pixel format, so that they can be blitted (through a context that
// borrows their frame) without conversion.
#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform/gr/layer.h"

namespace platform::gr {
namespace {

GrColor PixelColor(unsigned char byte, const GrColor* ct) {
  return ct ? GR_CTABLE_COLOR(ct, byte) : GrColor{byte};
}

// Writes the w x h picture into frame, each colour reduced to value bits.
void FillPixmap(const GrFrame& frame, const char* pixels, int w, int h, const GrColor* ct) {
  const GrFrameDriver& format = *frame.gf_driver;
  const auto* in = reinterpret_cast<const unsigned char*>(pixels);
  const GrColor mask = GrCVALUEMASK & format.valueMask;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) format.plot(frame, x, y, {PixelColor(*in++, ct) & mask, Op::Write});
}

}  // namespace
}  // namespace platform::gr

using namespace platform::gr;

extern "C" {

GrPattern* GrBuildPixmap(const char* pixels, int w, int h, const GrColor* ct) {
  if (!pixels || w <= 0 || h <= 0 || w > MaxFrameSide || h > MaxFrameSide) return nullptr;
  const GrFrameDriver& format = ScreenFormat();
  const int lineOffset = w * format.bytesPerPixel;
  char* memory = static_cast<char*>(std::malloc(static_cast<size_t>(lineOffset) * h));
  if (!memory) return nullptr;
  auto* pattern = new (std::nothrow) GrPattern{};
  if (!pattern) {
    std::free(memory);
    return nullptr;
  }
  GrPixmap& p = pattern->gp_pixmap;
  p = GrPixmap{};
  p.pxp_ispixmap = 1;
  p.pxp_width = w;
  p.pxp_height = h;
  p.pxp_oper = 0;
  p.pxp_source.gf_baseaddr[0] = memory;
  p.pxp_source.gf_memflags = OwnsPatternPixels;
  p.pxp_source.gf_lineoffset = lineOffset;
  p.pxp_source.gf_driver = &format;
  FillPixmap(p.pxp_source, pixels, w, h, ct);
  return pattern;
}

// Only pixmaps come from this layer; other patterns are their owner's.
void GrDestroyPattern(GrPattern* p) {
  if (!p || !p->gp_ispixmap) return;
  if (p->gp_pixmap.pxp_source.gf_memflags & OwnsPatternPixels)
    std::free(p->gp_pixmap.pxp_source.gf_baseaddr[0]);
  delete p;
}

}  // extern "C"
