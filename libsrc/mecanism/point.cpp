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
  ReadInt(d, &_X);
  ReadInt(d, &_Y);
}

void TPoint::Write(TDisk* d) {
  WriteInt(d, _X);
  WriteInt(d, _Y);
}
