// TGauge: the percentage bar.
#include "gadgets/gauge.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>

#include "graphics/fontsys.h"

// Shows a percentage as a bar filled from the left, with the number centred over it. SetValue
// stores the value and invalidates the area inside the bevel; Draw works out both parts of the bar
// afresh from CurrentValue.
short REGTGAUGE = 0;
const char* IDENTTGAUGE = "TGauge";

namespace {
constexpr int Bevel = 2;  // width of the sunken bevel round the bar
constexpr int MaxValue = 100;
}  // namespace

TGauge::TGauge() { Init(); }

TGauge::TGauge(int x, int y, int width, int height) : TZone(x, y, width, height) { Init(); }

TGauge::TGauge(const TRect& where) : TZone(where) { Init(); }

TGauge::~TGauge() {
  if (Destroyed == FALSE) Done();
}

void TGauge::Init() {
  Register = REGTGAUGE;
  Ident = IDENTTGAUGE;
  CurrentValue = 0;
}

TAtom* TGauge::Duplicate() { return new TGauge(); }

void TGauge::SetValue(int value) {
  // A value outside 0 to 100 is ignored, not clamped, and an unchanged one costs no repaint.
  if (value < 0 || value > MaxValue || value == CurrentValue) return;
  CurrentValue = value;
  TRect inside(Where._P1._X + Bevel, Where._P1._Y + Bevel, Where._P2._X - Bevel,
               Where._P2._Y - Bevel);
  Invalidate(inside);
}

void TGauge::Draw(TRect&) {
  const int w = Where.L(), h = Where.H();
  // With w = 104 and a value of 25, done is 25: the filled part covers x 2 to 26 and the rest 27
  // to 101.
  const int done = (w - 2 * Bevel) * CurrentValue / MaxValue;
  if (done > 0) {
    SetSysColor(GetColor(1));
    Bar(Bevel, Bevel, done + Bevel - 1, h - Bevel - 1);
  }
  if (done < w - 2 * Bevel) {
    SetSysColor(GetColor(2));
    Bar(done + Bevel, Bevel, w - Bevel - 1, h - Bevel - 1);
  }
  Frame3D(1);
  SetSysColor(GetColor(3));
  // The text "%d %%" would write into ten bytes; printf's machinery costs a
  // repaint more than the rest of drawing the text.
  char text[16];
  char* end = std::to_chars(text, text + sizeof text, CurrentValue).ptr;
  std::memcpy(end, " %", 2);
  text[std::min<std::ptrdiff_t>(end + 2 - text, 9)] = '\0';
  FontSystem->XAlignCenter();
  FontSystem->YAlignCenter();
  FontSystem->ChooseFace(FaceBold);
  PutStr(w / 2, h / 2, text, FontSystem);
  // The face and alignment are settings of the shared FontSystem, so they are put back after the
  // text.
  FontSystem->ChooseFace(FaceRegular);
  FontSystem->AlignDefault();
}
