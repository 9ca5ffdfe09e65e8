// TWindow: construction and stream form; the visible region; drawing piece
// by piece; coming to the front and leaving the desktop; colours.
#include "graphics/window.h"

#include "graphics/colors.h"
#include "graphics/desktop.h"
#include "graphics/scrzone.h"
#include "mecanism/disk.h"
#include "platform/gr/gr.h"

short REGTWINDOW = 0;
const char* IDENTTWINDOW = "TWindow";

namespace {

// A window shrunk by this much on every side hides the windows behind it.
constexpr int VisibleBorder = 2;

TWindow* AsWindow(TAtom* atom) { return dynamic_cast<TWindow*>(atom); }

// True when atom is ancestor or lies in its subtree.
bool WithinSubtree(const TAtom* atom, TAtom* ancestor) {
  for (; atom; atom = atom->_Father)
    if (atom == ancestor) return true;
  return false;
}

}  // namespace

TWindow::TWindow() { Init(); }

TWindow::TWindow(int x, int y, int width, int height) : TZone(x, y, width, height) { Init(); }

TWindow::TWindow(const TRect& where) : TZone(where) { Init(); }

TWindow::~TWindow() {
  if (Destroyed == FALSE) Done();
}

void TWindow::Init() {
  Register = REGTWINDOW;
  Ident = IDENTTWINDOW;
  SetOptions(OfSelectable | OfFollowRight | OfFollowBottom);
  ColorGroup = 0;
  Clipping = new TScreenZone();
  MinimalSize = TPoint(50, 70);
}

void TWindow::Done() {
  TAtom::Done();
  delete Clipping;
  Clipping = nullptr;
}

TAtom* TWindow::Duplicate() { return new TWindow(); }

void TWindow::Write(TDisk* disk) {
  TZone::Write(disk);
  disk->Write(&ColorGroup, 1);
}

void TWindow::Read(TDisk* disk) {
  TZone::Read(disk);
  disk->Read(&ColorGroup, 1);
}

// ---- Visible region ----------------------------------------------------------

void TWindow::ResetClip() {
  delete Clipping;
  Clipping = new TScreenZone();
}

void TWindow::CalculateClip() {
  ResetClip();
  Clipping->Insert(new TScreenZone(Where));
  for (TAtom* front = _Next; front; front = front->Next()) {
    TZone* zone = dynamic_cast<TZone*>(front);
    if (!zone) continue;
    const TRect& w = zone->Where;
    const TRect hidden(w._P1._X + VisibleBorder, w._P1._Y + VisibleBorder,
                       w._P2._X - VisibleBorder, w._P2._Y - VisibleBorder);
    // Pieces the cut adds go to the front of the list and are not visited.
    for (TScreenZone* piece = Clipping->Son(); piece;) {
      TScreenZone* next = piece->Next();
      Clipping->Clip(piece, hidden);
      piece = next;
    }
    Clipping->RegroupZones();
  }
}

// ---- Drawing -----------------------------------------------------------------

void TWindow::DoDraw(TRect& area) {
  if (!GetStatus(SfVisible)) return;
  DrawBegin();
  for (TScreenZone* piece = Clipping->Son(); piece; piece = piece->Next()) {
    TRect v = (piece->Where - Where.P1()) - area;
    if (v.Empty()) continue;
    const TRect box = v + Corner;
    GrSetClipBox(box._P1._X, box._P1._Y, box._P2._X, box._P2._Y);
    if (Desktop) Desktop->CountPainted(v);
    TZone::DoDraw(v);
  }
  DrawEnd();
}

// ---- Stacking ----------------------------------------------------------------

void TWindow::ComeToForeground() {
  if (!Desktop || _Father != Desktop) return;
  TWindow* previous = Desktop->GetActiveZone();
  TAtom::UnLink();
  Desktop->Insert(this);
  if (previous) previous->Invalidate();
}

void TWindow::UnLink() {
  const bool onDesktop = Desktop && _Father == Desktop;
  UnSelect();
  if (WithinSubtree(MouseActiveZone, this)) MouseActiveZone = nullptr;
  TZone::UnLink();
  if (!onDesktop) return;
  Desktop->UpdateClipZone();
  Desktop->Invalidate(Where);
  if (TAtom* son = Desktop->Son()) {
    TObject* front = static_cast<TObject*>(son->Last());
    front->Select();
    if (TZone* zone = dynamic_cast<TZone*>(front)) zone->Invalidate();
  }
}

// ---- Events ------------------------------------------------------------------

// The window looks at a left press before its sons; any other event goes as
// to any zone.
void TWindow::HandleEvent(TEvent* event) {
  const bool leftPress = event->What == EvMouseLDown || event->What == EvMouseDblClc;
  if (!leftPress) return TZone::HandleEvent(event);
  const int consumed = MouseLDown(event->Where, event->Buttons);
  DealEvent(event);
  // A son that consumed the event may have deleted this window.
  if (event->What == EvNothing) return;
  if (consumed)
    ClearEvent(event);
  else
    DispatchEvent(event);
}

int TWindow::MouseLDown(TPoint&, int) {
  if (!GetStatus(SfMouseInside)) return 0;
  if (!GetStatus(SfSelected)) ComeToForeground();
  return 1;
}

// ---- Colours -----------------------------------------------------------------

int TWindow::GetColor(int number) {
  const bool known = ColorGroup >= 0 && ColorGroup < NbColorGroups && number >= 0 &&
                     number < NbGroupColors;
  return known ? SysColorGroup[int(ColorGroup)][number] : 0;
}

void TWindow::SetColorGroup(char group) {
  ColorGroup = group;
  TZone::SetColorGroup(group);
}

TWindow* TWindow::First() { return AsWindow(TAtom::First()); }
TWindow* TWindow::Last() { return AsWindow(TAtom::Last()); }
TWindow* TWindow::Next() { return AsWindow(_Next); }
TWindow* TWindow::Previous() { return AsWindow(_Previous); }
