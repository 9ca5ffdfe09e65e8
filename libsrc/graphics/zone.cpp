// TZone: construction and stream form; geometry; the redraw walk and
// invalidation; the primitives; mouse tracking; tree-wide changes.
#include "graphics/zone.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "graphics/colors.h"
#include "graphics/fontsys.h"
#include "graphics/graphics.h"
#include "platform/gr/gr.h"

TRect NoClip;
TZone* MouseActiveZone = nullptr;

short REGTZONE = 0;
const char* IDENTTZONE = "TZone";

namespace {

// dynamic_cast walks the class hierarchy comparing type names, and the
// redraw walk and the mouse tracking ask it about every ancestor of every
// zone. Its answer depends only on the object's class, so it is kept for
// every class asked about, in a table of classes open-addressed by the
// address of their type_info (a program has far fewer classes than slots;
// the toolkit runs on one thread). The answer also names the kinds of
// events that the walks below hand to the class itself (WalkThrough).
struct ZoneClassAnswer {
  const std::type_info* type = nullptr;
  bool isZone = false;
  int32_t kindsWalkedThrough = 0;
};
constexpr int ClassSlotBits = 9;
constexpr size_t ClassSlots = size_t(1) << ClassSlotBits;
constexpr int MaxClassProbes = 16;
ZoneClassAnswer zoneClassAnswers[ClassSlots];

struct ClassWalkedThrough {
  const std::type_info* type;
  int32_t kinds;
};
std::vector<ClassWalkedThrough> classesWalkedThrough;

int32_t KindsWalkedThrough(const std::type_info& type) {
  for (const ClassWalkedThrough& known : classesWalkedThrough)
    if (*known.type == type) return known.kinds;
  return 0;
}

// Asks dynamic_cast and keeps the answer in the class's slot.
[[gnu::noinline]] const ZoneClassAnswer& Learn(TAtom* atom, ZoneClassAnswer& answer) {
  const std::type_info& type = typeid(*atom);
  const bool isZone = dynamic_cast<TZone*>(atom) != nullptr;
  answer = {&type, isZone, isZone ? KindsWalkedThrough(type) : 0};
  return answer;
}

inline const ZoneClassAnswer& AnswerFor(TAtom* atom) {
  const std::type_info* type = &typeid(*atom);
  size_t slot = (reinterpret_cast<uintptr_t>(type) * uint64_t(0x9E3779B97F4A7C15)) >> (64 - ClassSlotBits);
  for (int probe = 0; probe < MaxClassProbes; ++probe, slot = (slot + 1) % ClassSlots) {
    ZoneClassAnswer& answer = zoneClassAnswers[slot];
    if (answer.type == type) return answer;
    if (answer.type == nullptr) return Learn(atom, answer);
  }
  // Only a crowd of classes hashed together gets here: answered, not kept.
  static ZoneClassAnswer unkept;
  return Learn(atom, unkept);
}

inline TZone* AsZone(TAtom* atom) {
  return atom && AnswerFor(atom).isZone ? static_cast<TZone*>(atom) : nullptr;
}

// Calls action on every son that is a zone, first to last.
template <class Action>
void ForEachSonZone(TAtom* father, Action action) {
  for (TAtom* son = father->Son(); son; son = son->Next())
    if (TZone* zone = AsZone(son)) action(zone);
}

// ---- The walks of moves and idle ticks ------------------------------------
//
// A mouse move or an idle tick goes through the tree as TObject::HandleEvent
// sends it (sons in the event's order, each son's sons before the son, until
// one consumes it), but a son whose class is walked through for it is
// handled here: its sons get the event from this walk, then, for a move, it
// tracks the pointer as TZone::MouseMove does, with the screen offset of its
// father's coordinates passed down the walk instead of summed over its
// ancestors (its AutoEvt does nothing). Any other son gets the event
// through its own HandleEvent. Such a handler may move or re-parent zones,
// or change the event, so the walk counts those calls: the offsets worked
// out before one of them are worked out again from the zones' fathers.
unsigned long HandlersCalled = 0;

// The sons of a father in the order TObject::DealEvent offers them an event,
// and whether each one's class is walked through for the event's kind. The
// class of the son before is remembered: sons of one class often follow one
// another.
class SonsInOrder {
 public:
  SonsInOrder(TObject* father, const TEvent* e)
      : kind_(e->What), frontToBack_((e->Options & EoFrontToBack) != 0) {
    TObject* first = father->Son();
    son_ = first && frontToBack_ ? static_cast<TObject*>(first->Last()) : first;
  }
  TObject* Son() const { return son_; }
  // Read after the son was handled, as TObject::DealEvent does.
  void Step() { son_ = frontToBack_ ? son_->Previous() : son_->Next(); }
  // True when the son's class is walked through and e is still of the kind.
  bool WalkedThrough(const TEvent* e) {
    const std::type_info* type = &typeid(*son_);
    if (type != seen_) {
      seen_ = type;
      walkedThrough_ = (AnswerFor(son_).kindsWalkedThrough & kind_) != 0;
    }
    return walkedThrough_ && e->What == kind_;
  }

