// Showing the frame: what changed since the last shown frame is kept as a
// short list of rectangles; each is composed (palette conversion, then the
// cursor overlay) into the backend's surface, which keeps its contents from
// one frame to the next, and the result is presented at no more than one
// frame per display refresh over time (see the pacing below). The surface
// is also what a frame is compared with to find the pixels that changed:
// no copy of the frame last shown is kept beside it.
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

#include "platform/clock/clock.h"
#include "platform/gr/layer.h"

namespace platform::gr {
namespace {

constexpr size_t MaxDirtyRects = 16;

// A large change is handed to the backend in two parts: a dirty rectangle
// of more than twice this many pixels is composed in two, and when more than
// this many pixels of its first two thirds of rows differ from the frame
// last shown, they are handed on as soon as they are composed (SendChanged),
// so that the display's server copies them while the last third is
// converted, which takes about as long. Any other change goes out in one
// piece: the early part costs a write to the server and a wake-up of it.
constexpr long EarlyPixels = 128 * 1024;

// A row of the frame last shown is kept as a digest, so that a row painted
// again the same is found unchanged from the frame alone: a program that
// slept between two frames has mostly lost the surface from the processor's
// caches, and reading it whole cost more than the rest of the show. The
// digest is two sums of products of the row's 32-bit words, each word plus a
// key word drawn at random when the frame is made, the words of each 64
// bytes paired eight apart, the two sums with keys of their own. For two
// different rows of one length, the chance over a key that its sum agrees
// is at most 2^-32, so that both agree at most 2^-64. Only rows whose digest
// differs are compared exactly with the surface.
struct RowDigest {
  uint64_t a = 0, b = 0;
  bool known = false;
  bool operator==(const RowDigest&) const = default;
};

constexpr size_t DigestBlockBytes = 64;

typedef uint32_t Words __attribute__((vector_size(DigestBlockBytes / 2)));
typedef uint64_t WordPairs __attribute__((vector_size(DigestBlockBytes / 2)));

// Adds the products of x's and y's words, lane by lane, to sum. (Vectors go
// by reference: their passing by value depends on the target's options.)
inline void AddProducts(WordPairs& sum, const Words& x, const Words& y) {
  const WordPairs px = reinterpret_cast<WordPairs>(x), py = reinterpret_cast<WordPairs>(y);
  constexpr uint64_t Low = 0xFFFFFFFF;
  sum += (px & Low) * (py & Low) + (px >> 32) * (py >> 32);
}

// The digest of a row of n bytes (padded with zeros to whole blocks); each
// key holds a word for every word of the padded row.
RowDigest PortableDigest(const uint8_t* row, size_t n, const uint32_t* keyA, const uint32_t* keyB) {
  WordPairs a{}, b{};
  const auto block = [&](const uint8_t* p, size_t word) {
    Words x, y, kx, ky;
    std::memcpy(&x, p, sizeof x);
    std::memcpy(&y, p + sizeof x, sizeof y);
    std::memcpy(&kx, keyA + word, sizeof kx);
    std::memcpy(&ky, keyA + word + DigestBlockBytes / 8, sizeof ky);
    AddProducts(a, x + kx, y + ky);
    std::memcpy(&kx, keyB + word, sizeof kx);
    std::memcpy(&ky, keyB + word + DigestBlockBytes / 8, sizeof ky);
    AddProducts(b, x + kx, y + ky);
  };
  size_t i = 0;
  for (; i + DigestBlockBytes <= n; i += DigestBlockBytes) block(row + i, i / 4);
  if (i < n) {
    uint8_t tail[DigestBlockBytes] = {};
    std::memcpy(tail, row + i, n - i);
    block(tail, i / 4);
  }
  RowDigest d;
  for (size_t lane = 0; lane < sizeof a / sizeof a[0]; ++lane) {
    d.a += a[lane];
    d.b += b[lane];
  }
  d.known = true;
  return d;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Whether the processor has the 256-bit integer vectors the show's digests
// and comparisons use, asked once.
bool HasAvx2() {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
}

// The same sums with the processor's 32 x 32 -> 64-bit vector multiply,
// which the portable form does not reach (it multiplies 64 bits by 64):
// some 8 bytes a cycle, near a memcmp of the row against a copy in the cache.
__attribute__((target("avx2"))) RowDigest Avx2Digest(const uint8_t* row, size_t n, const uint32_t* keyA,
                                                     const uint32_t* keyB) {
  __m256i a = _mm256_setzero_si256(), b = a;
  uint8_t tail[DigestBlockBytes];
  for (size_t i = 0; i < n; i += DigestBlockBytes) {
    const uint8_t* p = row + i;
    if (n - i < DigestBlockBytes) {
      std::memset(tail, 0, sizeof tail);
      p = static_cast<const uint8_t*>(std::memcpy(tail, p, n - i));
    }
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    const uint32_t* keys[2] = {keyA + i / 4, keyB + i / 4};
    __m256i* sums[2] = {&a, &b};
    for (int k = 0; k < 2; ++k) {
      const __m256i kx = _mm256_add_epi32(x, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keys[k])));
      const __m256i ky = _mm256_add_epi32(y, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keys[k] + 8)));
      *sums[k] = _mm256_add_epi64(*sums[k], _mm256_mul_epu32(kx, ky));
      *sums[k] = _mm256_add_epi64(*sums[k], _mm256_mul_epu32(_mm256_srli_epi64(kx, 32), _mm256_srli_epi64(ky, 32)));
    }
  }
  uint64_t lanesA[4], lanesB[4];
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanesA), a);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanesB), b);
  return {lanesA[0] + lanesA[1] + lanesA[2] + lanesA[3], lanesB[0] + lanesB[1] + lanesB[2] + lanesB[3], true};
}

