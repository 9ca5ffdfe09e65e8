// TShell: the event sources in priority order, the alarm, the loop with its
// idle wait, the tracking of the zone under the mouse; then the screen saver.
#include "graphics/shell.h"

#include <algorithm>
#include <cstdlib>

#include "common/basic.h"
#include "graphics/colors.h"
#include "graphics/graphics.h"
#include "graphics/zone.h"
#include "platform/clock/clock.h"
#include "platform/gr/gr.h"

long AlarmComm = 0;
long AlarmTime = 0;
long AlarmDelay = 0;
void* AlarmPtr = nullptr;
TScreenSaver* ScreenSaver = nullptr;
long ScreenSaverTime = 0;
long ScreenSaverDelay = 10;
long DoubleClickDelay = 40;
int DoubleClickDistance = 4;

short REGTSHELL = 0;
const char* IDENTTSHELL = "TShell";

namespace {

// Graphics-layer flags, in the order that decides the kind of an event that
// carries several of them.
struct KindOfFlag {
  int flag;
  int32_t what;
};
constexpr KindOfFlag EventKinds[] = {
    {GR_M_KEYPRESS, EvKeyDown},     {GR_M_LEFT_DOWN, EvMouseLDown}, {GR_M_RIGHT_DOWN, EvMouseRDown},
    {GR_M_LEFT_UP, EvMouseLUp},     {GR_M_RIGHT_UP, EvMouseRUp},    {GR_M_WHEEL, EvMouseWheel},
    {GR_M_MOTION, EvMouseMove},
};

int32_t KindOf(int flags) {
  for (const KindOfFlag& kind : EventKinds)
    if (flags & kind.flag) return kind.what;
  return EvNothing;
}

// Extended keys come as 0x100 + BIOS scan code and go on as scan code x 256.
int ToScanCode(int key) { return key < 256 ? key : (key & 0xFF) * 256; }

// Keys and every mouse event: the kinds from EvMouseLDown to EvKeyDown.
bool IsUserInput(int32_t what) { return what >= EvMouseLDown && what <= EvKeyDown; }

// Mouse events other than moves, which zones take by the pointer's place.
bool IsPlacedMouseEvent(int32_t what) {
  return what == EvMouseLDown || what == EvMouseRDown || what == EvMouseLUp || what == EvMouseRUp ||
         what == EvMouseDblClc || what == EvMouseWheel;
}

long Seconds() { return GetTime() / 100; }

}  // namespace

// ---- Construction ------------------------------------------------------------

TShell::TShell() {
  Register = REGTSHELL;
  Ident = IDENTTSHELL;
  NbEventStock = 0;
  AlarmComm = 0;
  MouseActiveZone = nullptr;
  delete ScreenSaver;
  ScreenSaver = new TScreenSaver(this);
  ScreenSaverTime = Seconds();
  ScreenSaverDelay = 10;
  DoubleClickDelay = 40;
  DoubleClickDistance = 4;
}

TShell::~TShell() {
  if (Destroyed == FALSE) Done();
  if (ScreenSaver && ScreenSaver->TheShell == this) {
    delete ScreenSaver;
    ScreenSaver = nullptr;
  }
}

int TShell::ToggleKey() { return 1; }

int TShell::Focus() { return 1; }

// ---- The loop ----------------------------------------------------------------

long TShell::EventsLoop(TObject* target) { return RunLoop(target, false); }

long TShell::ModalLoop(TObject* target) {
  ModalTargets.push_back(target);
  const long code = RunLoop(target, true);
  ModalTargets.pop_back();
  return code;
}

void TShell::ForgetModalTarget(TObject* target) {
  std::replace(ModalTargets.begin(), ModalTargets.end(), target, static_cast<TObject*>(nullptr));
}

TObject* TShell::ModalTarget() const {
  return ModalTargets.empty() ? nullptr : ModalTargets.back();
}

