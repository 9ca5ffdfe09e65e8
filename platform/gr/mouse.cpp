// The pointer, the keyboard and the event queue. Backend input is moved into
// the queue whenever the layer polls, waits or shows a frame. Motion is not
// queued: it sets a "moved" flag that the next event built carries as
// GR_M_MOTION.
#include <algorithm>
#include <deque>

#include "platform/clock/clock.h"
#include "platform/gr/layer.h"

namespace platform::gr {
namespace {

struct Mouse {
  bool initialised = false;
  bool keyboardEvents = true, mouseEvents = true;
  std::deque<GrMouseEvent> queue;
  int x = 0, y = 0, buttons = 0, kbstat = 0;
  bool moved = false;
  Rect limits;
  long lastEventMs = 0;
  bool closeRequested = false;
};

Mouse mouse;

// GR_M_*_DOWN for a button bit; the matching UP flag is the next bit.
int DownFlag(int button) {
  switch (button) {
    case GR_M_LEFT: return GR_M_LEFT_DOWN;
    case GR_M_RIGHT: return GR_M_RIGHT_DOWN;
    case GR_M_MIDDLE: return GR_M_MIDDLE_DOWN;
    default: return 0;
  }
}

Point Clamped(int x, int y) {
  return {std::clamp(x, mouse.limits.x1, std::max(mouse.limits.x1, mouse.limits.x2)),
          std::clamp(y, mouse.limits.y1, std::max(mouse.limits.y1, mouse.limits.y2))};
}

// Puts the pointer at p (already clamped); moves are remembered as motion.
void PlacePointer(Point p, bool asMotion) {
  if (p.x == mouse.x && p.y == mouse.y) return;
  mouse.x = p.x;
  mouse.y = p.y;
  if (asMotion) mouse.moved = true;
  if (OverlayFollowsPointer()) MarkOverlayChanged();
}

// Builds an event of the current state, which happened at atMs (-1: now);
// consumes the moved flag. An event that happened before the one built last
// (their times come from different places) follows it at once.
// The empty event of a poll that found nothing reads no clock.
GrMouseEvent BuildEvent(int flags, int key, long atMs = -1) {
  if (mouse.moved) flags |= GR_M_MOTION;
  mouse.moved = false;
  if (!flags) return {0, mouse.x, mouse.y, mouse.buttons, key, mouse.kbstat, -1, 0};
  const long at = atMs >= 0 ? atMs : clock::Milliseconds();
  GrMouseEvent e{flags, mouse.x, mouse.y, mouse.buttons, key, mouse.kbstat,
                 std::max(0L, at - mouse.lastEventMs), 0};
  mouse.lastEventMs = std::max(mouse.lastEventMs, at);
  return e;
}

GrMouseEvent& Queue(int flags, int key, long atMs) {
  mouse.queue.push_back(BuildEvent(flags, key, atMs));
  if (mouse.queue.size() > static_cast<size_t>(GR_M_QUEUE_SIZE)) mouse.queue.pop_front();
  return mouse.queue.back();
}

void TakeButton(const screen::Event& ev, bool down) {
  const int flag = DownFlag(ev.button);
  const int buttons = down ? mouse.buttons | ev.button : mouse.buttons & ~ev.button;
  if (!flag || buttons == mouse.buttons) return;
  mouse.buttons = buttons;
  if (mouse.mouseEvents) Queue(down ? flag : flag << 1, 0, ev.atMs);
}

void Take(const screen::Event& ev) {
  switch (ev.kind) {
    case screen::EventKind::Motion:
      mouse.kbstat = ev.kbstat;
      PlacePointer(Clamped(ev.x, ev.y), true);
      break;
    case screen::EventKind::ButtonDown:
    case screen::EventKind::ButtonUp:
      mouse.kbstat = ev.kbstat;
      PlacePointer(Clamped(ev.x, ev.y), true);
      TakeButton(ev, ev.kind == screen::EventKind::ButtonDown);
      break;
    case screen::EventKind::Wheel:
      mouse.kbstat = ev.kbstat;
      PlacePointer(Clamped(ev.x, ev.y), true);
      if (mouse.mouseEvents && ev.steps != 0) Queue(GR_M_WHEEL, 0, ev.atMs).wheel = ev.steps;
      break;
    case screen::EventKind::Key:
      mouse.kbstat = ev.kbstat;
      if (mouse.keyboardEvents) Queue(GR_M_KEYPRESS, ev.key, ev.atMs);
      break;
    case screen::EventKind::Quit: mouse.closeRequested = true; break;
    case screen::EventKind::Capture: RequestShow(); break;
    case screen::EventKind::Clipboard: break;
  }
}

// The first queued event that meets flags; the others before it are dropped.
bool TakeQueued(int flags, GrMouseEvent& out) {
  while (!mouse.queue.empty()) {
    const GrMouseEvent e = mouse.queue.front();
    mouse.queue.pop_front();
    if (e.flags & flags) {
      out = e;
      return true;
    }
  }
  return false;
}

bool AnswersAtOnce(int flags) {
  return (flags & GR_M_POLL) || (mouse.moved && (flags & GR_M_MOTION)) ||
         mouse.closeRequested || !OpenBackend();
}

// A pointer move is input too, though it is not queued.
bool InputArrived() { return !mouse.queue.empty() || mouse.moved || mouse.closeRequested; }

// One round of waiting for input: until it may be there, a frame is due or
// IdleWaitMs have passed. The test clock does not wait at all, so a blocking
// read never hangs there.
void WaitForInput() {
  constexpr long IdleWaitMs = 100;
  screen::Backend* backend = OpenBackend();
  backend->Idle();
  const long due = MsUntilShowDue();
  if (!clock::IsTestClock()) backend->Wait(due >= 0 ? std::min(due, IdleWaitMs) : IdleWaitMs);
  PumpInput();
  ShowFrame();
}

}  // namespace

Point PointerPosition() { return {mouse.x, mouse.y}; }

bool MouseInitialised() { return mouse.initialised; }

void ResetInput() {
  mouse = Mouse{};
  mouse.limits = ScreenRect();
}

void PumpInput() {
  screen::Backend* backend = OpenBackend();
  if (!backend) return;
  screen::Event ev;
  while (backend->Poll(ev)) Take(ev);
}

}  // namespace platform::gr

