// TScrollBar: construction and stream form, the value and its range, the
// geometry of the parts, mouse (arrows, track, thumb, wheel), keys, drawing.
#include "gadgets/scrollbar.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "common/error.h"
#include "graphics/shell.h"
#include "gadgets/button.h"
#include "mecanism/atom.h"

short REGTSCROLLBAR = 0;
const char* IDENTTSCROLLBAR = "TScrollBar";

namespace {

constexpr int ArrowHalfBase = 3;   // the arrow triangle: 4 rows, 7 pixels at its base

int Clamped(long long value, int low, int high) {
  return static_cast<int>(std::clamp<long long>(value, low, high));
}

}  // namespace

// ---- Construction and stream form ------------------------------------------------

TScrollBar::TScrollBar() { Init(0); }

TScrollBar::TScrollBar(int x, int y, int width, int height, int32_t command)
    : TZone(x, y, width, height) {
  Init(command);
}

TScrollBar::TScrollBar(const TRect& where, int32_t command) : TZone(where) { Init(command); }

TScrollBar::~TScrollBar() {
  if (Destroyed == FALSE) Done();
}

void TScrollBar::Init(int32_t command) {
  Register = REGTSCROLLBAR;
  Ident = IDENTTSCROLLBAR;
  Command = command;
  Minimum = Maximum = Value = 0;
  PageSize = 1;
  SetOptions(OfSelectable);
}

// The shell's alarm keeps a bare pointer: it must not outlive the bar.
void TScrollBar::Done() {
  if (AlarmComm == CmRepeat && AlarmPtr == this) SetAlarm(0, 0, nullptr);
  TAtom::Done();
}

TAtom* TScrollBar::Duplicate() { return new TScrollBar(); }

void TScrollBar::Write(TDisk* disk) {
  TZone::Write(disk);
  WriteInt(disk, Command);
  WriteInt(disk, Minimum);
  WriteInt(disk, Maximum);
  WriteInt(disk, PageSize);
  WriteInt(disk, Value);
}

void TScrollBar::Read(TDisk* disk) {
  TZone::Read(disk);
  int command = 0, minimum = 0, maximum = 0, page = 1, value = 0;
  for (int* field : {&command, &minimum, &maximum, &page, &value}) ReadInt(disk, field);
  if (Error != 0) return;
  if (minimum > maximum || page < 1 || value < minimum || value > maximum) {
    Error = ErrDamagedObject;
    return;
  }
  Command = command;
  Minimum = minimum;
  Maximum = maximum;
  PageSize = page;
  Value = value;
  Held = PartNone;
}

void TScrollBar::SetData(void* data) {
  int32_t value;
  std::memcpy(&value, data, sizeof value);
  SetValue(value);
}

void TScrollBar::GetData(void* data) {
  const int32_t value = Value;
  std::memcpy(data, &value, sizeof value);
}

int TScrollBar::DataSize() { return sizeof(int32_t); }

// ---- The value -----------------------------------------------------------------

// Only a change that shows is redrawn: a list that grows item by item
// invalidates its bar only when the thumb moves or shrinks by a pixel.
void TScrollBar::SetRange(int minimum, int maximum, int pageSize) {
  if (minimum > maximum) std::swap(minimum, maximum);
  const TThumb before = Thumb();
  const bool couldScroll = Maximum > Minimum;
  Minimum = minimum;
  Maximum = maximum;
  PageSize = std::max(1, pageSize);
  const int value = Value;
  Value = std::clamp(Value, Minimum, Maximum);
  const TThumb after = Thumb();
  if (before.Start != after.Start || before.Length != after.Length ||
      couldScroll != (Maximum > Minimum))
    Invalidate();
  if (Value != value && Command != 0) SetCommand(Command, static_cast<void*>(this));
}

void TScrollBar::SetValue(int value) {
  value = std::clamp(value, Minimum, Maximum);
  if (value == Value) return;
  Value = value;
  Invalidate();
  if (Command != 0) SetCommand(Command, static_cast<void*>(this));
}