long TShell::RunLoop(TObject* target, bool modal) {
  TEvent e;
  bool closeReported = false;
  const size_t level = ModalTargets.size() - 1;  // used when modal
  target->ExitCode = 0;
  // The first loop's first turn is an idle tick before any input is read:
  // the desktop paints the whole screen before a frame is shown, so the
  // first frame is complete and no earlier one delays it by a refresh.
  bool idleTurn = !LoopStarted;
  LoopStarted = true;
  do {
    if (idleTurn) {
      e.What = EvIdle;
      PreviousTurnIdle = true;
      idleTurn = false;
    } else {
      GetEvent(&e);
    }
    HandleEvent(&e);
    if (modal && ModalTargets[level] == nullptr) return CmCancel;
    // A close waits for the commands already posted, and leaves an exit code
    // already set alone (the enclosing loop hears of it then).
    if (!closeReported && target->ExitCode == 0 && NbEventStock == 0 && GrCloseRequested()) {
      closeReported = true;
      if (modal)
        target->ExitCode = CmCancel;
      else
        CloseRequested(target);
    }
  } while (target->ExitCode == 0);
  return target->ExitCode;
}

void TShell::CloseRequested(TObject* target) { target->ExitCode = 1; }

void TShell::GetEvent(TEvent* e) {
  const bool previousTurnIdle = PreviousTurnIdle;
  PreviousTurnIdle = false;
  e->What = EvNothing;
  if (NbEventStock > 0) {
    --NbEventStock;
    *e = EventStock[NbEventStock];
    return;
  }
  // The tick before this one has let the desktop paint: wait for input
  // first, then ask the sources, so that what ended the wait is this turn's
  // event rather than the next one's. The wait returns at once when input
  // is there or the screen saver or the alarm is due, so asking before it
  // too would only poll the input once more.
  if (previousTurnIdle) WaitForInput();
  if (TakeInputOrTime(e)) return;
  e->What = EvIdle;
  PreviousTurnIdle = true;
}

bool TShell::TakeInputOrTime(TEvent* e) {
  GetKeyMouseEvent(e);
  if (e->What != EvNothing) {
    ScreenSaverTime = Seconds();
    return true;
  }
  if (ScreenSaver && Seconds() - ScreenSaverTime > ScreenSaverDelay) {
    RunScreenSaver(e);
    return true;
  }
  GetTimeEvent(e);
  return e->What != EvNothing;
}

void TShell::RunScreenSaver(TEvent* e) {
  ScreenSaver->Execute();
  e->What = EvCommand;
  e->Command = CmRedrawAll;
  ScreenSaverTime = Seconds();
}

void TShell::WaitForInput() {
  const long now = platform::clock::Milliseconds();
  long timeout = IdleWaitMaxMs;
  // Without a screen saver its deadline never comes: the loop keeps waiting.
  if (ScreenSaver) timeout = std::min(timeout, (ScreenSaverTime + ScreenSaverDelay + 1) * 1000 - now);
  if (AlarmComm != 0) timeout = std::min(timeout, (AlarmTime + AlarmDelay + 1) * 10 - now);
  if (timeout > 0) MouseWaitEvent(timeout);
}

void TShell::SetEvent(TEvent* e) {
  if (NbEventStock == EventStockSize) return;
  EventStock[NbEventStock] = *e;
  ++NbEventStock;
}

void TShell::GetKeyMouseEvent(TEvent* e) {
  GrMouseEvent m;
  MouseGetEvent(GR_M_EVENT | GR_M_POLL, &m);
  if (FirstPressKnown && m.dtime > 0) SinceFirstPressMs += m.dtime;
  const int32_t what = KindOf(m.flags);
  if (what == EvNothing) return;
  e->What = what;
  e->Where = TPoint(m.x, m.y);
  e->Buttons = m.buttons;
  e->ScanCode = ToScanCode(m.key);
  e->KbStat = m.kbstat;
  if (what == EvMouseWheel) e->Info32b = m.wheel;
  TellDoubleClick(e);
}

void TShell::TellDoubleClick(TEvent* e) {
  if (e->What == EvMouseLDown) {
    const bool second = FirstPressKnown && SinceFirstPressMs <= DoubleClickDelay * 10 &&
                        std::abs(e->Where._X - FirstPressWhere._X) <= DoubleClickDistance &&
                        std::abs(e->Where._Y - FirstPressWhere._Y) <= DoubleClickDistance;
    FirstPressKnown = !second;
    FirstPressWhere = e->Where;
    SinceFirstPressMs = 0;
    if (second) e->What = EvMouseDblClc;
  } else if (e->What == EvMouseRDown || e->What == EvKeyDown) {
    FirstPressKnown = false;
  }
}

