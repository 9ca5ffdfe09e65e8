// Clip-region algebra: cutting a piece of a region by a rectangle, and
// tidying a region into disjoint, merged pieces.
#include "graphics/scrzone.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

TScreenZone::TScreenZone() = default;

TScreenZone::TScreenZone(int x1, int y1, int x2, int y2) : Where(x1, y1, x2, y2) {}

TScreenZone::TScreenZone(const TRect& r) : Where(r) {}

TScreenZone::~TScreenZone() {
  if (Destroyed == FALSE) Done();
}

// The piece keeps its place in the list; strips go to the front. Bands span
// the piece's full width, side strips only the rows of the intersection.
int TScreenZone::Clip(TScreenZone* piece, const TRect& r) {
  TRect p = piece->Where;
  TRect i = p - r;   // r may be a piece's Where: used only through this copy
  if (i.Empty()) return 0;
  bool left = i.X1() == p.X1(), right = i.X2() == p.X2();
  bool top = i.Y1() == p.Y1(), bottom = i.Y2() == p.Y2();
  TRect& where = piece->Where;
  if (!top || !bottom) {
    if (!left) InsertBefore(new TScreenZone(p.X1(), i.Y1(), i.X1() - 1, i.Y2()));
    if (!right) InsertBefore(new TScreenZone(i.X2() + 1, i.Y1(), p.X2(), i.Y2()));
    if (!top && !bottom) InsertBefore(new TScreenZone(p.X1(), i.Y2() + 1, p.X2(), p.Y2()));
    if (top)
      where.Y1() = i.Y2() + 1;
    else
      where.Y2() = i.Y1() - 1;
  } else if (!left && !right) {
    InsertBefore(new TScreenZone(i.X2() + 1, p.Y1(), p.X2(), i.Y2()));
    where.X2() = i.X1() - 1;
  } else if (left && !right) {
    where.X1() = i.X2() + 1;
  } else if (right && !left) {
    where.X2() = i.X1() - 1;
  } else {
    delete piece;
  }
  return 1;
}

namespace {

// Regions of at least this many pieces have their pairs found through their
// edges rather than by trying every pair.
constexpr size_t SortedFrom = 24;

// Whether b shares a full edge with a (the test of the merging pass).
bool Neighbours(const TRect& a, const TRect& b) {
  const bool sameColumns = b._P1._X == a._P1._X && b._P2._X == a._P2._X;
  const bool sameRows = b._P1._Y == a._P1._Y && b._P2._Y == a._P2._Y;
  return (sameColumns && (b._P1._Y == a._P2._Y + 1 || a._P1._Y == b._P2._Y + 1)) ||
         (sameRows && (b._P1._X == a._P2._X + 1 || a._P1._X == b._P2._X + 1));
}

// Whether the intersection of a and b is not empty (the test of Clip).
bool Meet(const TRect& a, const TRect& b) {
  return std::max(a._P1._X, b._P1._X) <= std::min(a._P2._X, b._P2._X) &&
         std::max(a._P1._Y, b._P1._Y) <= std::min(a._P2._Y, b._P2._Y);
}

// A line along which two pieces may join: the axis, the span along it and
// the row (or column) it lies on, packed into two words. A piece's closing
// line is the one just beyond its bottom (right) side, its opening line its
// top (left) side; two pieces are neighbours when a closing line of one is
// an opening line of the other.
struct Line {
  uint64_t axisAndFrom, toAndAt;

  Line(int axis, int from, int to, int at)
      : axisAndFrom(uint64_t(axis) << 32 | uint32_t(from)), toAndAt(uint64_t(uint32_t(to)) << 32 | uint32_t(at)) {}
  bool operator==(const Line& l) const { return axisAndFrom == l.axisAndFrom && toAndAt == l.toAndAt; }
  size_t Hash() const {
    const uint64_t h = (axisAndFrom * 0x9E3779B97F4A7C15u) ^ (toAndAt * 0xC2B2AE3D27D4EB4Fu);
    return size_t(h ^ (h >> 29));
  }
};

// The opening lines of the pieces in an open-addressing table, so that each
// closing line finds the pieces it joins at once.
class OpeningLines {
 public:
  // lines: how many will be added.
  explicit OpeningLines(size_t lines) : slots_(std::bit_ceil(2 * lines + 1), Empty) { openings_.reserve(lines); }

