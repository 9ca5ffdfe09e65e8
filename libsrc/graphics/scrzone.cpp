// Clip-region algebra: cutting a piece of a region by a rectangle, and
// tidying a region into disjoint, merged pieces.
#include "graphics/scrzone.h"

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

void TScreenZone::RegroupZones() {
  while (MergeOnePair() || CutOneOverlap()) {
  }
}

namespace {

// Grows [b1, b2] over [a1, a2] when it lies just after or just before it.
bool GrowOver(int a1, int a2, int& b1, int& b2) {
  if (b1 == a2 + 1) {
    b1 = a1;
    return true;
  }
  if (a1 == b2 + 1) {
    b2 = a2;
    return true;
  }
  return false;
}

}  // namespace

// Merges the first pair of pieces found that share a full edge; the later
// piece grows over the earlier one, which is deleted.
bool TScreenZone::MergeOnePair() {
  for (TScreenZone* p = Son(); p; p = p->Next()) {
    TRect& a = p->Where;
    for (TScreenZone* f = p->Next(); f; f = f->Next()) {
      TRect& b = f->Where;
      bool merged = false;
      if (b.X1() == a.X1() && b.X2() == a.X2()) merged = GrowOver(a.Y1(), a.Y2(), b.Y1(), b.Y2());
      if (b.Y1() == a.Y1() && b.Y2() == a.Y2()) merged = GrowOver(a.X1(), a.X2(), b.X1(), b.X2()) || merged;
      if (merged) {
        delete p;
        return true;
      }
    }
  }
  return false;
}

// Cuts the first overlap found: the earlier piece loses what the later covers.
bool TScreenZone::CutOneOverlap() {
  for (TScreenZone* b = Son(); b; b = b->Next())
    for (TScreenZone* q = b->Next(); q; q = q->Next())
      if (Clip(b, q->Where)) return true;
  return false;
}
