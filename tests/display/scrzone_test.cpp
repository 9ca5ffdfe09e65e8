// Cutting a region's piece by a rectangle and tidying a region.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "graphics/scrzone.h"

namespace {

using Rects = std::vector<TRect>;

std::string Show(const Rects& rects) {
  std::string s;
  for (TRect r : rects)
    s += "(" + std::to_string(r.X1()) + "," + std::to_string(r.Y1()) + ")-(" + std::to_string(r.X2()) + "," +
         std::to_string(r.Y2()) + ") ";
  return s;
}

Rects Pieces(TScreenZone& head) {
  Rects rects;
  for (TScreenZone* p = head.Son(); p; p = p->Next()) rects.push_back(p->Where);
  return rects;
}

bool Same(const Rects& a, const Rects& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++)
    if (!(TRect(a[i]) == b[i])) return false;
  return true;
}

// Pixels covered, counted with multiplicity, inside a 40 x 40 window at (-10, -10).
std::vector<int> Coverage(const Rects& rects) {
  std::vector<int> cover(40 * 40);
  for (TRect r : rects)
    for (int y = std::max(r.Y1(), -10); y <= std::min(r.Y2(), 29); y++)
      for (int x = std::max(r.X1(), -10); x <= std::min(r.X2(), 29); x++) cover[(y + 10) * 40 + x + 10]++;
  return cover;
}

struct ClipCase {
  TRect cutter;
  int result;
  Rects pieces;   // the list afterwards, from the front
};

TEST(ClipTest, CutsThePieceAndPutsTheStripsInFront) {
  const TRect piece(0, 0, 9, 9);
  const ClipCase cases[] = {
      // middle: bottom band, right strip, left strip, then the piece as top band
      {{3, 3, 5, 5}, 1, {{0, 6, 9, 9}, {6, 3, 9, 5}, {0, 3, 2, 5}, {0, 0, 9, 2}}},
      // the right half and beyond: the piece keeps its left part, nothing new
      {{5, -5, 20, 20}, 1, {{0, 0, 4, 9}}},
      {{-5, -5, 4, 20}, 1, {{5, 0, 9, 9}}},
      // covering it: the piece is deleted
      {{-1, -1, 10, 10}, 1, {}},
      // beside it: no change
      {{10, 0, 20, 9}, 0, {{0, 0, 9, 9}}},
      // top edge reached, neither side: left and right strips, piece is the bottom band
      {{3, -2, 5, 4}, 1, {{6, 0, 9, 4}, {0, 0, 2, 4}, {0, 5, 9, 9}}},
      // bottom edge reached from the left side: right strip only, piece is the top band
      {{-3, 6, 4, 12}, 1, {{5, 6, 9, 9}, {0, 0, 9, 5}}},
      // full height in the middle: the right part goes in front, the piece keeps the left
      {{4, 0, 6, 9}, 1, {{7, 0, 9, 9}, {0, 0, 3, 9}}},
      // a band across the whole width: the bottom band is new, the piece the top band
      {{0, 4, 9, 5}, 1, {{0, 6, 9, 9}, {0, 0, 9, 3}}},
  };
  for (const ClipCase& c : cases) {
    TScreenZone head;
    head.Insert(new TScreenZone(piece));
    TRect cutter = c.cutter;
    EXPECT_EQ(head.Clip(head.Son(), cutter), c.result) << Show({cutter});
    Rects after = Pieces(head);
    EXPECT_TRUE(Same(after, c.pieces)) << "cut by " << Show({cutter}) << "gave " << Show(after);
    // Pieces and the cutter's part together cover the piece once.
    Rects withCut = after;
    if (c.result) withCut.push_back(TRect(piece) - cutter);
    EXPECT_EQ(Coverage(withCut), Coverage({piece})) << Show({cutter});
  }
}

TEST(ClipTest, CutterMayBeAnotherPiecesRectangle) {
  TScreenZone head;
  head.Insert(new TScreenZone(0, 0, 9, 9));
  head.Insert(new TScreenZone(0, 0, 9, 9));
  EXPECT_EQ(head.Clip(head.Son(), head.Son()->Next()->Where), 1);
  EXPECT_TRUE(Same(Pieces(head), {{0, 0, 9, 9}}));
}

struct RegroupCase {
  const char* what;
  Rects before;
  Rects after;
};

TEST(RegroupZonesTest, MergesNeighboursAndRemovesOverlaps) {
  const RegroupCase cases[] = {
      {"empty region", {}, {}},
      {"one above the other", {{0, 0, 9, 4}, {0, 5, 9, 9}}, {{0, 0, 9, 9}}},
      {"one below the other", {{0, 5, 9, 9}, {0, 0, 9, 4}}, {{0, 0, 9, 9}}},
      {"side by side", {{0, 0, 4, 9}, {5, 0, 9, 9}}, {{0, 0, 9, 9}}},
      {"equal pieces", {{0, 0, 9, 9}, {0, 0, 9, 9}}, {{0, 0, 9, 9}}},
      {"touching at a corner", {{0, 0, 4, 4}, {5, 5, 9, 9}}, {{0, 0, 4, 4}, {5, 5, 9, 9}}},
      {"edges of different length", {{0, 0, 4, 9}, {5, 0, 9, 5}}, {{0, 0, 4, 9}, {5, 0, 9, 5}}},
  };
  for (const RegroupCase& c : cases) {
    TScreenZone head;
    for (TRect r : c.before) head.Insert(new TScreenZone(r));
    head.RegroupZones();
    EXPECT_TRUE(Same(Pieces(head), c.after)) << c.what << ": " << Show(Pieces(head));
  }
}