RowDigest DigestRow(const uint8_t* row, size_t n, const uint32_t* keyA, const uint32_t* keyB) {
  return HasAvx2() ? Avx2Digest(row, n, keyA, keyB) : PortableDigest(row, n, keyA, keyB);
}
#else
RowDigest DigestRow(const uint8_t* row, size_t n, const uint32_t* keyA, const uint32_t* keyB) {
  return PortableDigest(row, n, keyA, keyB);
}
#endif

struct Display {
  screen::Backend* injected = nullptr;
  screen::Backend* open = nullptr;
  std::vector<Rect> dirty;
  std::vector<Rect> shownOverlay;     // overlay rectangles of the last shown frame
  bool overlayChanged = false;
  bool showRequested = false;
  bool wholeNext = true;              // the surface shows nothing yet: show all that is dirty
  std::vector<RowDigest> shownDigests; // per line of the frame as last shown: its digest, when known
  std::vector<uint32_t> digestKey;    // the digests' key words
  std::array<uint32_t, 256> shownPalette{};   // the palette they were converted with
  // The bytes of shownPalette's entries, an array for each byte (lowest
  // first), for the conversion of many pixels at a time.
  alignas(64) std::array<std::array<uint8_t, 256>, 4> palettePlanes{};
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

// The colour the surface shows for pixel i of a frame's row: through the
// palette, or the true-colour value without its top byte.
template <bool Indexed>
inline uint32_t ShownColour(const uint8_t* in, int i, const uint32_t* palette) {
  if constexpr (Indexed) {
    return palette[in[i]];
  } else {
    uint32_t v;
    std::memcpy(&v, in + static_cast<ptrdiff_t>(i) * 4, 4);
    return v & 0xFFFFFF;
  }
}

// Whether any of the n pixels from i shows a colour other than the surface's.
template <bool Indexed>
inline bool ShownOtherwise(const uint8_t* in, const uint32_t* out, int i, int n, const uint32_t* palette) {
  uint32_t bits = 0;
  for (int k = i; k < i + n; ++k) bits |= ShownColour<Indexed>(in, k, palette) ^ out[k];
  return bits != 0;
}

// The first and last pixels of a frame's row whose colours differ from the
// surface's row; first > last when none does. Sought eight pixels at a time
// from either end: differ(i, n) tells whether any of the n pixels from i
// (eight, or the last one) differs.
constexpr int SpanStep = 8;

template <class Differ>
[[gnu::always_inline]] inline std::pair<int, int> DifferingSpan(int width, Differ differ) {
  int first = 0;
  while (first + SpanStep <= width && !differ(first, SpanStep)) first += SpanStep;
  while (first < width && !differ(first, 1)) ++first;
  if (first == width) return {width, width - 1};
  int end = width;   // the pixels from end on show alike
  while (end - SpanStep > first && !differ(end - SpanStep, SpanStep)) end -= SpanStep;
  while (!differ(end - 1, 1)) --end;
  return {first, end - 1};
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same with the processor's gather of eight palette entries at once.
template <bool Indexed>
__attribute__((target("avx2"))) std::pair<int, int> Avx2DifferingPixels(const uint8_t* in, const uint32_t* out,
                                                                       int width, const uint32_t* palette) {
  return DifferingSpan(width, [&](int i, int n) __attribute__((target("avx2"))) {
    if (n == 1) return ShownColour<Indexed>(in, i, palette) != out[i];
    __m256i shown;
    if constexpr (Indexed) {
      const __m256i cells = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + i)));
      shown = _mm256_i32gather_epi32(reinterpret_cast<const int*>(palette), cells, 4);
    } else {
      shown = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + static_cast<ptrdiff_t>(i) * 4)),
                               _mm256_set1_epi32(0xFFFFFF));
    }
    const __m256i bits = _mm256_xor_si256(shown, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i)));
    return !_mm256_testz_si256(bits, bits);
  });
}
#endif