 private:
  const int32_t kind_;
  const bool frontToBack_;
  TObject* son_;
  const std::type_info* seen_ = nullptr;
  bool walkedThrough_ = false;
};

// The son goes through its own HandleEvent, or a zone of a class walked
// through through its own DispatchEvent for an event another handler
// changed: code the walk does not know runs.
void CallHandlers(TObject* object, TEvent* e, void (TObject::*handler)(TEvent*)) {
  ++HandlersCalled;
  (object->*handler)(e);
}

// The sum of the Where.P1 of zone's ancestors up to the first that is no
// zone: what MakeLocal subtracts.
TPoint FatherOffset(TZone* zone) {
  TPoint offset;
  zone->MakeGlobal(TPoint(0, 0), offset);
  return offset;
}

// What TZone::MouseMove does with the pointer at p (father's coordinates).
inline void TrackPointer(TZone& zone, const TPoint& p) {
  const TRect& r = zone.Where;
  const bool inside = p._X >= r._P1._X && p._X <= r._P2._X && p._Y >= r._P1._Y && p._Y <= r._P2._Y;
  if (inside)
    zone.SetStatus(SfMouseInside);
  else
    zone.ClearStatus(SfMouseInside);
  if (inside && !MouseActiveZone) MouseActiveZone = &zone;
}

// Grows when the classes walked through change: with TreeChanges, it dates
// what the walks of moves and idle ticks keep in the zones.
unsigned long walkedThroughChanges = 1;

// The note kept in a zone for the walk of one kind of event.
TZone::WalkNote& NoteFor(TZone* zone, int32_t kind) {
  return kind == EvMouseMove ? zone->MoveWalkNote : zone->IdleWalkNote;
}

// True when no object below zone takes events of the kind (EvMouseMove or
// EvIdle) itself: each one's class is walked through for them, so the walk
// there calls no handler and changes no event.
bool NoTakersBelow(TZone* zone, int32_t kind) {
  TZone::WalkNote& note = NoteFor(zone, kind);
  const unsigned long stamp = TreeChanges + walkedThroughChanges;
  if (note.stamp == stamp) return note.noTakers;
  bool none = true;
  for (TAtom* son = zone->TAtom::Son(); son && none; son = son->Next())
    none = (AnswerFor(son).kindsWalkedThrough & kind) != 0 &&
           (!son->Son() || NoTakersBelow(static_cast<TZone*>(son), kind));
  note.stamp = stamp;
  note.noTakers = none;
  return none;
}

// The walk of a move below a zone without takers (NoTakersBelow): each son's
// sons first, then its inside test, in the walk's order; offset is the sons'
// (FatherOffset).
void TrackBelow(TZone* father, const TPoint& where, const TPoint& offset, bool frontToBack) {
  TAtom* first = father->TAtom::Son();
  for (TAtom* son = frontToBack ? first->Last() : first; son; son = frontToBack ? son->_Previous : son->_Next) {
    TZone& zone = *static_cast<TZone*>(son);
    if (son->_Son) TrackBelow(&zone, where, offset + zone.Where._P1, frontToBack);
    TrackPointer(zone, where - offset);
  }
}

// The sons of father get the move e as TObject::DealEvent gives it; offset
// is theirs (FatherOffset) as it was when HandlersCalled was calls.
void OfferMove(TObject* father, TEvent* e, TPoint offset, unsigned long calls) {
  if (e->What == EvNothing) return;
  for (SonsInOrder sons(father, e); sons.Son(); sons.Step()) {
    if (!sons.WalkedThrough(e)) {
      CallHandlers(sons.Son(), e, &TObject::HandleEvent);
    } else {
      TZone* zone = static_cast<TZone*>(sons.Son());
      if (calls != HandlersCalled) {
        offset = FatherOffset(zone);
        calls = HandlersCalled;
      }
      if (!zone->TAtom::Son()) {
        TrackPointer(*zone, e->Where - offset);
        continue;
      }
      if (NoTakersBelow(zone, EvMouseMove)) {
        TrackBelow(zone, e->Where, offset + zone->Where._P1, (e->Options & EoFrontToBack) != 0);
        TrackPointer(*zone, e->Where - offset);
        continue;
      }
      OfferMove(zone, e, offset + zone->Where._P1, calls);
      if (e->What == EvMouseMove)
        TrackPointer(*zone, e->Where - (calls == HandlersCalled ? offset : FatherOffset(zone)));
      else if (e->What != EvNothing)
        CallHandlers(zone, e, &TObject::DispatchEvent);
    }
    if (e->What == EvNothing) return;
  }
}

// The sons of father get the idle tick e as TObject::DealEvent gives it; a
// son with no taker below it is passed over, since nothing would happen there.
void OfferIdle(TObject* father, TEvent* e) {
  if (e->What == EvNothing) return;
  for (SonsInOrder sons(father, e); sons.Son(); sons.Step()) {
    if (!sons.WalkedThrough(e)) {
      CallHandlers(sons.Son(), e, &TObject::HandleEvent);
    } else if (TObject* zone = sons.Son();
               zone->TAtom::Son() && !NoTakersBelow(static_cast<TZone*>(zone), EvIdle)) {
      OfferIdle(zone, e);
      if (e->What != EvNothing && e->What != EvIdle) CallHandlers(zone, e, &TObject::DispatchEvent);
    }
    if (e->What == EvNothing) return;
  }
}

}  // namespace

