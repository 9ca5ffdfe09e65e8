// Pixel formats. A frame driver writes already-clipped spans, pixels, bit runs
// and blits into one format: one byte per pixel (palette index, 16 or 256
// colours) or 32 bits per pixel (0x00RRGGBB). Clipping, sorting and screen
// bookkeeping happen once, in the callers.
#ifndef ORVEX_PLATFORM_GR_FRAME_H
#define ORVEX_PLATFORM_GR_FRAME_H

#include <cstddef>
#include <cstdint>

#include "platform/gr/geometry.h"
#include "platform/gr/gr.h"

namespace platform::gr {

enum class Op : unsigned char { Write, Xor, Or, And };

// A colour value reduced to what a frame applies: the value bits of the
// frame's format and the operation (an unknown operation code is a write).
struct Ink {
  GrColor value;
  Op op;
};

inline Ink DecodeInk(GrColor c, GrColor valueMask) {
  const GrColor value = c & valueMask;
  switch (c >> 24) {
    case GrXOR >> 24: return {value, Op::Xor};
    case GrOR >> 24: return {value, Op::Or};
    case GrAND >> 24: return {value, Op::And};
    default: return {value, Op::Write};
  }
}

// False for inks that leave every pixel as it is (XOR 0, OR 0, AND with all
// value bits), such as GrNOCOLOR.
inline bool ChangesPixels(Ink ink, GrColor valueMask) {
  switch (ink.op) {
    case Op::Xor:
    case Op::Or: return ink.value != 0;
    case Op::And: return ink.value != valueMask;
    case Op::Write: return true;
  }
  return true;
}

// How a blit combines source pixels with the destination. keyed: source
// pixels equal to key are skipped.
struct BlitOp {
  Op op = Op::Write;
  bool keyed = false;
  GrColor key = 0;
};

}  // namespace platform::gr

struct GrFrameDriver {
  int bytesPerPixel;
  GrColor valueMask;     // the value bits a pixel holds
  GrColor numColors;     // what GrNumColors answers for this format
  void (*fill)(const GrFrame& frame, const platform::gr::Rect& r, platform::gr::Ink ink);
  void (*plot)(const GrFrame& frame, int x, int y, platform::gr::Ink ink);
  GrColor (*read)(const GrFrame& frame, int x, int y);
  // count pixels from (x, y) stepping (dx, dy); pixel k is bit first + k of
  // bits (0x80 first); set bits get fg when drawFg, clear bits bg when drawBg.
  void (*bitRun)(const GrFrame& frame, int x, int y, int dx, int dy,
                 const unsigned char* bits, int first, int count, platform::gr::Ink fg,
                 platform::gr::Ink bg, bool drawFg, bool drawBg);
  // rows bit rows drawn left to right, top to bottom from (x, y): row r is
  // bits + r * stride (stride 0 repeats one row), and its pixels are bits
  // first..first + count - 1; inks as for bitRun.
  void (*bitRows)(const GrFrame& frame, int x, int y, const unsigned char* bits, int stride,
                  int first, int count, int rows, platform::gr::Ink fg, platform::gr::Ink bg,
                  bool drawFg, bool drawBg);
  // Writes value (no operation) at each of count offsets from (x, y), given
  // as row << 8 | column.
  void (*writeAt)(const GrFrame& frame, int x, int y, const uint16_t* offsets, int count, GrColor value);
  // Copies box `from` of src (same format) to (x, y) of dst; overlapping boxes
  // of one frame are copied as if through a temporary.
  void (*blit)(const GrFrame& dst, int x, int y, const GrFrame& src,
               const platform::gr::Rect& from, platform::gr::BlitOp op);
};

namespace platform::gr {

extern const GrFrameDriver Palette16Frame;
extern const GrFrameDriver Palette256Frame;
extern const GrFrameDriver RgbFrame;

}  // namespace platform::gr

#endif