template <bool Indexed>
std::pair<int, int> DifferingPixels(const uint8_t* in, const uint32_t* out, int width, const uint32_t* palette) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (HasAvx2()) return Avx2DifferingPixels<Indexed>(in, out, width, palette);
#endif
  return DifferingSpan(width, [&](int i, int n) { return ShownOtherwise<Indexed>(in, out, i, n, palette); });
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Converts the pixels of a row through the palette sixty-four at a time and
// returns how many it did: each byte of the sixty-four entries is looked up
// in its plane of the palette with the processor's byte permutes (two
// tables of 128 entries each, chosen by the index's top bit), and the four
// bytes of each entry are then put together in order. Some three times the
// speed of the lookups one by one.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) int Avx512Convert(const uint8_t* in, uint32_t* out, int count) {
  constexpr int Step = 64;
  __m512i low[4], high[4];   // per plane: entries 0-127 (two registers), 128-255 (two)
  __m512i low2[4], high2[4];
  for (int k = 0; k < 4; ++k) {
    const uint8_t* plane = display.palettePlanes[static_cast<size_t>(k)].data();
    low[k] = _mm512_load_si512(plane);
    low2[k] = _mm512_load_si512(plane + 64);
    high[k] = _mm512_load_si512(plane + 128);
    high2[k] = _mm512_load_si512(plane + 192);
  }
  // The 64-bit words of two registers, taken so that pixels come in order.
  const __m512i lowLanes = _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11);
  const __m512i highLanes = _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15);
  const __m512i firstHalves = _mm512_setr_epi64(0, 1, 2, 3, 8, 9, 10, 11);
  const __m512i secondHalves = _mm512_setr_epi64(4, 5, 6, 7, 12, 13, 14, 15);
  int i = 0;
  for (; i + Step <= count; i += Step) {
    const __m512i cells = _mm512_loadu_si512(in + i);
    const __mmask64 upper = _mm512_movepi8_mask(cells);
    __m512i bytes[4];
    for (int k = 0; k < 4; ++k)
      bytes[k] = _mm512_mask_blend_epi8(upper, _mm512_permutex2var_epi8(low[k], cells, low2[k]),
                                        _mm512_permutex2var_epi8(high[k], cells, high2[k]));
    // Within each 128-bit lane: bytes 0 and 1, 2 and 3 paired, then the pairs.
    const __m512i b01Low = _mm512_unpacklo_epi8(bytes[0], bytes[1]), b01High = _mm512_unpackhi_epi8(bytes[0], bytes[1]);
    const __m512i b23Low = _mm512_unpacklo_epi8(bytes[2], bytes[3]), b23High = _mm512_unpackhi_epi8(bytes[2], bytes[3]);
    const __m512i p0 = _mm512_unpacklo_epi16(b01Low, b23Low), p1 = _mm512_unpackhi_epi16(b01Low, b23Low);
    const __m512i p2 = _mm512_unpacklo_epi16(b01High, b23High), p3 = _mm512_unpackhi_epi16(b01High, b23High);
    // p0..p3 hold pixels 16L + 0-3, 4-7, 8-11, 12-15 of lane L.
    const __m512i s0 = _mm512_permutex2var_epi64(p0, lowLanes, p1), s1 = _mm512_permutex2var_epi64(p2, lowLanes, p3);
    const __m512i s2 = _mm512_permutex2var_epi64(p0, highLanes, p1), s3 = _mm512_permutex2var_epi64(p2, highLanes, p3);
    _mm512_storeu_si512(out + i, _mm512_permutex2var_epi64(s0, firstHalves, s1));
    _mm512_storeu_si512(out + i + 16, _mm512_permutex2var_epi64(s0, secondHalves, s1));
    _mm512_storeu_si512(out + i + 32, _mm512_permutex2var_epi64(s2, firstHalves, s3));
    _mm512_storeu_si512(out + i + 48, _mm512_permutex2var_epi64(s2, secondHalves, s3));
  }
  return i;
}
#endif