using namespace platform::gr;

extern "C" {

int MouseDetect(void) { return OpenBackend() != nullptr; }

void MouseInit(void) {
  mouse.queue.clear();
  mouse.limits = ScreenRect();
  mouse.moved = false;
  const Rect screenRect = ScreenRect();
  MouseWarp(std::max(0, screenRect.x2) / 2, std::max(0, screenRect.y2) / 2);
  ResetCursorForInit();
  mouse.keyboardEvents = mouse.mouseEvents = true;
  mouse.initialised = true;
}

void MouseUnInit(void) {
  ReleaseCursor();
  mouse.initialised = false;
}

void MouseEventMode(int) {}

void MouseEventEnable(int enableKeyboard, int enableMouse) {
  mouse.keyboardEvents = enableKeyboard != 0;
  mouse.mouseEvents = enableMouse != 0;
}

void MouseGetEvent(int flags, MouseEvent* event) {
  if (!mouse.initialised) MouseInit();
  PumpInput();
  ShowFrame();
  GrMouseEvent e{};
  const bool showWhileWaiting = !(flags & GR_M_NOPAINT) && !MouseCursorIsDisplayed();
  bool shown = false;
  while (!TakeQueued(flags, e)) {
    if (AnswersAtOnce(flags) || (shown && platform::clock::IsTestClock())) {
      e = BuildEvent(0, 0);
      break;
    }
    if (showWhileWaiting && !shown) MouseDisplayCursor();
    shown = true;
    WaitForInput();
  }
  if (showWhileWaiting && shown) MouseEraseCursor();
  if (event) *event = e;
}

int MousePendingEvent(void) {
  PumpInput();
  return !mouse.queue.empty();
}

void MouseWarp(int x, int y) {
  const Point p = Clamped(x, y);
  PlacePointer(p, false);
  if (platform::screen::Backend* backend = OpenBackend()) backend->WarpPointer(p.x, p.y);
}

void MouseSetLimits(int x1, int y1, int x2, int y2) {
  const Rect asked = SortedRect(x1, y1, x2, y2);
  const Rect screenRect = ScreenRect();
  mouse.limits = {std::clamp(asked.x1, 0, std::max(0, screenRect.x2)),
                  std::clamp(asked.y1, 0, std::max(0, screenRect.y2)),
                  std::clamp(asked.x2, 0, std::max(0, screenRect.x2)),
                  std::clamp(asked.y2, 0, std::max(0, screenRect.y2))};
  PlacePointer(Clamped(mouse.x, mouse.y), false);
}

void MouseGetLimits(int* x1, int* y1, int* x2, int* y2) {
  if (x1) *x1 = mouse.limits.x1;
  if (y1) *y1 = mouse.limits.y1;
  if (x2) *x2 = mouse.limits.x2;
  if (y2) *y2 = mouse.limits.y2;
}

int MouseWaitEvent(long timeoutMs) {
  const long deadline = platform::clock::Milliseconds() + std::max(0L, timeoutMs);
  for (;;) {
    PumpInput();
    ShowFrame();
    platform::screen::Backend* backend = OpenBackend();
    if (InputArrived() || !backend) break;
    const long left = deadline - platform::clock::Milliseconds();
    if (left <= 0) break;
    backend->Idle();
    if (platform::clock::IsTestClock()) {
      // A backend that plays input moves the test clock to its next event;
      // for one that does not, the wait jumps to its deadline.
      const long before = platform::clock::Milliseconds();
      backend->Wait(left);
      PumpInput();
      if (!InputArrived() && platform::clock::Milliseconds() == before)
        platform::clock::WaitUntilMilliseconds(deadline);
      continue;
    }
    const long due = MsUntilShowDue();
    backend->Wait(due >= 0 && due < left ? due : left);
  }
  return !mouse.queue.empty();
}

int GrCloseRequested(void) { return mouse.closeRequested && mouse.queue.empty() && !mouse.moved; }

}  // extern "C"