  void Add(const Line& line, size_t piece) {
    size_t& slot = Slot(line);
    openings_.push_back({line, piece, slot});
    slot = openings_.size() - 1;
  }

  // Calls found(piece) for every piece that opens on line.
  template <class Found>
  void ForEach(const Line& line, Found found) {
    for (size_t o = Slot(line); o != Empty; o = openings_[o].next) found(openings_[o].piece);
  }

 private:
  static constexpr size_t Empty = SIZE_MAX;
  struct Opening {
    Line line;
    size_t piece, next;   // next: the previous opening on the same line
  };

  // The slot of line: the one holding it, else the empty one where it goes.
  size_t& Slot(const Line& line) {
    const size_t mask = slots_.size() - 1;
    size_t i = line.Hash() & mask;
    while (slots_[i] != Empty && !(openings_[slots_[i]].line == line)) i = (i + 1) & mask;
    return slots_[i];
  }

  std::vector<size_t> slots_;   // index of the latest opening on a line
  std::vector<Opening> openings_;
};

// The tidying of one region, step by step as the rule goes, keeping the
// pairs of pieces that share an edge and the pairs that overlap. The first
// pair of the scan (an earlier piece with a later one, in list order) is the
// least of them; after a step only the pairs of the pieces it changed are
// found again.
class Tidying {
 public:
  explicit Tidying(TScreenZone& head) : head_(head) {
    size_t count = 0;
    for (TScreenZone* p = head.Son(); p; p = p->Next()) ++count;
    // Room for the strips of a few cuts before the buffer moves.
    pieces_.reserve(count + 8);
    for (TScreenZone* p = head.Son(); p; p = p->Next()) pieces_.push_back({p, long(pieces_.size()), true});
    if (pieces_.size() < SortedFrom) {
      for (size_t i = 0; i < pieces_.size(); ++i) Relate(i, i);
    } else {
      FindNeighboursByLines();
      FindOverlapsByRows();
    }
  }

  // One change: the first pair of neighbours merged, else the first overlap
  // cut. False when the region is tidy.
  bool Step() {
    if (!neighbours_.empty()) {
      Merge(First(neighbours_));
      return true;
    }
    if (!overlaps_.empty()) {
      Cut(First(overlaps_));
      return true;
    }
    return false;
  }

 private:
  struct Piece {
    TScreenZone* zone;
    long order;   // place in the list: pieces put in front get lower ones
    bool alive;
  };
  using Pair = std::pair<size_t, size_t>;   // pieces, the earlier in the list first

  const TRect& At(size_t i) const { return pieces_[i].zone->Where; }
  Pair Ordered(size_t a, size_t b) const { return pieces_[a].order < pieces_[b].order ? Pair(a, b) : Pair(b, a); }

  Pair First(const std::vector<Pair>& pairs) const {
    return *std::min_element(pairs.begin(), pairs.end(), [this](const Pair& a, const Pair& b) {
      return std::pair(pieces_[a.first].order, pieces_[a.second].order) <
             std::pair(pieces_[b.first].order, pieces_[b.second].order);
    });
  }

  // The later piece grows over the earlier one, which is deleted.
  void Merge(const Pair& pair) {
    TRect& a = pieces_[pair.first].zone->Where;
    TRect& b = pieces_[pair.second].zone->Where;
    if (b.X1() == a.X1() && b.X2() == a.X2()) GrowOver(a.Y1(), a.Y2(), b.Y1(), b.Y2());
    if (b.Y1() == a.Y1() && b.Y2() == a.Y2()) GrowOver(a.X1(), a.X2(), b.X1(), b.X2());
    Remove(pair.first);
    Forget(pair.second);
    Relate(pair.second, pieces_.size());
  }

