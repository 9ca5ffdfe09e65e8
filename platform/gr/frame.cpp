// The two packed pixel formats, written once as templates over the pixel
// type: uint8_t (palette index) and uint32_t (0x00RRGGBB).
#include "platform/gr/frame.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace platform::gr {
namespace {

template <class P>
P* PixelAt(const GrFrame& f, int x, int y) {
  return reinterpret_cast<P*>(f.gf_baseaddr[0] + static_cast<ptrdiff_t>(y) * f.gf_lineoffset) + x;
}

template <class P>
void ApplyPixel(P& p, P v, Op op) {
  switch (op) {
    case Op::Write: p = v; break;
    case Op::Xor: p ^= v; break;
    case Op::Or: p |= v; break;
    case Op::And: p &= v; break;
  }
}

// Eight 32-bit pixels, stored with one or two vector stores wherever the
// target has them.
typedef uint32_t PixelBlock __attribute__((vector_size(32), aligned(4), may_alias));

// From this many bytes on, a span of 32-bit pixels goes to the processor's
// string store where it has one: like memset's for bytes, it writes whole
// cache lines without reading them first (a frame filled 2.5 times faster).
constexpr size_t StringStoreBytes = 2048;

void Fill32(uint32_t* p, size_t n, uint32_t v) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (n * sizeof(uint32_t) >= StringStoreBytes) {
    asm volatile("rep stosl" : "+D"(p), "+c"(n) : "a"(v) : "memory");
    return;
  }
#endif
  const PixelBlock block = {v, v, v, v, v, v, v, v};
  size_t i = 0;
  for (; i + 8 <= n; i += 8) *reinterpret_cast<PixelBlock*>(p + i) = block;
  for (; i < n; ++i) p[i] = v;
}

template <class P>
void ApplySpan(P* p, size_t n, P v, Op op) {
  switch (op) {
    case Op::Write:
      if constexpr (sizeof(P) == 1) std::memset(p, v, n);
      else Fill32(p, n, v);
      break;
    case Op::Xor: for (size_t i = 0; i < n; ++i) p[i] ^= v; break;
    case Op::Or: for (size_t i = 0; i < n; ++i) p[i] |= v; break;
    case Op::And: for (size_t i = 0; i < n; ++i) p[i] &= v; break;
  }
}

// Sixteen bytes of a repeated pixel, stored with one vector store.
typedef uint64_t ByteBlock __attribute__((vector_size(16), aligned(1), may_alias));

// From this many bytes on, a row of one-byte pixels is left to memset, whose
// wider stores make up for its call (measured on rows of 16 to 600 bytes);
// a row of 32-bit pixels to Fill32 from 16 pixels on, whose stores of eight
// pixels without an overlapping last one fill scattered 50-pixel boxes a
// quarter faster than the inline rows below.
template <class P>
constexpr size_t SpanRowBytes = sizeof(P) == 1 ? 128 : 64;

// The rows of a box written in one pixel value. Short rows (most boxes,
// lines and bevels of a window) are stored inline, a row's last store
// overlapping the one before, rather than through a call per row.
template <class P>
void WriteRows(P* row, ptrdiff_t pitch, int width, int height, P v) {
  const size_t bytes = static_cast<size_t>(width) * sizeof(P);
  auto eachRow = [&](auto write) {
    for (int y = 0; y < height; ++y, row = reinterpret_cast<P*>(reinterpret_cast<char*>(row) + pitch))
      write(reinterpret_cast<char*>(row));
  };
  if (bytes >= SpanRowBytes<P>) {
    eachRow([&](char* p) { ApplySpan(reinterpret_cast<P*>(p), static_cast<size_t>(width), v, Op::Write); });
    return;
  }
  const uint64_t pattern = sizeof(P) == 1 ? v * 0x0101010101010101u : v * 0x0000000100000001u;
  if (bytes >= 16) {
    const ByteBlock block = {pattern, pattern};
    eachRow([&](char* p) {
      for (size_t k = 0; k + 16 < bytes; k += 16) *reinterpret_cast<ByteBlock*>(p + k) = block;
      *reinterpret_cast<ByteBlock*>(p + bytes - 16) = block;
    });
  } else if (bytes >= 8) {
    eachRow([&](char* p) {
      std::memcpy(p, &pattern, 8);
      std::memcpy(p + bytes - 8, &pattern, 8);
    });
  } else if (bytes >= 4) {
    const auto word = static_cast<uint32_t>(pattern);
    eachRow([&](char* p) {
      std::memcpy(p, &word, 4);
      std::memcpy(p + bytes - 4, &word, 4);
    });
  } else {
    eachRow([&](char* p) { p[0] = p[bytes / 2] = p[bytes - 1] = static_cast<char>(v); });
  }
}