void TScrollBar::Step(int delta) {
  SetValue(Clamped(static_cast<long long>(Value) + delta, Minimum, Maximum));
}

// ---- Geometry ------------------------------------------------------------------

// The thumb's share of the track is the page's share of all the values a page
// can show; it never gets shorter than MinThumbLength, and there is none when
// the track cannot hold it or there is nothing to scroll.
TScrollBar::TThumb TScrollBar::Thumb() {
  const int arrow = Thickness();
  const int track = Length() - 2 * arrow;
  const long long span = static_cast<long long>(Maximum) - Minimum;
  if (span == 0 || track < MinThumbLength) return {arrow, 0};
  const long long shown = std::max<long long>(1, PageSize);
  const int length =
      std::max(MinThumbLength, static_cast<int>(track * shown / (span + shown)));
  const int room = track - length;
  const int start = arrow + static_cast<int>(room * (static_cast<long long>(Value) - Minimum) / span);
  return {start, length};
}

TScrollBar::EPart TScrollBar::Part(TPoint p) {
  if (p._X < 0 || p._Y < 0 || p._X >= Where.L() || p._Y >= Where.H()) return PartNone;
  const int along = Along(p);
  const int arrow = Thickness();
  if (along < arrow) return PartLowArrow;
  if (along >= Length() - arrow) return PartHighArrow;
  const TThumb thumb = Thumb();
  if (thumb.Length == 0) return PartNone;
  if (along < thumb.Start) return PartPageLow;
  if (along >= thumb.Start + thumb.Length) return PartPageHigh;
  return PartThumb;
}

int TScrollBar::StepOf(EPart part) {
  switch (part) {
    case PartLowArrow: return -1;
    case PartHighArrow: return 1;
    case PartPageLow: return -PageSize;
    case PartPageHigh: return PageSize;
    default: return 0;
  }
}

// ---- Mouse and keys ------------------------------------------------------------

int TScrollBar::MouseLDown(TPoint& where, int) {
  if (!GetStatus(SfMouseInside) || GetStatus(SfDisabled)) return FALSE;
  TPoint local;
  MakeLocal(where, local);
  Pointer = local - Where._P1;
  const EPart part = Part(Pointer);
  if (part == PartNone) return TRUE;
  Held = part;
  if (part == PartThumb) {
    Grip = Along(Pointer) - Thumb().Start;
  } else {
    Step(StepOf(part));
    SetAlarm(CmRepeat, RepeatFirstDelay, this);
  }
  Invalidate();
  return TRUE;
}

int TScrollBar::MouseMove(TPoint& where, int buttons) {
  TZone::MouseMove(where, buttons);
  if (Held == PartNone) return 0;
  TPoint local;
  MakeLocal(where, local);
  Pointer = local - Where._P1;
  if (Held == PartThumb) DragTo(Along(Pointer) - Grip);
  return 0;
}

// The thumb's start at `along` gives the value in proportion of the room
// the thumb has to move in.
void TScrollBar::DragTo(int along) {
  const TThumb thumb = Thumb();
  const int room = Length() - 2 * Thickness() - thumb.Length;
  if (thumb.Length == 0 || room <= 0) return;
  const long long span = static_cast<long long>(Maximum) - Minimum;
  const long long offset = std::clamp(along - Thickness(), 0, room);
  SetValue(Clamped(Minimum + (offset * span + room / 2) / room, Minimum, Maximum));
}

int TScrollBar::MouseLUp(TPoint&, int) {
  if (Held == PartNone) return FALSE;
  Held = PartNone;
  if (AlarmComm == CmRepeat && AlarmPtr == this) SetAlarm(0, 0, nullptr);
  Invalidate();
  return TRUE;
}

int TScrollBar::MouseWheel(TPoint&, int steps) {
  if (!GetStatus(SfMouseInside) || GetStatus(SfDisabled)) return FALSE;
  Wheel(steps);
  return TRUE;
}