  // The earlier piece loses what the later covers; the strips Clip makes go
  // to the front of the list.
  void Cut(const Pair& pair) {
    const size_t cut = pair.first;
    const TRect part = At(cut) - At(pair.second);
    const bool covered = part == At(cut);
    TScreenZone* const oldFront = head_.Son();
    head_.Clip(pieces_[cut].zone, At(pair.second));
    if (covered) {
      pieces_[cut].alive = false;   // Clip deleted it and added nothing
      Forget(cut);
      return;
    }
    Forget(cut);
    Relate(cut, pieces_.size());
    std::vector<TScreenZone*> strips;
    for (TScreenZone* p = head_.Son(); p != oldFront; p = p->Next()) strips.push_back(p);
    long order = front_ - long(strips.size());
    front_ = order;
    for (TScreenZone* strip : strips) {
      pieces_.push_back({strip, order++, true});
      Relate(pieces_.size() - 1, pieces_.size() - 1);
    }
  }

  // Grows [b1, b2] over [a1, a2] when it lies just after or just before it.
  static void GrowOver(int a1, int a2, int& b1, int& b2) {
    if (b1 == a2 + 1) b1 = a1;
    else if (a1 == b2 + 1) b2 = a2;
  }

  void Remove(size_t i) {
    delete pieces_[i].zone;
    pieces_[i].alive = false;
    Forget(i);
  }

  void Forget(size_t i) {
    for (std::vector<Pair>* pairs : {&neighbours_, &overlaps_})
      std::erase_if(*pairs, [i](const Pair& p) { return p.first == i || p.second == i; });
  }

  // The pairs of piece i with the living pieces before `limit` (not itself).
  void Relate(size_t i, size_t limit) {
    for (size_t j = 0; j < limit; ++j) {
      if (j == i || !pieces_[j].alive) continue;
      if (Neighbours(At(i), At(j))) neighbours_.push_back(Ordered(i, j));
      if (Meet(At(i), At(j))) overlaps_.push_back(Ordered(i, j));
    }
  }

  // Every pair of neighbours: a closing line of one on an opening line of
  // the other.
  void FindNeighboursByLines() {
    OpeningLines openings(2 * pieces_.size());
    for (size_t i = 0; i < pieces_.size(); ++i) {
      const TRect& r = At(i);
      openings.Add(Line(0, r._P1._X, r._P2._X, r._P1._Y), i);
      openings.Add(Line(1, r._P1._Y, r._P2._Y, r._P1._X), i);
    }
    for (size_t i = 0; i < pieces_.size(); ++i) {
      const TRect& r = At(i);
      auto pair = [&](size_t j) {
        if (j != i) neighbours_.push_back(Ordered(i, j));
      };
      openings.ForEach(Line(0, r._P1._X, r._P2._X, r._P2._Y + 1), pair);
      openings.ForEach(Line(1, r._P1._Y, r._P2._Y, r._P2._X + 1), pair);
    }
  }

  // Sorted by top row, a piece can meet only those that start above its
  // bottom row.
  void FindOverlapsByRows() {
    std::vector<size_t> byTop(pieces_.size());
    for (size_t i = 0; i < byTop.size(); ++i) byTop[i] = i;
    std::sort(byTop.begin(), byTop.end(), [this](size_t a, size_t b) { return At(a)._P1._Y < At(b)._P1._Y; });
    for (size_t k = 0; k < byTop.size(); ++k)
      for (size_t l = k + 1; l < byTop.size() && At(byTop[l])._P1._Y <= At(byTop[k])._P2._Y; ++l)
        if (Meet(At(byTop[k]), At(byTop[l]))) overlaps_.push_back(Ordered(byTop[k], byTop[l]));
  }

  TScreenZone& head_;
  std::vector<Piece> pieces_;
  std::vector<Pair> neighbours_, overlaps_;
  long front_ = 0;   // order of the piece in front
};

}  // namespace

// The rule restarts from the first piece after every change; the pairs of
// pieces left unchanged by a step need not be tried again, so that a step
// costs about the number of pieces rather than its square.
void TScreenZone::RegroupZones() {
  Tidying tidying(*this);
  while (tidying.Step()) {
  }
}