void WalkThrough(const std::type_info& type, int32_t kinds) {
  if (KindsWalkedThrough(type) != 0) return;
  classesWalkedThrough.push_back({&type, kinds});
  for (ZoneClassAnswer& answer : zoneClassAnswers) answer = ZoneClassAnswer();
  ++walkedThroughChanges;
}

TZone::TZone() { Init(); }

TZone::TZone(int x, int y, int width, int height)
    : Where(x, y, x + width - 1, y + height - 1) {
  Init();
}

TZone::TZone(const TRect& where) : Where(where) { Init(); }

TZone::~TZone() {
  if (Destroyed == FALSE) Done();
  if (MouseActiveZone == this) MouseActiveZone = nullptr;
}

void TZone::Init() {
  Register = REGTZONE;
  Ident = IDENTTZONE;
  SysColor = 0;
  SysColorAddition = 0;
  DrawStatus = 0;
  MouseAspect = 0;
  SetStatus(SfVisible);
  Inside = Where - Where.P1();
}

void TZone::Insert(TAtom* son) {
  TObject::Insert(son);
  TZone* zone = AsZone(son);
  if (zone && zone->Father() == this) zone->ShrinkInside(Inside);
}

TAtom* TZone::Duplicate() { return new TZone(); }

void TZone::Write(TDisk* disk) {
  TObject::Write(disk);
  Where.Write(disk);
  Inside.Write(disk);
}

