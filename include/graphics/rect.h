// TRect: a rectangle with inclusive corners. It covers every (x, y) with
// X1 <= x <= X2 and Y1 <= y <= Y2, and is empty when X2 < X1 or Y2 < Y1.
// Nothing keeps the corners ordered: empty rectangles are ordinary values.
#ifndef ORVEX_GRAPHICS_RECT_H
#define ORVEX_GRAPHICS_RECT_H

#include <algorithm>

#include "mecanism/point.h"

class TRect {
 public:
  TRect() = default;   // the single pixel (0, 0)
  TRect(const TPoint& p1, const TPoint& p2) : _P1(p1), _P2(p2) {}
  // Corners as passed, not reordered.
  TRect(int x1, int y1, int x2, int y2) : _P1(x1, y1), _P2(x2, y2) {}

  int& X1() { return _P1._X; }
  int& Y1() { return _P1._Y; }
  int& X2() { return _P2._X; }
  int& Y2() { return _P2._Y; }
  TPoint& P1() { return _P1; }
  TPoint& P2() { return _P2; }

  int L() const { return _P2._X - _P1._X + 1; }   // width
  int H() const { return _P2._Y - _P1._Y + 1; }   // height

  // Union: the smallest rectangle holding both, coordinate by coordinate, with
  // no special case for empty operands.
  TRect operator+(const TRect& r) const;
  // Intersection: empty when the two do not overlap.
  TRect operator-(const TRect& r) const;
  // Both corners moved by p, or by -p.
  TRect operator+(const TPoint& p) const;
  TRect operator-(const TPoint& p) const;
  // The assigning forms change this rectangle and return a copy.
  TRect operator+=(const TRect& r);
  TRect operator-=(const TRect& r);
  TRect operator+=(const TPoint& p);
  TRect operator-=(const TPoint& p);

  // 1 when all four coordinates are equal, else 0. No inequality operator.
  int operator==(const TRect& r) const;
  int Empty() const { return _P2._X < _P1._X || _P2._Y < _P1._Y; }

  // _P1 then _P2 as points: 16 bytes.
  void Read(TDisk* d);
  void Write(TDisk* d);

  TPoint _P1;   // top-left, inclusive
  TPoint _P2;   // bottom-right, inclusive
};

// Inline: the redraw walk and the windows' regions take them for every zone
// and piece.
inline TRect TRect::operator+(const TRect& r) const {
  return TRect(std::min(_P1._X, r._P1._X), std::min(_P1._Y, r._P1._Y), std::max(_P2._X, r._P2._X),
               std::max(_P2._Y, r._P2._Y));
}

inline TRect TRect::operator-(const TRect& r) const {
  return TRect(std::max(_P1._X, r._P1._X), std::max(_P1._Y, r._P1._Y), std::min(_P2._X, r._P2._X),
               std::min(_P2._Y, r._P2._Y));
}

inline TRect TRect::operator+(const TPoint& p) const { return TRect(_P1 + p, _P2 + p); }

inline TRect TRect::operator-(const TPoint& p) const { return TRect(_P1 - p, _P2 - p); }

#endif
