// TZone: the base of everything visible. A zone is an event receiver with a
// rectangle in its father's coordinates; it converts between local and screen
// coordinates, draws with primitives in local coordinates and system colour
// numbers, passes invalidated areas up to the desktop, walks its sons when it
// is redrawn, tracks the mouse pointer and passes colour-group and size
// changes down to its sons. Clipping against other windows is the window's
// business: it sets the graphics layer's clip box before its zones draw.
#ifndef ORVEX_GRAPHICS_ZONE_H
#define ORVEX_GRAPHICS_ZONE_H

#include <type_traits>
#include <typeinfo>

#include "graphics/rect.h"
#include "mecanism/atom.h"
#include "mecanism/object.h"

class TDisk;
class TFont;
class TWindow;

class TZone : public TObject {
 public:
  TRect Where;            // in the father's coordinates (screen for the desktop)
  // Kept by the walks of moves and idle ticks (zone.cpp): whether no object
  // below this zone takes them itself, found when the tree and the classes
  // walked through were as the stamp says (0: not found yet). Next to Where
  // and the status, on the cache line a walk reads after the tree's links.
  struct WalkNote {
    unsigned long stamp = 0;
    bool noTakers = false;
  };
  WalkNote MoveWalkNote, IdleWalkNote;
  TPoint Corner;          // screen position of (0, 0); valid while DrawStatus > 0
  int SysColor;           // colour number of the primitives, index into NoSysColor
  int SysColorAddition;   // added to SysColor; 0 unless SetWriteMode changes it
  int DrawStatus;         // nesting depth of DrawBegin/DrawEnd
  int MouseAspect;        // mouse aspect shown while this is the active zone
  TRect Inside;           // client area, own coordinates; shrunk by decorations

  TZone();
  TZone(int x, int y, int width, int height);
  explicit TZone(const TRect& where);
  ~TZone() override;
  void Init();

  void Insert(TAtom* son) override;
  TAtom* Duplicate() override;
  void Write(TDisk* disk) override;
  void Read(TDisk* disk) override;
  void InitAfterInsert() override;
  // As TObject's, but a mouse move or an idle tick goes to the sons through
  // a walk that hands it to the sons of the classes named by WalkThrough
  // without their virtual handlers (zone.cpp).
  void HandleEvent(TEvent* e) override;
  // Keeps the mouse-inside status and claims MouseActiveZone; returns 0 so
  // that every zone on the event's path sees every move.
  int MouseMove(TPoint& where, int buttons) override;

  // Paints area (own coordinates, already clipped to the zone). Paints nothing.
  virtual void Draw(TRect& area);
  // area in the father's coordinates; climbs to the desktop, which records it.
  virtual void Invalidate(TRect& area);
  virtual void Invalidate();
  // The redraw walk: sons first to last, then the zone's own Draw.
  virtual void DoDraw(TRect& area);
  // Puts up this zone's mouse aspect when another one is shown.
  virtual void BecomeActiveZone();
  virtual void LeaveActiveZone();
  // Climbs to the desktop, which paints everything recorded.
  virtual void ShowDrawingNow();
  // Colour number of entry n (0..3) of the colour group of the window above;
  // 0 when the walk reaches an ancestor that is not a zone.
  virtual int GetColor(int number);
  virtual void SetColorGroup(char group);
  // Decorations take their room out of the father's client area.
  virtual void ShrinkInside(TRect& inside);
  // Moves the edges named by the option bits, then passes the change to every son.
  virtual void DoChangeSize(int dx, int dy);

  // p in the father's coordinates -> screen (MakeGlobal) and back (MakeLocal);
  // the walk stops at the first ancestor that is not a zone.
  void MakeGlobal(TPoint p, TPoint& out);
  void MakeLocal(TPoint p, TPoint& out);
  // Bracket every drawing done outside DoDraw; the outermost computes Corner.
  void DrawBegin();
  void DrawEnd();

  // Primitives: local coordinates, colour NoSysColor[SysColor + SysColorAddition],
  // clipped by the graphics layer's current clip box.
  void PutPixel(int x, int y);
  void Bar(int x1, int y1, int x2, int y2);
  void Bar(const TRect& r);
  void Rectangle(int x1, int y1, int x2, int y2);
  void LineX(int x1, int y, int x2);
  void LineY(int x, int y1, int y2);
  void Line(int x1, int y1, int x2, int y2);
  void PutStr(int x, int y, const char* text, TFont* font);
  void PutSysStr(int x, int y, const char* text, TFont* font);
  // Two-pixel bevel round the whole zone: sunken when flag is non-zero.
  // Returns 1 when flag was non-zero. Call it from Draw (it uses Corner).
  int Frame3D(int flag);
  // The same bevel round r (local coordinates), for zones drawn in parts.
  int Frame3D(const TRect& r, int flag);

  void SetSysColor(int number) { SysColor = number; }
  // Offset added to the colour number of every primitive. A sum outside the
  // 16-entry colour table draws nothing.
  void SetWriteMode(int value);

  // Tree links typed to zones; null where the neighbour is not a zone.
  TZone* First();
  TZone* Last();
  TZone* Next();
  TZone* Previous();
  TZone* Father();
  TZone* Son();
};

// The whole screen, set by InitGraphics; (0, 0)-(0, 0) before that.
extern TRect NoClip;
// The zone under the mouse, chosen anew at every mouse move; null when none.
// A zone clears it when it is destroyed.
extern TZone* MouseActiveZone;

extern short REGTZONE;
extern const char* IDENTTZONE;

// The kinds of events (EvMouseMove, EvIdle) that the class T takes exactly
// as a TZone does: its HandleEvent is TZone's or TWindow's (which hands
// every event but a left press to TZone's), and for a move its MouseMove is
// TZone's, for an idle tick its AutoEvt is TObject's.
template <class T>
inline constexpr int32_t KindsTakenAsAZone =
    std::is_same_v<decltype(&T::HandleEvent), void (TZone::*)(TEvent*)> ||
            std::is_same_v<decltype(&T::HandleEvent), void (TWindow::*)(TEvent*)>
        ? (std::is_same_v<decltype(&T::MouseMove), int (TZone::*)(TPoint&, int)> ? EvMouseMove : 0) |
              (std::is_same_v<decltype(&T::AutoEvt), int (TObject::*)()> ? EvIdle : 0)
        : 0;

// Lets the walk of those kinds of events (KindsTakenAsAZone) through a
// zone's sons hand them to objects of exactly this class (not to classes
// derived from it) without calling their virtual handlers.
void WalkThrough(const std::type_info& type, int32_t kinds);

// WalkThrough for the kinds of events the zone class T takes as a zone does.
template <class T>
void WalkThrough() {
  if constexpr (KindsTakenAsAZone<T> != 0) WalkThrough(typeid(T), KindsTakenAsAZone<T>);
}

// RegisterObject for a zone class, then WalkThrough<T>.
template <class T>
void RegisterZoneClass(T* prototype, short* classIndex) {
  RegisterObject(prototype, classIndex);
  WalkThrough<T>();
}

#endif
