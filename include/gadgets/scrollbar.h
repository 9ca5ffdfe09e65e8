// TScrollBar: a value between a minimum and a maximum, shown as a thumb in a
// track between two arrow buttons. It lies vertically when it is higher than
// wide, horizontally otherwise. The arrows step by one (repeating while held,
// as the repeat buttons do), a press in the track steps by a page (repeating
// until the thumb reaches the pointer), the thumb follows a drag, the wheel
// steps by WheelStep, and the keys work when the bar has the focus: Up/Down
// (Left/Right when horizontal) by one, PgUp/PgDn by a page, Home/End to the
// ends. Every change of the value posts Command (when not 0) with the bar as
// InfoPtr. Record: the value, an int32_t.
#ifndef ORVEX_GADGETS_SCROLLBAR_H
#define ORVEX_GADGETS_SCROLLBAR_H

#include <cstdint>

#include "graphics/zone.h"

constexpr int ScrollBarSize = 16;   // the usual thickness, and the arrows' length
constexpr int MinThumbLength = 8;
constexpr int WheelStep = 3;        // values per wheel step

class TScrollBar : public TZone {
 public:
  // The parts of the bar, as Part() finds them under a point.
  enum EPart { PartNone, PartLowArrow, PartHighArrow, PartPageLow, PartPageHigh, PartThumb };

  int32_t Command;   // posted when the value changes; 0 for none
  int Minimum;       // the value at the top (left) end
  int Maximum;       // the value at the bottom (right) end, >= Minimum
  int PageSize;      // the step of a press in the track, >= 1; also the thumb's share
  int Value;         // Minimum..Maximum

  TScrollBar();
  // Range 0..0, page 1, value 0.
  TScrollBar(int x, int y, int width, int height, int32_t command);
  TScrollBar(const TRect& where, int32_t command);
  ~TScrollBar() override;
  // Option OfSelectable.
  void Init(int32_t command);
  // Cancels a repeat alarm that names this bar, then TAtom::Done.
  void Done();

  TAtom* Duplicate() override;
  // Record: TZone's, then Command, Minimum, Maximum, PageSize and Value as
  // stream ints. Read refuses (error 119) a range, page or value out of order.
  void Write(TDisk* disk) override;
  void Read(TDisk* disk) override;
  void SetData(void* data) override;
  void GetData(void* data) override;
  int DataSize() override;

  int MouseLDown(TPoint& where, int buttons) override;
  // Drags the thumb while it is held; notes where the pointer is for the repeat.
  int MouseMove(TPoint& where, int buttons) override;
  int MouseLUp(TPoint& where, int buttons) override;
  int MouseWheel(TPoint& where, int steps) override;
  int KeyDown(int key) override;
  // CmRepeat for this bar repeats the held step; CmSelected and CmUnselected
  // redraw the focus mark. Never consumes a command.
  int HandleCommand(int32_t command, char info08b, short info16b, int32_t info32b,
                    void* infoPtr) override;
  void Draw(TRect& area) override;

  // Range minimum..maximum (swapped when given in the wrong order) and page
  // (at least 1); the value is kept inside. Posts Command when the value moved.
  void SetRange(int minimum, int maximum, int pageSize);
  // value, kept inside the range. Redraws and posts Command when it changed.
  void SetValue(int value);
  // SetValue(Value + delta), without overflow.
  void Step(int delta);
  // What the wheel does: WheelStep values per step, back when steps > 0.
  void Wheel(int steps);

  bool Horizontal() const { return Where.L() > Where.H(); }
  // The part under p (zone coordinates).
  EPart Part(TPoint p);

 private:
  struct TThumb {
    int Start, Length;   // along the bar, zone coordinates; Length 0: no thumb
  };
  TThumb Thumb();
  int Length() const { return Horizontal() ? Where.L() : Where.H(); }
  int Thickness() const { return Horizontal() ? Where.H() : Where.L(); }
  int Along(TPoint p) const { return Horizontal() ? p._X : p._Y; }
  // The step a held part makes.
  int StepOf(EPart part);
  void DrawArrow(EPart part);
  void DrawTrack();
  void DrawThumb(TThumb thumb);
  void DragTo(int along);

  EPart Held = PartNone;   // the part pressed and held, not streamed
  int Grip = 0;            // pointer's distance from the thumb's start during a drag
  TPoint Pointer;          // the pointer's last position, zone coordinates
};

extern short REGTSCROLLBAR;
extern const char* IDENTTSCROLLBAR;

#endif