void TZone::Read(TDisk* disk) {
  TObject::Read(disk);
  Where.Read(disk);
  Inside.Read(disk);
}

void TZone::InitAfterInsert() {}

// ---- Geometry --------------------------------------------------------------

void TZone::MakeGlobal(TPoint p, TPoint& out) {
  out = p;
  for (TZone* ancestor = AsZone(_Father); ancestor; ancestor = AsZone(ancestor->_Father))
    out = out + ancestor->Where._P1;
}

void TZone::MakeLocal(TPoint p, TPoint& out) {
  out = p;
  for (TZone* ancestor = AsZone(_Father); ancestor; ancestor = AsZone(ancestor->_Father))
    out = out - ancestor->Where._P1;
}

void TZone::DrawBegin() {
  if (DrawStatus == 0) MakeGlobal(Where.P1(), Corner);
  ++DrawStatus;
}

void TZone::DrawEnd() {
  if (DrawStatus > 0) --DrawStatus;
}

// ---- Redraw ----------------------------------------------------------------

void TZone::Draw(TRect&) {}

void TZone::Invalidate(TRect& area) {
  TZone* father = Father();
  if (!father) return;
  TRect inFather = area + father->Where.P1();
  father->Invalidate(inFather);
}

void TZone::Invalidate() { Invalidate(Where); }

void TZone::DoDraw(TRect& area) {
  if (!GetStatus(SfVisible)) return;
  DrawBegin();
  TRect q = (Where - Where.P1()) - area;
  if (!q.Empty()) {
    ForEachSonZone(this, [&q](TZone* son) {
      TRect inSon = q - son->Where.P1();
      son->DoDraw(inSon);
    });
    Draw(q);
  }
  DrawEnd();
}

void TZone::ShowDrawingNow() {
  if (TZone* father = Father()) father->ShowDrawingNow();
}

// ---- Primitives ------------------------------------------------------------

namespace {

// The zone's drawing colour; an index outside the table draws nothing rather
// than reading past it.
GrColor DrawingColor(const TZone& zone) {
  const int number = zone.SysColor + zone.SysColorAddition;
  return number >= 0 && number < NbSysColors ? NoSysColor[number] : GrNOCOLOR;
}

}  // namespace

void TZone::PutPixel(int x, int y) {
  GrPlot(x + Corner._X, y + Corner._Y, DrawingColor(*this));
}

void TZone::Bar(int x1, int y1, int x2, int y2) {
  GrFilledBox(x1 + Corner._X, y1 + Corner._Y, x2 + Corner._X, y2 + Corner._Y,
              DrawingColor(*this));
}

void TZone::Bar(const TRect& r) { Bar(r._P1._X, r._P1._Y, r._P2._X, r._P2._Y); }

void TZone::Rectangle(int x1, int y1, int x2, int y2) {
  GrBox(x1 + Corner._X, y1 + Corner._Y, x2 + Corner._X, y2 + Corner._Y,
        DrawingColor(*this));
}

void TZone::LineX(int x1, int y, int x2) {
  GrHLine(x1 + Corner._X, x2 + Corner._X, y + Corner._Y, DrawingColor(*this));
}

void TZone::LineY(int x, int y1, int y2) {
  GrVLine(x + Corner._X, y1 + Corner._Y, y2 + Corner._Y, DrawingColor(*this));
}

void TZone::Line(int x1, int y1, int x2, int y2) {
  GrLine(x1 + Corner._X, y1 + Corner._Y, x2 + Corner._X, y2 + Corner._Y,
         DrawingColor(*this));
}

void TZone::PutStr(int x, int y, const char* text, TFont* font) {
  if (font) font->PutStr(x + Corner._X, y + Corner._Y, text, DrawingColor(*this));
}