// Converts pixels of the frame into the surface: through the palette, or
// the true-colour value without its top byte. The palette is the one taken
// for the frame (TakeWholeConversion), whose planes long rows are converted
// with where the processor allows. Else the palette is read once: the
// surface's pixels could otherwise alias it, and every pixel would read it
// again. Four pixels are looked up before they are stored, so that the
// look-ups need not wait for the stores.
void Convert(const uint8_t* in, uint32_t* out, int count, const uint32_t* palette) {
  int i = 0;
  if (palette) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx512 = __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw");
    if (avx512 && count >= 64) i = Avx512Convert(in, out, count);
#endif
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

// Whether the rows of r are as wide as the frame's lines, and so told by
// their digests.
bool WholeLines(const Rect& r) {
  const GrFrame& f = GrScreenContext()->gc_frame;
  return r.x1 == 0 && r.Width() * f.gf_driver->bytesPerPixel == f.gf_lineoffset;
}

// Composes the base picture of r into the surface, converting only the
// pixels whose colours differ from the surface's (all of them when forced),
// and appends to changed the boxes the surface now differs in: runs of
// changed rows, each as wide as their changed pixels. Whole lines are first
// told by their digests.
void ComposeBase(const screen::Surface& s, const Rect& r, bool forced, std::vector<Rect>& changed) {
  const GrFrame& f = GrScreenContext()->gc_frame;
  const int bytesPerPixel = f.gf_driver->bytesPerPixel;
  const uint32_t* palette = bytesPerPixel == 1 ? PaletteRgb() : nullptr;
  const size_t rowBytes = static_cast<size_t>(r.Width()) * bytesPerPixel;
  const bool byDigest = !forced && WholeLines(r);
  const uint32_t* keyA = display.digestKey.data();
  const uint32_t* keyB = keyA + display.digestKey.size() / 2;
  Rect run;   // the changed rows above y, not yet appended
  const auto endRun = [&] {
    if (!run.Empty()) changed.push_back(run);
    run = Rect{};
  };
  for (int y = r.y1; y <= r.y2; ++y) {
    const uint8_t* in = FrameBytes(f, y, r.x1, bytesPerPixel);
    uint32_t* out = s.pixels + static_cast<ptrdiff_t>(y) * s.pitch + r.x1;
    RowDigest& kept = display.shownDigests[static_cast<size_t>(y)];
    if (byDigest) {
      const RowDigest now = DigestRow(in, rowBytes, keyA, keyB);
      if (now == kept) {
        endRun();
        continue;
      }
      kept = now;
    }
    const auto [first, last] = forced    ? std::pair<int, int>{0, r.Width() - 1}
                               : palette ? DifferingPixels<true>(in, out, r.Width(), palette)
                                         : DifferingPixels<false>(in, out, r.Width(), nullptr);
    if (first > last) {
      endRun();
      continue;
    }
    if (!byDigest) kept.known = false;
    Convert(in + static_cast<ptrdiff_t>(first) * bytesPerPixel, out + first, last - first + 1, palette);
    run = run.Union({r.x1 + first, y, r.x1 + last, y});
  }
  endRun();
}

// Converts the base picture of o, a place where the surface holds the
// overlay, whatever the surface holds. The rows keep their digests when the
// comparison of whole lines that follows tells them (the surface then shows
// the frame of the digest there, or the row is compared exactly).
void RestoreUnderOverlay(const screen::Surface& s, const Rect& o, bool digestsFollow) {
  const GrFrame& f = GrScreenContext()->gc_frame;
  const int bytesPerPixel = f.gf_driver->bytesPerPixel;
  const uint32_t* palette = bytesPerPixel == 1 ? PaletteRgb() : nullptr;
  for (int y = o.y1; y <= o.y2; ++y) {
    Convert(FrameBytes(f, y, o.x1, bytesPerPixel), s.pixels + static_cast<ptrdiff_t>(y) * s.pitch + o.x1, o.Width(),
            palette);
    if (!digestsFollow) display.shownDigests[static_cast<size_t>(y)].known = false;
  }
}

// Composes r into the surface: the picture again where the surface holds
// the overlay (overlaid), the base picture, then the overlay; appends the
// boxes that changed.
void Compose(const screen::Surface& surface, const Rect& r, bool whole, bool overlayMoved, std::vector<Rect>& changed) {
  const std::vector<Rect>& overlaid = overlayMoved ? display.leftOverlay : display.shownOverlay;
  for (const Rect& o : overlaid) {
    if (whole || o.Intersect(r).Empty()) continue;
    RestoreUnderOverlay(surface, o.Intersect(r), WholeLines(r));
    if (overlayMoved) changed.push_back(o.Intersect(r));
  }
  ComposeBase(surface, r, whole, changed);
  ComposeOverlay(surface, r);
  for (const Rect& o : display.shownOverlay)
    if (!o.Intersect(r).Empty()) changed.push_back(o.Intersect(r));
}

// The first row of r's last part: r's own first row when r is not split.
int LastPartTop(const Rect& r) {
  if (static_cast<long>(r.Width()) * r.Height() <= 2 * EarlyPixels) return r.y1;
  return r.y1 + r.Height() * 2 / 3;
}

// The pixels of the boxes from the first on.
long PixelsOf(const std::vector<Rect>& boxes, size_t first) {
  long pixels = 0;
  for (size_t i = first; i < boxes.size(); ++i) pixels += static_cast<long>(boxes[i].Width()) * boxes[i].Height();
  return pixels;
}

// A key word for every word of a line padded to whole blocks, for each of
// the two sums.
size_t DigestKeyWords(size_t lineBytes) {
  return 2 * ((lineBytes + DigestBlockBytes - 1) / DigestBlockBytes * DigestBlockBytes / 4);
}

void MakeDigests(size_t lineBytes, int lines) {
  display.shownDigests.assign(static_cast<size_t>(lines), RowDigest{});
  if (display.digestKey.size() == DigestKeyWords(lineBytes)) return;
  std::random_device random;
  display.digestKey.resize(DigestKeyWords(lineBytes));
  for (uint32_t& k : display.digestKey) k = random();
}

// Whether the surface's pixels or the digests may not tell what the frame
// last shown was, so that every dirty pixel must be converted: a new screen,
// or a palette changed since the last frame. Takes the current palette.
bool TakeWholeConversion() {
  const GrFrame& f = GrScreenContext()->gc_frame;
  const size_t lineBytes = static_cast<size_t>(f.gf_lineoffset);
  const int lines = ScreenRect().y2 + 1;
  bool whole = display.wholeNext || display.shownDigests.size() != static_cast<size_t>(lines) ||
               display.digestKey.size() != DigestKeyWords(lineBytes);
  if (whole) MakeDigests(lineBytes, lines);
  if (f.gf_driver->bytesPerPixel == 1) {
    const uint32_t* palette = PaletteRgb();
    if (!std::equal(display.shownPalette.begin(), display.shownPalette.end(), palette)) {
      whole = true;
      std::copy(palette, palette + display.shownPalette.size(), display.shownPalette.begin());
      for (size_t i = 0; i < display.shownPalette.size(); ++i)
        for (size_t k = 0; k < display.palettePlanes.size(); ++k)
          display.palettePlanes[k][i] = static_cast<uint8_t>(palette[i] >> (8 * k));
    }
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
  const bool overlayMoved = display.overlayChanged;
  if (overlayMoved) TakeOverlayChange();
  // Only what differs from the frame last shown is converted and sent, told
  // by the surface, except where it holds the overlay: there the picture is
  // first converted again whatever the surface holds (and sent where the
  // overlay left). The overlay's pixels always count as changed.
  const bool whole = TakeWholeConversion();
  std::vector<Rect>& changed = display.changed;
  changed.clear();
  size_t told = 0;
  const auto tellChanged = [&] {
    for (; told < changed.size(); ++told) {
      const Rect& r = changed[told];
      display.open->Changed(r.x1, r.y1, r.Width(), r.Height());
    }
  };
  for (const Rect& r : display.dirty) {
    const int lastPart = LastPartTop(r);
    if (lastPart > r.y1) {
      const size_t before = changed.size();
      Compose(surface, {r.x1, r.y1, r.x2, lastPart - 1}, whole, overlayMoved, changed);
      if (PixelsOf(changed, before) > EarlyPixels) {
        tellChanged();
        display.open->SendChanged();
      }
    }
    Compose(surface, {r.x1, lastPart, r.x2, r.y2}, whole, overlayMoved, changed);
  }
  display.leftOverlay.clear();
  display.dirty.clear();
  const bool requested = display.showRequested || display.wholeNext;
  display.showRequested = display.wholeNext = false;
  // Nothing differs: no frame is shown, and none is due later for it.
  if (changed.empty() && !requested) return;
  tellChanged();
  display.open->Present();
  display.paceMs = std::max(display.paceMs, startMs) + display.open->RefreshMs();
  ++display.framesShown;
}

}  // namespace platform::gr

extern "C" long GrFramesShown(void) { return platform::gr::display.framesShown; }

extern "C" int GrScreenScriptFailed(void) {
  return !platform::gr::display.injected && platform::screen::LastFailure() == platform::screen::Failure::Script;
}