template <class P>
void Fill(const GrFrame& f, const Rect& r, Ink ink) {
  const P v = static_cast<P>(ink.value);
  const size_t rowBytes = static_cast<size_t>(r.Width()) * sizeof(P);
  P* row = PixelAt<P>(f, r.x1, r.y1);
  if (r.x1 == 0 && rowBytes == static_cast<size_t>(f.gf_lineoffset)) {
    ApplySpan(row, static_cast<size_t>(r.Width()) * r.Height(), v, ink.op);
    return;
  }
  // A column (vertical lines, the sides of boxes and bevels): a span per
  // row would cost a call for each pixel.
  if (r.Width() == 1) {
    const ptrdiff_t step = f.gf_lineoffset / static_cast<ptrdiff_t>(sizeof(P));
    if (ink.op == Op::Write) {
      // The count is held in a register: a pixel store could alias r.
      int n = r.Height();
      for (; n >= 4; n -= 4, row += 4 * step) row[0] = row[step] = row[2 * step] = row[3 * step] = v;
      for (; n > 0; --n, row += step) *row = v;
      return;
    }
    for (int y = r.y1; y <= r.y2; ++y, row += step) ApplyPixel(*row, v, ink.op);
    return;
  }
  if (ink.op == Op::Write) {
    WriteRows(row, f.gf_lineoffset, r.Width(), r.Height(), v);
    return;
  }
  for (int y = r.y1; y <= r.y2; ++y) {
    ApplySpan(row, r.Width(), v, ink.op);
    row = reinterpret_cast<P*>(reinterpret_cast<char*>(row) + f.gf_lineoffset);
  }
}

template <class P>
void Plot(const GrFrame& f, int x, int y, Ink ink) {
  ApplyPixel(*PixelAt<P>(f, x, y), static_cast<P>(ink.value), ink.op);
}

template <class P>
GrColor Read(const GrFrame& f, int x, int y) {
  return *PixelAt<P>(f, x, y);
}

template <class P>
void BitRun(const GrFrame& f, int x, int y, int dx, int dy, const unsigned char* bits,
            int first, int count, Ink fg, Ink bg, bool drawFg, bool drawBg) {
  P* p = PixelAt<P>(f, x, y);
  if (dx == 1 && dy == 0 && drawFg && !drawBg && fg.op == Op::Write) {
    // Text on a transparent background, left to right: only the set bits.
    const P v = static_cast<P>(fg.value);
    for (int i = first; i < first + count; ++i, ++p)
      if (bits[i >> 3] & (0x80 >> (i & 7))) *p = v;
    return;
  }
  const ptrdiff_t step = dy * static_cast<ptrdiff_t>(f.gf_lineoffset / sizeof(P)) + dx;
  for (int i = first; i < first + count; ++i, p += step) {
    if (bits[i >> 3] & (0x80 >> (i & 7))) {
      if (drawFg) ApplyPixel(*p, static_cast<P>(fg.value), fg.op);
    } else if (drawBg) {
      ApplyPixel(*p, static_cast<P>(bg.value), bg.op);
    }
  }
}

// Byte i of entry b is 0xFF where bit 0x80 >> i of b is set: the mask that
// picks eight one-byte pixels of a bit byte at once (little-endian stores).
constexpr auto ByteMasks = [] {
  std::array<uint64_t, 256> masks{};
  for (unsigned b = 0; b < 256; ++b)
    for (int i = 0; i < 8; ++i)
      if (b & (0x80u >> i)) masks[b] |= uint64_t{0xFF} << (8 * i);
  return masks;
}();

