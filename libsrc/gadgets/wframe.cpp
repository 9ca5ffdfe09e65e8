// The frame of a standard window: the helpers the decorations share (active
// look, repaint on selection, the modal wait of a drag); TWindowFrame with the
// resize drag; TWindowFrameCorner; TWindowBack.
#include "gadgets/wframe.h"

#include <algorithm>

#include "drawings/drawings.h"
#include "graphics/colors.h"
#include "graphics/desktop.h"
#include "graphics/graphics.h"
#include "graphics/mapping.h"
#include "graphics/window.h"
#include "platform/gr/gr.h"

short REGTWINDOWFRAME = 0;
const char* IDENTTWINDOWFRAME = "TWindowFrame";
short REGTWINDOWFRAMECORNER = 0;
const char* IDENTTWINDOWFRAMECORNER = "TWindowFrameCorner";
short REGTWINDOWBACK = 0;
const char* IDENTTWINDOWBACK = "TWindowBack";

namespace {

// The four handles of a sizeable frame: which corner, its picture and mouse
// aspect, the edges of the frame it follows, and whether it sits at the
// frame's right or bottom edge.
struct CornerLayout {
  int number;
  const char* picture;
  int aspect;
  int options;
  bool atRight;
  bool atBottom;
};
const CornerLayout Corners[] = {
    {CornerTopLeft, ICO_FRAME1, MouseAspectSize1, 0, false, false},
    {CornerTopRight, ICO_FRAME2, MouseAspectSize2, OfFollowLeft | OfFollowRight, true, false},
    {CornerBottomRight, ICO_FRAME3, MouseAspectSize1,
     OfFollowLeft | OfFollowTop | OfFollowRight | OfFollowBottom, true, true},
    {CornerBottomLeft, ICO_FRAME4, MouseAspectSize2, OfFollowTop | OfFollowBottom, false, true},
};

// One axis of a resize drag. The dragged edge is the low one (left, top) or
// the high one (right, bottom) of the window's span low..high; the pointer
// starts on it and is kept where the window stays at least minimal long.
struct EdgeDrag {
  int placed;   // where the pointer is put
  int limit1, limit2;
  int anchor;   // the fixed edge, where the rubber band is anchored
};

EdgeDrag DragOfEdge(bool lowEdge, int low, int high, int minimal, int screenMax) {
  if (lowEdge) return {low, 0, high - minimal + 1, high};
  return {high, low + minimal - 1, screenMax, low};
}

// From this size on the frame's two rings in the bar colour are a band of
// four boxes; a smaller frame's rings overlap or fold, and are drawn as rings.
constexpr int MinimalBandSide = 9;

}  // namespace

// ---- Shared by the decorations -------------------------------------------------

bool WindowIsActive(TZone* decoration) {
  TZone* window = decoration->Father();
  return window && window->GetStatus(SfSelected);
}

void RepaintOnSelection(TZone* decoration, int32_t command) {
  if (command == CmSelected || command == CmUnselected) decoration->Invalidate();
}

// The loop also ends, at start, when the shell gives nothing (there is no
// shell above the zone), when the display has been closed, and on a move with
// the left button up (its release went to the screen saver), so that it never
// waits forever. The screen saver's repaint command is passed on afterwards.
TPoint WaitLeftRelease(TZone* zone, TPoint start) {
  TEvent e;
  TPoint end = start;
  bool repaintAll = false;
  for (;;) {
    e.What = EvNothing;
    zone->GetEvent(&e);
    if (e.What == EvMouseLUp) {
      end = e.Where;
      break;
    }
    const bool releaseLost = e.What == EvMouseMove && !(e.Buttons & GR_M_LEFT);
    if (releaseLost || e.What == EvNothing || GrCloseRequested()) break;
    if (e.What == EvCommand && e.Command == CmRedrawAll) repaintAll = true;
  }
  if (repaintAll) zone->SetCommand(CmRedrawAll);
  return end;
}

