// Regions of screen pixels held as lists of rectangles: a TScreenZone used as
// the head of a list has the region's rectangles (pieces) as its sons; the
// head's own Where is not used. Deleting the head deletes every piece.
#ifndef ORVEX_GRAPHICS_SCRZONE_H
#define ORVEX_GRAPHICS_SCRZONE_H

#include "graphics/rect.h"
#include "mecanism/atom.h"

class TScreenZone : public TAtom {
 public:
  TScreenZone();                                 // a list head
  TScreenZone(int x1, int y1, int x2, int y2);   // two corners, inclusive
  explicit TScreenZone(const TRect& r);
  ~TScreenZone() override;

  TScreenZone* Son() { return static_cast<TScreenZone*>(TAtom::Son()); }
  TScreenZone* Next() { return static_cast<TScreenZone*>(TAtom::Next()); }

  // Called on the head: removes from piece what r covers. The rest stays in
  // piece, narrowed, and in new pieces put at the front of the list; a piece
  // covered whole is deleted. Returns 1 when piece met r, else 0 (no change).
  int Clip(TScreenZone* piece, const TRect& r);
  // Called on the head: makes the pieces pairwise disjoint and merges
  // neighbours that share a full edge, keeping the same set of pixels.
  void RegroupZones();

  TRect Where;   // screen coordinates, corners inclusive

 private:
  bool MergeOnePair();
  bool CutOneOverlap();
};

#endif