void TZone::PutSysStr(int x, int y, const char* text, TFont* font) {
  if (font)
    font->PutSysStr(x + Corner._X, y + Corner._Y, text, DrawingColor(*this));
}

int TZone::Frame3D(int flag) { return Frame3D(TRect(0, 0, Where.L() - 1, Where.H() - 1), flag); }

int TZone::Frame3D(const TRect& r, int flag) {
  const int x1 = r._P1._X, y1 = r._P1._Y, x2 = r._P2._X, y2 = r._P2._Y;
  const int outerLight = flag ? GetColor(1) : GetColor(3);   // c1
  const int innerLight = flag ? GetColor(0) : GetColor(2);   // c2
  const int innerShade = flag ? GetColor(2) : GetColor(1);   // c3
  const int outerShade = flag ? GetColor(3) : GetColor(0);   // c4
  SetSysColor(outerLight);
  LineX(x1, y1, x2 - 1);
  LineY(x1, y1 + 1, y2 - 1);
  SetSysColor(GetColor(1));
  PutPixel(x1 + 1, y2 - 1);
  PutPixel(x2 - 1, y1 + 1);
  SetSysColor(innerLight);
  LineX(x1 + 1, y1 + 1, x2 - 2);
  LineY(x1 + 1, y1 + 2, y2 - 2);
  SetSysColor(innerShade);
  LineX(x1 + 2, y2 - 1, x2 - 1);
  LineY(x2 - 1, y1 + 2, y2 - 2);
  SetSysColor(outerShade);
  LineX(x1, y2, x2);
  LineY(x2, y1, y2 - 1);
  return flag ? 1 : 0;
}

void TZone::SetWriteMode(int value) { SysColorAddition = value; }

// ---- Colour ----------------------------------------------------------------

int TZone::GetColor(int number) {
  TZone* father = Father();
  return father ? father->GetColor(number) : 0;
}

void TZone::SetColorGroup(char group) {
  ForEachSonZone(this, [group](TZone* son) { son->SetColorGroup(group); });
}

// ---- Mouse -----------------------------------------------------------------

void TZone::HandleEvent(TEvent* e) {
  if (e->What == EvMouseMove) {
    if (TAtom::Son()) {
      TPoint offset;
      MakeGlobal(Where._P1, offset);
      OfferMove(this, e, offset, HandlersCalled);
    }
  } else if (e->What == EvIdle) {
    OfferIdle(this, e);
  } else {
    DealEvent(e);
  }
  // A son that consumed the event may have deleted this zone.
  if (e->What != EvNothing) DispatchEvent(e);
}

int TZone::MouseMove(TPoint& where, int) {
  TPoint p;
  MakeLocal(where, p);
  TrackPointer(*this, p);
  return 0;
}

void TZone::BecomeActiveZone() {
  if (CurrentMouseAspect != MouseAspect) ChangeMouseAspect(MouseAspect);
}

void TZone::LeaveActiveZone() {}

// ---- Tree ------------------------------------------------------------------

void TZone::ShrinkInside(TRect&) {}

void TZone::DoChangeSize(int dx, int dy) {
  if (GetOptions(OfFollowLeft)) Where._P1._X += dx;
  if (GetOptions(OfFollowTop)) Where._P1._Y += dy;
  if (GetOptions(OfFollowRight)) Where._P2._X += dx;
  if (GetOptions(OfFollowBottom)) Where._P2._Y += dy;
  ForEachSonZone(this, [dx, dy](TZone* son) { son->DoChangeSize(dx, dy); });
}

TZone* TZone::First() { return AsZone(TAtom::First()); }
TZone* TZone::Last() { return AsZone(TAtom::Last()); }
TZone* TZone::Next() { return AsZone(_Next); }
TZone* TZone::Previous() { return AsZone(_Previous); }
TZone* TZone::Father() { return AsZone(_Father); }
TZone* TZone::Son() { return AsZone(_Son); }