// The low n (1..8) bytes of v stored at q in memory order.
void StoreLowBytes(uint8_t* q, uint64_t v, int n) {
  if (n == 8) {
    std::memcpy(q, &v, 8);
    return;
  }
  if (n & 4) {
    const auto w = static_cast<uint32_t>(v);
    std::memcpy(q, &w, 4);
    q += 4;
    v >>= 32;
  }
  if (n & 2) {
    const auto w = static_cast<uint16_t>(v);
    std::memcpy(q, &w, 2);
    q += 2;
    v >>= 16;
  }
  if (n & 1) *q = static_cast<uint8_t>(v);
}

// A row's pixels are read through a window: the bits from bit `shift` of
// bits[0] on, the first in the top bit of the word, zeros below the last
// (keep masks them). Only the bytes holding those bits are read.
template <int Bytes>
uint64_t BitWindow(const unsigned char* bits, int shift, uint64_t keep) {
  uint64_t w = 0;
  for (int j = 0; j < Bytes; ++j) w |= uint64_t{bits[j]} << (56 - 8 * j);
  return (w << shift) & keep;
}

// n (at most 57) pixels from each row of bits (each `stride` bytes on),
// from bit first on, handed to put(row, window) one row after another.
template <int Bytes, class P, class Put>
void ForEachWindow(P* row, ptrdiff_t pitch, const unsigned char* bits, int stride, int first, int n,
                   int rows, Put put) {
  const int shift = first & 7;
  const uint64_t keep = ~uint64_t{0} << (64 - n);
  bits += first >> 3;
  for (int r = 0; r < rows; ++r, bits += stride, row = reinterpret_cast<P*>(reinterpret_cast<char*>(row) + pitch))
    put(row, BitWindow<Bytes>(bits, shift, keep));
}

template <class P, class Put>
void ForEachWindowOf(P* row, ptrdiff_t pitch, const unsigned char* bits, int stride, int first, int n,
                     int rows, Put put) {
  switch (((first & 7) + n + 7) >> 3) {
    case 1: ForEachWindow<1>(row, pitch, bits, stride, first, n, rows, put); break;
    case 2: ForEachWindow<2>(row, pitch, bits, stride, first, n, rows, put); break;
    case 3: ForEachWindow<3>(row, pitch, bits, stride, first, n, rows, put); break;
    case 4: ForEachWindow<4>(row, pitch, bits, stride, first, n, rows, put); break;
    case 5: ForEachWindow<5>(row, pitch, bits, stride, first, n, rows, put); break;
    case 6: ForEachWindow<6>(row, pitch, bits, stride, first, n, rows, put); break;
    case 7: ForEachWindow<7>(row, pitch, bits, stride, first, n, rows, put); break;
    default: ForEachWindow<8>(row, pitch, bits, stride, first, n, rows, put); break;
  }
}

// One colour: only the pixels of the window's set bits.
template <class P>
void PutSetBits(P* q, uint64_t w, P v) {
  for (; w; w &= w - 1) q[63 - std::countr_zero(w)] = v;
}

// Both colours for n pixels.
template <class P>
void PutBothColors(P* q, uint64_t w, int n, P fg, P bg) {
  if constexpr (sizeof(P) == 1 && std::endian::native == std::endian::little) {
    // Eight pixels at a time, through ByteMasks.
    const uint64_t fgBytes = fg * 0x0101010101010101u, bgBytes = bg * 0x0101010101010101u;
    for (int k = 0; k < n; k += 8, w <<= 8) {
      const uint64_t mask = ByteMasks[w >> 56];
      StoreLowBytes(q + k, (fgBytes & mask) | (bgBytes & ~mask), std::min(n - k, 8));
    }
  } else {
    for (int i = 0; i < n; ++i, w <<= 1) q[i] = static_cast<int64_t>(w) < 0 ? fg : bg;
  }
}

// The widest part of a row handed through one window: a window holds 64
// bits, and the part may start at any bit of its first byte.
constexpr int WindowPixels = 57;