// ---- TWindowFrame ----------------------------------------------------------------

TWindowFrame::TWindowFrame() { Init(FALSE); }

TWindowFrame::TWindowFrame(int x, int y, int width, int height, BOOLEAN corners)
    : TZone(x, y, width, height) {
  Init(corners);
}

TWindowFrame::TWindowFrame(const TRect& where, BOOLEAN corners) : TZone(where) { Init(corners); }

TWindowFrame::~TWindowFrame() {
  if (Destroyed == FALSE) Done();
}

void TWindowFrame::Init(BOOLEAN corners) {
  Register = REGTWINDOWFRAME;
  Ident = IDENTTWINDOWFRAME;
  SetOptions(OfFollowRight | OfFollowBottom);
  if (!corners) return;
  const int right = Where.L() - FrameCornerSize;
  const int bottom = Where.H() - FrameCornerSize;
  for (const CornerLayout& c : Corners)
    Insert(new TWindowFrameCorner(c.atRight ? right : 0, c.atBottom ? bottom : 0, c.picture,
                                  c.aspect, c.number, c.options));
}

TAtom* TWindowFrame::Duplicate() { return new TWindowFrame(); }

int TWindowFrame::HandleCommand(int32_t command, char, short, int32_t, void*) {
  RepaintOnSelection(this, command);
  return 0;
}

// Two rings in the bar colour inside an outermost ring in entry 2; the two
// outer pixel rings are left to the corner pictures and the desk behind. The
// two rings in the bar colour are the four sides of one band two pixels wide,
// written as four boxes (each row of a side at once, not column by column).
void TWindowFrame::Draw(TRect&) {
  const int l = Where.L();
  const int h = Where.H();
  SetSysColor(GetColor(WindowIsActive(this) ? 1 : 0));
  if (l >= MinimalBandSide && h >= MinimalBandSide) {
    Bar(2, 2, l - 3, 3);
    Bar(2, h - 4, l - 3, h - 3);
    Bar(2, 4, 3, h - 5);
    Bar(l - 4, 4, l - 3, h - 5);
  } else {
    Rectangle(2, 2, l - 3, h - 3);
    Rectangle(3, 3, l - 4, h - 4);
  }
  SetSysColor(GetColor(2));
  Rectangle(4, 4, l - 5, h - 5);
}

void TWindowFrame::ShrinkInside(TRect& inside) {
  inside._P1 += TPoint(FrameWidth, FrameWidth);
  inside._P2 -= TPoint(FrameWidth, FrameWidth);
}

// The pointer is put on the dragged corner and bounded so that the window
// keeps its minimal size; a rubber band from the opposite corner follows it.
// The corner then moves by the pointer's travel from where it was put.
void TWindowFrame::ChangeSize(int corner, TPoint start) {
  TWindow* window = dynamic_cast<TWindow*>(Father());
  if (!window || corner < CornerTopLeft || corner > CornerBottomLeft) {
    WaitLeftRelease(this, start);
    return;
  }
  ShowDrawingNow();
  const CornerLayout& layout = Corners[corner - 1];
  TPoint p1;
  window->MakeGlobal(window->Where.P1(), p1);
  const TPoint p2(p1._X + window->Where.L() - 1, p1._Y + window->Where.H() - 1);
  const int minimalWidth = std::max(1, window->MinimalSize._X);
  const int minimalHeight = std::max(1, window->MinimalSize._Y);
  const EdgeDrag x = DragOfEdge(!layout.atRight, p1._X, p2._X, minimalWidth, GrMaxX());
  const EdgeDrag y = DragOfEdge(!layout.atBottom, p1._Y, p2._Y, minimalHeight, GrMaxY());

  MouseWarp(x.placed, y.placed);
  MouseSetLimits(x.limit1, y.limit1, x.limit2, y.limit2);
  MouseSetCursorMode(GR_M_CUR_RUBBER, x.anchor, y.anchor, NoSysColor[DragShapeColor]);
  // A corner off the screen cannot take the pointer: measure from where it is.
  int left, top, right, bottom;
  MouseGetLimits(&left, &top, &right, &bottom);
  const TPoint placed(std::clamp(x.placed, left, right), std::clamp(y.placed, top, bottom));
  // Input taken before the limits were set (press, moves and release in one
  // batch) may lie beyond them: the window keeps its minimal size all the same.
  const TPoint release = WaitLeftRelease(this, placed);
  const TPoint end(std::clamp(release._X, left, right), std::clamp(release._Y, top, bottom));
  MouseSetCursorMode(GR_M_CUR_NORMAL);
  MouseSetLimits(0, 0, GrMaxX(), GrMaxY());

  const TPoint d = end - placed;
  if (d._X == 0 && d._Y == 0) return;
  const TPoint move(layout.atRight ? 0 : d._X, layout.atBottom ? 0 : d._Y);
  const TPoint grow(layout.atRight ? d._X : -d._X, layout.atBottom ? d._Y : -d._Y);
  window->Invalidate();
  window->Where += move;
  window->DoChangeSize(grow._X, grow._Y);
  if (Desktop) Desktop->UpdateClipZone();
  window->Invalidate();
}