TEST(RegroupZonesTest, TheLaterPieceOfAMergedPairSurvives) {
  TScreenZone head;
  head.Insert(new TScreenZone(0, 0, 9, 4));
  TScreenZone* second = new TScreenZone(0, 5, 9, 9);
  head.Insert(second);
  head.RegroupZones();
  ASSERT_EQ(head.Son(), second);
  EXPECT_EQ(second->Next(), nullptr);
  EXPECT_TRUE(TRect(0, 0, 9, 9) == second->Where);
}

// Overlapping invalidated areas: afterwards the pieces are disjoint and cover
// the same pixels as before.
TEST(RegroupZonesTest, OverlappingAreasBecomeDisjointWithTheSamePixels) {
  const Rects areas = {{0, 0, 9, 9}, {5, 5, 19, 19}, {0, 0, 9, 9}, {12, -3, 25, 7}, {-5, 15, 3, 28}};
  TScreenZone head;
  for (TRect r : areas) head.Insert(new TScreenZone(r));
  head.RegroupZones();
  std::vector<int> before = Coverage(areas), after = Coverage(Pieces(head));
  for (size_t i = 0; i < before.size(); i++) {
    ASSERT_LE(after[i], 1) << "overlap at pixel " << i;
    ASSERT_EQ(after[i], before[i] > 0 ? 1 : 0) << "pixel " << i;
  }
}

// The tidying rule read pair by pair, as the rule is written: the first pair
// of the scan that merges or overlaps is changed, then the scan starts again.
// One merge of the first mergeable pair (the earlier piece deleted); false
// when no pair merges.
bool MergeFirstPair(TScreenZone& head) {
  for (TScreenZone* p = head.Son(); p; p = p->Next())
    for (TScreenZone* f = p->Next(); f; f = f->Next()) {
      TRect &a = p->Where, &b = f->Where;
      bool merged = false;
      if (b.X1() == a.X1() && b.X2() == a.X2()) {
        if (b.Y1() == a.Y2() + 1) b.Y1() = a.Y1(), merged = true;
        else if (a.Y1() == b.Y2() + 1) b.Y2() = a.Y2(), merged = true;
      }
      if (b.Y1() == a.Y1() && b.Y2() == a.Y2()) {
        if (b.X1() == a.X2() + 1) b.X1() = a.X1(), merged = true;
        else if (a.X1() == b.X2() + 1) b.X2() = a.X2(), merged = true;
      }
      if (merged) {
        delete p;
        return true;
      }
    }
  return false;
}

// One cut of the first overlapping pair; false when no pair overlaps.
bool CutFirstOverlap(TScreenZone& head) {
  for (TScreenZone* b = head.Son(); b; b = b->Next())
    for (TScreenZone* q = b->Next(); q; q = q->Next())
      if (head.Clip(b, q->Where) != 0) return true;
  return false;
}

void RegroupPairByPair(TScreenZone& head) {
  while (MergeFirstPair(head) || CutFirstOverlap(head)) {
  }
}

// Regions of the kinds the toolkit makes (areas on a grid, so that many share
// edges and many overlap, cut by windows in front as the visible regions
// are): the same pieces in the same order as the rule read pair by pair.
TEST(RegroupZonesTest, SamePiecesInTheSameOrderAsThePairByPairRule) {
  std::mt19937 random(20240);
  auto coordinate = [&random](int steps) { return int(random() % steps) * 8; };
  for (int round = 0; round < 300; ++round) {
    const int count = 1 + int(random() % 40);
    Rects areas;
    for (int i = 0; i < count; ++i) {
      const int x = coordinate(12), y = coordinate(12);
      areas.push_back({x, y, x + coordinate(6) + 7, y + coordinate(6) + 7});
    }
    TScreenZone fast, literal;
    for (TRect r : areas) {
      fast.Insert(new TScreenZone(r));
      literal.Insert(new TScreenZone(r));
    }
    const TRect cutter(coordinate(10) + 2, coordinate(10) + 2, coordinate(10) + 40, coordinate(10) + 40);
    for (TScreenZone* head : {&fast, &literal})
      for (TScreenZone* piece = head->Son(); piece;) {
        TScreenZone* next = piece->Next();
        if (round % 2) head->Clip(piece, cutter);
        piece = next;
      }
    fast.RegroupZones();
    RegroupPairByPair(literal);
    ASSERT_TRUE(Same(Pieces(fast), Pieces(literal)))
        << "areas " << Show(areas) << "\ngave " << Show(Pieces(fast)) << "\ninstead of " << Show(Pieces(literal));
  }
}

}  // namespace