template <class P>
void BitRows(const GrFrame& f, int x, int y, const unsigned char* bits, int stride, int first,
             int count, int rows, Ink fg, Ink bg, bool drawFg, bool drawBg) {
  if ((drawFg && fg.op != Op::Write) || (drawBg && bg.op != Op::Write)) {
    for (int r = 0; r < rows; ++r)
      BitRun<P>(f, x, y + r, 1, 0, bits + static_cast<ptrdiff_t>(r) * stride, first, count, fg, bg,
                drawFg, drawBg);
    return;
  }
  const P fv = static_cast<P>(fg.value), bv = static_cast<P>(bg.value);
  const ptrdiff_t pitch = f.gf_lineoffset;
  for (int k = 0; k < count; k += WindowPixels) {
    const int n = std::min(count - k, WindowPixels);
    P* row = PixelAt<P>(f, x + k, y);
    if (drawFg && drawBg) {
      ForEachWindowOf(row, pitch, bits, stride, first + k, n, rows,
                      [=](P* q, uint64_t w) { PutBothColors(q, w, n, fv, bv); });
    } else if (drawFg) {
      ForEachWindowOf(row, pitch, bits, stride, first + k, n, rows, [=](P* q, uint64_t w) { PutSetBits(q, w, fv); });
    } else {
      const uint64_t keep = ~uint64_t{0} << (64 - n);
      ForEachWindowOf(row, pitch, bits, stride, first + k, n, rows,
                      [=](P* q, uint64_t w) { PutSetBits(q, ~w & keep, bv); });
    }
  }
}

template <class P>
void WriteAt(const GrFrame& f, int x, int y, const uint16_t* offsets, int count, GrColor value) {
  char* origin = reinterpret_cast<char*>(PixelAt<P>(f, x, y));
  const ptrdiff_t pitch = f.gf_lineoffset;
  const P v = static_cast<P>(value);
  for (int i = 0; i < count; ++i)
    reinterpret_cast<P*>(origin + (offsets[i] >> 8) * pitch)[offsets[i] & 0xFF] = v;
}

// One row of a blit. reverse runs right to left, for overlapping boxes of one
// row whose destination lies to the right.
template <class P>
void BlitRow(P* d, const P* s, int w, BlitOp op, bool reverse) {
  if (op.op == Op::Write && !op.keyed) {
    std::memmove(d, s, static_cast<size_t>(w) * sizeof(P));
    return;
  }
  const P key = static_cast<P>(op.key);
  auto one = [&](int i) {
    const P v = s[i];
    if (!op.keyed || v != key) ApplyPixel(d[i], v, op.op);
  };
  if (reverse) {
    for (int i = w - 1; i >= 0; --i) one(i);
  } else {
    for (int i = 0; i < w; ++i) one(i);
  }
}

template <class P>
void Blit(const GrFrame& dst, int x, int y, const GrFrame& src, const Rect& from, BlitOp op) {
  const bool sameFrame = dst.gf_baseaddr[0] == src.gf_baseaddr[0] &&
                         dst.gf_lineoffset == src.gf_lineoffset;
  const bool bottomUp = sameFrame && y > from.y1;
  const bool reverse = sameFrame && y == from.y1 && x > from.x1;
  const int h = from.Height();
  for (int k = 0; k < h; ++k) {
    const int r = bottomUp ? h - 1 - k : k;
    BlitRow(PixelAt<P>(dst, x, y + r), PixelAt<P>(src, from.x1, from.y1 + r), from.Width(), op,
            reverse);
  }
}

template <class P>
constexpr GrFrameDriver MakeDriver(GrColor valueMask, GrColor numColors) {
  return {sizeof(P), valueMask, numColors, Fill<P>, Plot<P>, Read<P>, BitRun<P>, BitRows<P>, WriteAt<P>, Blit<P>};
}

}  // namespace

const GrFrameDriver Palette16Frame = MakeDriver<uint8_t>(0x0F, 16);
const GrFrameDriver Palette256Frame = MakeDriver<uint8_t>(0xFF, 256);
const GrFrameDriver RgbFrame = MakeDriver<uint32_t>(0xFFFFFF, 16777216);

}  // namespace platform::gr