// ---- The alarm ---------------------------------------------------------------

void SetAlarm(long command, long delay, void* pointer) {
  AlarmTime = GetTime();
  AlarmComm = command;
  AlarmDelay = delay;
  AlarmPtr = pointer;
}

void TShell::GetTimeEvent(TEvent* e) {
  if (AlarmComm == 0 || GetTime() - AlarmTime <= AlarmDelay) return;
  e->What = EvCommand;
  e->Command = AlarmComm;
  e->InfoPtr = AlarmPtr;
  AlarmComm = 0;
}

// ---- The zone under the mouse ------------------------------------------------

void TShell::HandleEvent(TEvent* e) {
  const bool pointerMoved =
      !PointerKnown || e->Where._X != PointerWhere._X || e->Where._Y != PointerWhere._Y;
  // The zone under the pointer may have changed without a move (a window
  // opened or closed there): the wheel always tracks it again.
  if (IsPlacedMouseEvent(e->What) && (pointerMoved || e->What == EvMouseWheel)) {
    TEvent move(*e);
    move.What = EvMouseMove;
    TrackMouseMove(&move);
  }
  if (e->What == EvMouseMove)
    TrackMouseMove(e);
  else if (e->What == EvMouseWheel)
    OfferUnderPointer(e);
  else
    Deliver(e);
}

// A modal target forgotten meanwhile takes no input: its loop ends this turn.
void TShell::Deliver(TEvent* e) {
  if (ModalTargets.empty() || !IsUserInput(e->What)) return TObject::HandleEvent(e);
  if (TObject* target = ModalTargets.back()) target->HandleEvent(e);
}

// A modal loop keeps the wheel inside its target, as it keeps the moves.
void TShell::OfferUnderPointer(TEvent* e) {
  const TObject* last = ModalTarget();
  for (TObject* taker = MouseActiveZone; taker != nullptr; taker = taker->Father()) {
    taker->DispatchEvent(e);
    // The consumer may have deleted itself or its fathers.
    if (e->What == EvNothing || taker == last) return;
  }
}

void TShell::TrackMouseMove(TEvent* e) {
  PointerKnown = true;
  PointerWhere = e->Where;
  TZone* old = MouseActiveZone;
  MouseActiveZone = nullptr;
  Deliver(e);
  if (MouseActiveZone == old) return;
  if (old) old->LeaveActiveZone();
  if (MouseActiveZone) MouseActiveZone->BecomeActiveZone();
}

// ---- The screen saver --------------------------------------------------------

TScreenSaver::TScreenSaver(TShell* shell) : TheShell(shell), NoStep(0), MouseChangeTime(0) {}

// A button release is handed back to the shell as the next event: a gadget
// pressed before the screen saver started must see its button come up.
int TScreenSaver::NoUserAction() {
  TEvent e;
  TheShell->GetKeyMouseEvent(&e);
  if (e.What == EvMouseLUp || e.What == EvMouseRUp) TheShell->SetEvent(&e);
  return e.What == EvNothing && !GrCloseRequested();
}

void TScreenSaver::Execute() {
  NoStep = 0;
  Init();
  while (NoUserAction()) {
    Step();
    ++NoStep;
    MouseWaitEvent(IdleWaitMaxMs);
  }
  Done();
}

void TScreenSaver::Init() {
  GrSetClipBox(0, 0, GrMaxX(), GrMaxY());
  GrFilledBox(0, 0, GrMaxX(), GrMaxY(), NoSysColor[0]);
  ChangeMouseAspect(MouseAspectInactivity);
  MouseChangeTime = Seconds();
}

void TScreenSaver::Step() {
  if (Seconds() - MouseChangeTime < 1) return;
  // The pointer keeps 20 pixels from every edge.
  constexpr int Margin = 20;
  const int x = Random(GrMaxX() - 2 * Margin) + Margin;
  const int y = Random(GrMaxY() - 2 * Margin) + Margin;
  MouseWarp(x, y);
  MouseChangeTime = Seconds();
}

void TScreenSaver::Done() { RestoreMouseAspect(); }