void TScrollBar::Wheel(int steps) {
  Step(static_cast<int>(std::clamp(-static_cast<long long>(steps) * WheelStep,
                                   static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX))));
}

int TScrollBar::KeyDown(int key) {
  if (TObject::KeyDown(key)) return TRUE;
  if (!Focus() || GetStatus(SfDisabled)) return FALSE;
  const int back = Horizontal() ? KbLeft : KbUp;
  const int forth = Horizontal() ? KbRight : KbDown;
  if (key == back) Step(-1);
  else if (key == forth) Step(1);
  else if (key == KbPgUp) Step(-PageSize);
  else if (key == KbPgDn) Step(PageSize);
  else if (key == KbHome) SetValue(Minimum);
  else if (key == KbEnd) SetValue(Maximum);
  else return FALSE;
  return TRUE;
}

// A page step repeats only while the pointer stays on the same side of the
// thumb, so that the thumb stops under it.
int TScrollBar::HandleCommand(int32_t command, char, short, int32_t, void* infoPtr) {
  if (command == CmRepeat) {
    if (infoPtr == this && Held != PartNone && Held != PartThumb && Part(Pointer) == Held) {
      Step(StepOf(Held));
      SetAlarm(CmRepeat, RepeatNextDelay, this);
    }
  } else if ((command == CmSelected || command == CmUnselected) && Focus()) {
    Invalidate();
  }
  return FALSE;
}

// ---- Drawing -------------------------------------------------------------------

void TScrollBar::Draw(TRect&) {
  DrawTrack();
  DrawArrow(PartLowArrow);
  DrawArrow(PartHighArrow);
  if (const TThumb thumb = Thumb(); thumb.Length > 0) DrawThumb(thumb);
}

// The track: colour-group entry 3 framed by a line of entry 1.
void TScrollBar::DrawTrack() {
  const int w = Where.L(), h = Where.H();
  SetSysColor(GetColor(1));
  Rectangle(0, 0, w - 1, h - 1);
  SetSysColor(GetColor(3));
  Bar(1, 1, w - 2, h - 2);
}

// An arrow button: a 3D square, sunk while held, with a triangle pointing
// away from the track, in entry 1 when there is nothing to scroll.
void TScrollBar::DrawArrow(EPart part) {
  const int arrow = Thickness();
  const int start = part == PartLowArrow ? 0 : Length() - arrow;
  const TRect box = Horizontal() ? TRect(start, 0, start + arrow - 1, arrow - 1)
                                 : TRect(0, start, arrow - 1, start + arrow - 1);
  SetSysColor(GetColor(2));
  Bar(box);
  const int offset = Frame3D(box, Held == part);
  SetSysColor(GetColor(Maximum > Minimum && !GetStatus(SfDisabled) ? 0 : 1));
  const int cx = box._P1._X + (arrow - 1) / 2 + offset;
  const int cy = box._P1._Y + (arrow - 1) / 2 + offset;
  const int toward = part == PartLowArrow ? -1 : 1;   // the point's side
  for (int row = 0; row <= ArrowHalfBase; row++) {
    const int at = toward * (row - 1 - ArrowHalfBase / 2);   // rows from the point outward
    if (Horizontal())
      LineY(cx - at, cy - row, cy + row);
    else
      LineX(cx - row, cy - at, cx + row);
  }
}

// The thumb: a raised 3D box; the focus mark inside it when the bar has the focus.
void TScrollBar::DrawThumb(TThumb thumb) {
  const int t = Thickness();
  const TRect box = Horizontal() ? TRect(thumb.Start, 0, thumb.Start + thumb.Length - 1, t - 1)
                                 : TRect(0, thumb.Start, t - 1, thumb.Start + thumb.Length - 1);
  SetSysColor(GetColor(2));
  Bar(box);
  Frame3D(box, 0);
  if (!Focus() || box.L() < 9 || box.H() < 9) return;
  SetSysColor(GetColor(1));
  Rectangle(box._P1._X + 4, box._P1._Y + 4, box._P2._X - 4, box._P2._Y - 4);
}
