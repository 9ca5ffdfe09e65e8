// TPoint: a screen or zone-local point; the types do not record which.
#ifndef ORVEX_MECANISM_POINT_H
#define ORVEX_MECANISM_POINT_H

class TDisk;

// Coordinates read from an object file lie within +-MaxCoordinate, so that
// sizes, sums of nested positions and areas stay far from overflow.
constexpr int MaxCoordinate = 32767;

class TPoint {
 public:
  TPoint() = default;
  TPoint(int x, int y) : _X(x), _Y(y) {}

  int& X() { return _X; }
  int& Y() { return _Y; }

  TPoint operator+(const TPoint& p) const { return TPoint(_X + p._X, _Y + p._Y); }
  TPoint operator-(const TPoint& p) const { return TPoint(_X - p._X, _Y - p._Y); }
  // Change this point and return a copy of the new value.
  TPoint operator+=(const TPoint& p);
  TPoint operator-=(const TPoint& p);

  // _X then _Y, each as a 4-byte little-endian int: 8 bytes. Read refuses a
  // coordinate beyond +-MaxCoordinate as a damaged file (ErrDamagedObject).
  void Read(TDisk* d);
  void Write(TDisk* d);

  int _X = 0;   // grows to the right
  int _Y = 0;   // grows downwards
};

#endif