// ---- TWindowFrameCorner ----------------------------------------------------------

TWindowFrameCorner::TWindowFrameCorner() { Init(nullptr, 0, 0, 0); }

TWindowFrameCorner::TWindowFrameCorner(int x, int y, const char* picture, int aspect, int number,
                                       int options)
    : TZone(x, y, FrameCornerSize, FrameCornerSize) {
  Init(picture, aspect, number, options);
}

TWindowFrameCorner::~TWindowFrameCorner() {
  if (Destroyed == FALSE) Done();
}

void TWindowFrameCorner::Init(const char* picture, int aspect, int number, int options) {
  Register = REGTWINDOWFRAMECORNER;
  Ident = IDENTTWINDOWFRAMECORNER;
  SetOptions(options);
  Number = number;
  if (aspect != 0) MouseAspect = aspect;
  Drawing = picture ? new TSysIcone(FrameCornerSize, FrameCornerSize, picture) : nullptr;
}

void TWindowFrameCorner::Done() {
  delete Drawing;
  Drawing = nullptr;
  TAtom::Done();
}

TAtom* TWindowFrameCorner::Duplicate() { return new TWindowFrameCorner(); }

int TWindowFrameCorner::MouseLDown(TPoint& where, int) {
  TWindowFrame* frame = dynamic_cast<TWindowFrame*>(Father());
  if (!GetStatus(SfMouseInside) || !frame) return 0;
  frame->ChangeSize(Number, where);
  return 1;
}

void TWindowFrameCorner::Draw(TRect&) {
  if (Drawing) Drawing->Draw(Corner._X, Corner._Y);
}

void TWindowFrameCorner::SetColorGroup(char group) {
  if (Drawing) Drawing->SetColorGroup(group);
  TZone::SetColorGroup(group);
}

// ---- TWindowBack -----------------------------------------------------------------

TWindowBack::TWindowBack() { Init(); }

TWindowBack::TWindowBack(int x, int y, int width, int height) : TZone(x, y, width, height) {
  Init();
}

TWindowBack::TWindowBack(const TRect& where) : TZone(where) { Init(); }

TWindowBack::~TWindowBack() {
  if (Destroyed == FALSE) Done();
}

void TWindowBack::Init() {
  Register = REGTWINDOWBACK;
  Ident = IDENTTWINDOWBACK;
  SetOptions(OfFollowRight | OfFollowBottom);
}

TAtom* TWindowBack::Duplicate() { return new TWindowBack(); }

void TWindowBack::Draw(TRect&) {
  SetSysColor(GetColor(2));
  Bar(0, 0, Where.L() - 1, Where.H() - 1);
}
