// TDesktop: construction; the windows' regions; recording and painting the
// pending areas; commands and the idle tick.
#include "graphics/desktop.h"

#include "graphics/scrzone.h"
#include "graphics/window.h"

TDesktop* Desktop = nullptr;

short REGTDESKTOP = 0;
const char* IDENTTDESKTOP = "TDesktop";

TDesktop::TDesktop() : TZone(NoClip) { Init(); }

TDesktop::~TDesktop() {
  if (Destroyed == FALSE) Done();
}

void TDesktop::Init() {
  Register = REGTDESKTOP;
  Ident = IDENTTDESKTOP;
  SetStatus(SfSelected);
  Desktop = this;
  ToDrawZones = new TScreenZone();
  PaintedPixels = 0;
  Invalidate();
}

// The windows leave one by one, each recording the area it covered, so the
// pending region goes last.
void TDesktop::Done() {
  TAtom::Done();
  delete ToDrawZones;
  ToDrawZones = nullptr;
  if (Desktop == this) Desktop = nullptr;
}

TAtom* TDesktop::Duplicate() { return new TDesktop(); }

BOOLEAN TDesktop::Readable() { return FALSE; }

void TDesktop::Insert(TAtom* window) {
  TZone::Insert(window);
  if (!window || window->Father() != this) return;
  UpdateClipZone();
  if (TZone* zone = dynamic_cast<TZone*>(window)) zone->Invalidate();
}

void TDesktop::UpdateClipZone() {
  for (TAtom* son = _Son; son; son = son->Next())
    if (TWindow* window = dynamic_cast<TWindow*>(son)) window->CalculateClip();
}

TWindow* TDesktop::GetActiveZone() {
  for (TAtom* son = _Son; son; son = son->Next()) {
    TWindow* window = dynamic_cast<TWindow*>(son);
    if (window && window->GetStatus(SfSelected)) return window;
  }
  return nullptr;
}

// ---- Pending areas -------------------------------------------------------------

void TDesktop::Invalidate(TRect& area) {
  if (!area.Empty()) ToDrawZones->Insert(new TScreenZone(area));
}

void TDesktop::Invalidate() {
  delete ToDrawZones;
  ToDrawZones = new TScreenZone();
  ToDrawZones->Insert(new TScreenZone(NoClip));
}

// The pending region is taken over before painting, so that an area
// invalidated while the windows draw waits for the next pass instead of
// changing the list being walked.
void TDesktop::ShowDrawingNow() {
  PaintedPixels = 0;
  if (!ToDrawZones->Son()) return;
  TScreenZone* pending = ToDrawZones;
  ToDrawZones = new TScreenZone();
  pending->RegroupZones();
  for (TScreenZone* piece = pending->Son(); piece; piece = piece->Next()) {
    TRect area = piece->Where;
    DoDraw(area);
  }
  delete pending;
}

void TDesktop::CountPainted(const TRect& piece) { PaintedPixels += long(piece.L()) * piece.H(); }

// ---- Events --------------------------------------------------------------------

int TDesktop::HandleCommand(int32_t command, char, short, int32_t, void*) {
  if (command != CmRedrawAll) return 0;
  Invalidate();
  ShowDrawingNow();
  return 1;
}

int TDesktop::AutoEvt() {
  ShowDrawingNow();
  return 0;
}
