// Shapes as the layer draws them, independent of where the pixels go: an
// inclusive rectangle type, box outlines that visit each pixel once, and
// lines whose clipped part is exactly the unclipped line's pixels inside the
// clip rectangle. Used by the primitives (into frames) and by the cursor's
// drag shapes (onto the shown surface).
#ifndef ORVEX_PLATFORM_GR_GEOMETRY_H
#define ORVEX_PLATFORM_GR_GEOMETRY_H

#include <algorithm>
#include <cstdint>
#include <utility>

namespace platform::gr {

// Inclusive corners; empty when x1 > x2 or y1 > y2.
struct Rect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;

  bool Empty() const { return x1 > x2 || y1 > y2; }
  int Width() const { return x2 - x1 + 1; }
  int Height() const { return y2 - y1 + 1; }
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  bool Covers(const Rect& o) const { return o.x1 >= x1 && o.x2 <= x2 && o.y1 >= y1 && o.y2 <= y2; }
  Rect Intersect(const Rect& o) const {
    return {std::max(x1, o.x1), std::max(y1, o.y1), std::min(x2, o.x2), std::min(y2, o.y2)};
  }
  // Bounding box of both; an empty side does not count.
  Rect Union(const Rect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x1, o.x1), std::min(y1, o.y1), std::max(x2, o.x2), std::max(y2, o.y2)};
  }
  // Overlapping or sharing an edge, so that their union wastes nothing extra.
  bool Touches(const Rect& o) const {
    return x1 <= o.x2 + 1 && o.x1 <= x2 + 1 && y1 <= o.y2 + 1 && o.y1 <= y2 + 1;
  }
};

inline Rect SortedRect(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The outline of r (sorted), each pixel once: top and bottom rows at full
// width, the sides only in the rows between. row(x1, x2, y), column(x, y1, y2).
template <class Row, class Column>
void ForEachOutlinePart(const Rect& r, Row row, Column column) {
  row(r.x1, r.x2, r.y1);
  if (r.y2 == r.y1) return;
  row(r.x1, r.x2, r.y2);
  if (int64_t{r.y2} - r.y1 < 2) return;
  column(r.x1, r.y1 + 1, r.y2 - 1);
  if (r.x2 != r.x1) column(r.x2, r.y1 + 1, r.y2 - 1);
}

namespace line_detail {

inline int64_t FloorDiv(__int128 a, int64_t b) {   // b > 0
  __int128 q = a / b;
  if (a % b != 0 && a < 0) --q;
  return static_cast<int64_t>(q);
}
inline int64_t CeilDiv(__int128 a, int64_t b) { return -FloorDiv(-a, b); }

// Minor-axis steps taken after i major steps, for major length d, minor
// length m and an error term that starts at d / 2.
inline int64_t MinorSteps(int64_t i, int64_t d, int64_t m) {
  return FloorDiv(static_cast<__int128>(i) * m - d / 2 + d - 1, d);
}
// Smallest i with MinorSteps(i) >= n.
inline int64_t FirstStepReaching(int64_t n, int64_t d, int64_t m) {
  return CeilDiv(static_cast<__int128>(n) * d + d / 2 - d + 1, m);
}

}  // namespace line_detail

// Bresenham from (x1, y1) to (x2, y2), both ends included, run left to right
// with the error term starting at half the major length; visits plot(x, y) for
// the pixels inside clip only, in order of increasing major step.
template <class Plot>
void ForEachLinePixel(int x1, int y1, int x2, int y2, const Rect& clip, Plot plot) {
  using namespace line_detail;
  if (clip.Empty()) return;
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int64_t dx = int64_t{x2} - x1;
  const int64_t ady = y2 >= y1 ? int64_t{y2} - y1 : int64_t{y1} - y2;
  const int sy = y2 >= y1 ? 1 : -1;
  const bool xMajor = dx >= ady;
  const int64_t d = xMajor ? dx : ady;    // major length
  const int64_t m = xMajor ? ady : dx;    // minor length
  // Major coordinate at step i: ma0 + i * ms; minor: mi0 + n_i * ns.
  const int64_t ma0 = xMajor ? x1 : y1, mi0 = xMajor ? y1 : x1;
  const int ms = xMajor ? 1 : sy, ns = xMajor ? sy : 1;
  const int64_t maLo = xMajor ? clip.x1 : clip.y1, maHi = xMajor ? clip.x2 : clip.y2;
  const int64_t miLo = xMajor ? clip.y1 : clip.x1, miHi = xMajor ? clip.y2 : clip.x2;

  // Steps whose major coordinate lies in the clip range.
  int64_t first = ms > 0 ? maLo - ma0 : ma0 - maHi;
  int64_t last = ms > 0 ? maHi - ma0 : ma0 - maLo;
  first = std::max<int64_t>(first, 0);
  last = std::min(last, d);
  // Steps whose minor coordinate lies in the clip range (n_i grows with i).
  const int64_t nLo = ns > 0 ? miLo - mi0 : mi0 - miHi;
  const int64_t nHi = ns > 0 ? miHi - mi0 : mi0 - miLo;
  if (m == 0 || d == 0) {
    if (nLo > 0 || nHi < 0) return;
  } else {
    first = std::max(first, FirstStepReaching(nLo, d, m));
    last = std::min(last, FirstStepReaching(nHi + 1, d, m) - 1);
  }
  if (first > last) return;

  int64_t n = d == 0 ? 0 : MinorSteps(first, d, m);
  // Error term after `first` steps, in 0 .. d - 1.
  int64_t err = static_cast<int64_t>(__int128{d / 2} - static_cast<__int128>(first) * m +
                                     static_cast<__int128>(n) * d);
  for (int64_t i = first;; ++i) {
    const int ma = static_cast<int>(ma0 + i * ms), mi = static_cast<int>(mi0 + n * ns);
    if (xMajor) plot(ma, mi); else plot(mi, ma);
    if (i == last) break;
    err -= m;
    if (err < 0) {
      ++n;
      err += d;
    }
  }
}

}  // namespace platform::gr

#endif
