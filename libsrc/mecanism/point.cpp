/*
 * Adds and subtracts points in place and streams them as X then Y; a coordinate read beyond
 * MaxCoordinate either way sets Error and is not stored.
 */
#include "mecanism/point.h"

#include "mecanism/atom.h"

TPoint TPoint::operator+=(const TPoint& p) {
  _X += p._X;
  _Y += p._Y;
  return *this;
}

TPoint TPoint::operator-=(const TPoint& p) {
  _X -= p._X;
  _Y -= p._Y;
  return *this;
}

void TPoint::Read(TDisk* d) {
  ReadBoundedInt(d, &_X, -MaxCoordinate, MaxCoordinate);
  ReadBoundedInt(d, &_Y, -MaxCoordinate, MaxCoordinate);
}

void TPoint::Write(TDisk* d) {
  WriteInt(d, _X);
  WriteInt(d, _Y);
}
