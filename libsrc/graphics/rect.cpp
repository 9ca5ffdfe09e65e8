/*
 * Builds the compound assignments on TRect's binary + and -, compares rectangles by exact corner
 * coordinates, and streams _P1 before _P2, an order Read and Write must share.
 */
#include "graphics/rect.h"

TRect TRect::operator+=(const TRect& r) { return *this = *this + r; }

TRect TRect::operator-=(const TRect& r) { return *this = *this - r; }

TRect TRect::operator+=(const TPoint& p) { return *this = *this + p; }

TRect TRect::operator-=(const TPoint& p) { return *this = *this - p; }

int TRect::operator==(const TRect& r) const {
  return _P1._X == r._P1._X && _P1._Y == r._P1._Y && _P2._X == r._P2._X &&
         _P2._Y == r._P2._Y;
}

void TRect::Read(TDisk* d) {
  _P1.Read(d);
  _P2.Read(d);
}

void TRect::Write(TDisk* d) {
  _P1.Write(d);
  _P2.Write(d);
}
