#include "platform/screen/sdl_connection.h"

// Before Xlib's headers, whose None would replace a name of it.
#include "platform/screen/screen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/extensions/XInput2.h>
// For XESetWireToEvent; its min and max would replace the standard ones.
#include <X11/Xlibint.h>
#undef min
#undef max
#endif

namespace platform::screen {
namespace {

bool Readable(int descriptor, int timeoutMs) {
  pollfd request{descriptor, POLLIN, 0};
  return poll(&request, 1, timeoutMs) > 0;
}

std::atomic<bool> broken = false;

}  // namespace

bool DisplayConnection::Broken() { return broken; }

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

volatile sig_atomic_t watchedDescriptor = -1;

// A write to a server that went away raises SIGPIPE, whose default would end
// the process before the library can tell: that one is let through, so
// that the write fails and the library calls NoteBroken. Any other SIGPIPE
// ends the process as it would have.
void OnBrokenPipe(int) {
  pollfd state{watchedDescriptor, 0, 0};
  if (watchedDescriptor >= 0 && poll(&state, 1, 0) == 1 && (state.revents & (POLLHUP | POLLERR))) return;
  signal(SIGPIPE, SIG_DFL);
  raise(SIGPIPE);
}

// Only when SIGPIPE does what it does by default: a program's own choice stays.
void WatchForBrokenPipe(int descriptor) {
  watchedDescriptor = descriptor;
  struct sigaction current {};
  if (sigaction(SIGPIPE, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction handler {};
  handler.sa_handler = OnBrokenPipe;
  sigemptyset(&handler.sa_mask);
  handler.sa_flags = SA_RESTART;
  sigaction(SIGPIPE, &handler, nullptr);
}

// Called by the library when a connection is unusable; must not return.
int NoteBroken(Display* display) {
  broken = true;
  const char* name = display ? DisplayString(display) : nullptr;
  EndOnLostDisplay(std::string("display ") + (name && *name ? name : "(unnamed)") +
                   " lost: the connection to its X server broke; the program ends");
}

// Clears the given event types from what this client selected of the input
// extension on window; the other events selected there stay.
void DeselectExtensionEvents(Display* display, Window window, std::initializer_list<int> types) {
  int count = 0;
  XIEventMask* masks = XIGetSelectedEvents(display, window, &count);
  if (!masks) return;
  for (int i = 0; i < count; ++i)
    for (const int type : types)
      if (XIMaskLen(type) <= masks[i].mask_len) XIClearMask(masks[i].mask, type);
  XISelectEvents(display, window, masks, count);
  XFree(masks);
}

// SDL asks for the raw pointer events on the root window, for a relative
// pointer mode and a cache of where the pointer is on the screen, neither of
// which the screen uses. Each would wake the program: for a move anywhere on
// the screen, and a second time for a move over the window, whose own event
// the server mostly sends apart.
void StopRawPointerEvents(Display* display) {
  DeselectExtensionEvents(display, DefaultRootWindow(display),
                          {XI_RawButtonPress, XI_RawButtonRelease, XI_RawMotion, XI_RawTouchBegin, XI_RawTouchUpdate,
                           XI_RawTouchEnd});
}

// SDL takes the moves over the window from the input extension, to leave out
// those a touch screen makes for the pointer. Each such move is converted
// into a record of its own (an allocation, a lookup of the extension) as it
// is read; the core protocol's move is read as it comes. With the
// extension's moves deselected the server sends the core ones.
void StopExtensionMoves(Display* display, Window window) { DeselectExtensionEvents(display, window, {XI_Motion}); }

// SDL's X11 details of window; false when it is not on X.
bool X11InfoOf(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

// Whether X server time a is later than b (the times wrap around).
bool Later(unsigned long a, unsigned long b) { return static_cast<int32_t>(static_cast<uint32_t>(a - b)) > 0; }

// Where the pointer was at each press, release and crossing of the window
// as Xlib converts them from what the server sent, in the server's order,
// for the screen to put the pointer there when SDL reports them: with the
// moves on a connection of their own, the last move taken may be older.
// Xlib's converter of those events is wrapped for it (one window per
// process has its moves apart).
class PointerPlaces {
 public:
  // Starts noting the places for window on display; what SDL selected on
  // it is kept for JoinMoves.
  void Watch(Display* display, Window window, long sdlMask) {
    display_ = display;
    window_ = window;
    sdlMask_ = sdlMask;
    first_ = count_ = 0;
    latest_.reset();
    for (const int type : {ButtonPress, ButtonRelease, EnterNotify, LeaveNotify}) {
      const auto previous = XESetWireToEvent(display, type, Convert);
      if (previous != Convert) converters_[type] = previous;
    }
  }
  // Stops noting them; true (with SDL's selection) when window's moves were apart.
  bool Forget(Window window, long& sdlMask) {
    if (window != window_ || !window) return false;
    window_ = 0;
    sdlMask = sdlMask_;
    return true;
  }
  // The place of the first input noted that is input (of button), the
  // places noted before it dropped: SDL reported nothing of those.
  bool Take(DisplayConnection::PointerInput input, int button, int& x, int& y) {
    for (; count_ > 0; first_ = (first_ + 1) % Kept, --count_) {
      const Place& place = places_[first_];
      if (place.input != input || place.button != button) continue;
      x = place.x;
      y = place.y;
      latest_ = place.time;
      first_ = (first_ + 1) % Kept;
      --count_;
      return true;
    }
    return false;
  }
  // Whether a move at time came after the latest input whose place was taken.
  bool After(unsigned long time) const { return !latest_ || Later(time, *latest_); }

 private:
  struct Place {
    DisplayConnection::PointerInput input;
    int button;
    int x, y;
    unsigned long time;
  };
  static Bool Convert(Display* display, XEvent* event, xEvent* wire);
  void Note(const XEvent& event);

  static constexpr size_t Kept = 16;
  Display* display_ = nullptr;
  Window window_ = 0;
  long sdlMask_ = 0;
  std::array<Place, Kept> places_{};
  size_t first_ = 0, count_ = 0;
  std::optional<unsigned long> latest_;
  std::array<Bool (*)(Display*, XEvent*, xEvent*), LASTEvent> converters_{};
} places;

Bool PointerPlaces::Convert(Display* display, XEvent* event, xEvent* wire) {
  const Bool kept = places.converters_[wire->u.u.type & 0x7F](display, event, wire);
  if (kept && display == places.display_) places.Note(*event);
  return kept;
}

void PointerPlaces::Note(const XEvent& event) {
  using Input = DisplayConnection::PointerInput;
  Place place{};
  if ((event.type == ButtonPress || event.type == ButtonRelease) && event.xbutton.window == window_ &&
      event.xbutton.button <= 5) {
    place = {event.type == ButtonPress ? Input::Press : Input::Release, static_cast<int>(event.xbutton.button),
             event.xbutton.x, event.xbutton.y, event.xbutton.time};
  } else if ((event.type == EnterNotify || event.type == LeaveNotify) && event.xcrossing.window == window_) {
    place = {event.type == EnterNotify ? Input::Enter : Input::Leave, 0, event.xcrossing.x, event.xcrossing.y,
             event.xcrossing.time};
  } else {
    return;
  }
  if (count_ == Kept) {
    first_ = (first_ + 1) % Kept;
    --count_;
  }
  places_[(first_ + count_++) % Kept] = place;
}

}  // namespace

DisplayConnection::DisplayConnection(SDL_Window* window) : sdlWindow_(window) {
  SDL_SysWMinfo info;
  if (!X11InfoOf(window, info)) return;
  Display* display = info.info.x11.display;
  XSetIOErrorHandler(NoteBroken);
  display_ = display;
  descriptor_ = ConnectionNumber(display);
  WatchForBrokenPipe(descriptor_);
  window_ = info.info.x11.window;
  userTime_ = XInternAtom(display, "_NET_WM_USER_TIME", False);
  // The window's moves were apart on the connection before this one (a new
  // frame size): SDL's connection has them until TuneInput.
  if (long sdlMask = 0; places.Forget(window_, sdlMask)) XSelectInput(display, window_, sdlMask);
}

// SDL's accelerated surface, made for the first frame, replaces the window
// on the server by one its renderer can draw into: the window is asked for
// again.
void DisplayConnection::TuneInput() {
  Display* display = static_cast<Display*>(display_);
  SDL_SysWMinfo info;
  if (!display || !X11InfoOf(sdlWindow_, info)) return;
  window_ = info.info.x11.window;
  int opcode = 0, firstEvent = 0, firstError = 0;
  if (XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError)) {
    StopRawPointerEvents(display);
    StopExtensionMoves(display, window_);
  }
  SeparateMoves();
}

// The moves' selection is in place before SDL's ends: no move is lost
// between the two, and one made then comes on both (the screen drops a move
// to where the pointer is).
void DisplayConnection::SeparateMoves() {
  Display* display = static_cast<Display*>(display_);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window_, &attributes) || !(attributes.your_event_mask & PointerMotionMask))
    return;
  if (!moves_.Open(DisplayString(display), window_)) return;
  places.Watch(display, window_, attributes.your_event_mask);
  XSelectInput(display, window_, (attributes.your_event_mask & ~PointerMotionMask) | ButtonMotionMask);
  Flush();
}

void DisplayConnection::JoinMoves() {
  moves_.Close();
  paced_ = movesReadable_ = false;
  if (long sdlMask = 0; places.Forget(window_, sdlMask)) XSelectInput(static_cast<Display*>(display_), window_, sdlMask);
}

int DisplayConnection::PaceLeftMs() const {
  return paced_ ? std::max(0, paceMs_ - static_cast<int>(SDL_GetTicks() - takenAt_)) : 0;
}

bool DisplayConnection::WatchMoves() {
  if (!moves_.IsOpen()) return false;
  if (PaceLeftMs() == 0) paced_ = false;
  return !paced_;
}

bool DisplayConnection::Look(int timeoutMs) {
  pollfd requests[2] = {{descriptor_, POLLIN, 0}, {moves_.Descriptor(), POLLIN, 0}};
  const bool both = WatchMoves();
  const bool any = poll(requests, both ? 2 : 1, timeoutMs) > 0;
  polled_ = true;
  readable_ = any && requests[0].revents != 0;
  movesReadable_ = movesReadable_ || (any && both && requests[1].revents != 0);
  return readable_;
}

void DisplayConnection::ReadSeparateMoves() {
  if (!movesReadable_) return;
  movesReadable_ = false;
  if (PointerMoves::Move move; moves_.Take(move)) {
    staged_ = move;
    paced_ = true;
    takenAt_ = SDL_GetTicks();
  } else if (moves_.Broken()) {
    JoinMoves();
  }
}

bool DisplayConnection::TakeSeparateMove(int& x, int& y) {
  if (!staged_) return false;
  const PointerMoves::Move move = *staged_;
  staged_.reset();
  if (!places.After(move.time)) return false;
  x = move.x;
  y = move.y;
  return true;
}

bool DisplayConnection::TakePlaceOf(PointerInput input, int button, int& x, int& y) {
  return moves_.IsOpen() && places.Take(input, button, x, y);
}

namespace {

// The core protocol's move over window, in window pixels; false for any
// other event.
bool CoreMoveOver(const XEvent& event, unsigned long window, int& x, int& y) {
  if (event.type != MotionNotify || event.xmotion.window != window) return false;
  x = event.xmotion.x;
  y = event.xmotion.y;
  return true;
}

}  // namespace

bool DisplayConnection::InputReady() {
  if (QLength(static_cast<Display*>(display_)) > 0) return true;
  return Look(0) || movesReadable_;
}

// The library reads only while its queue is empty, and then reads until
// nothing is left: what is queued is taken first, and a read owed stays owed
// until then (sending the requests alone would read as well).
void DisplayConnection::Read() {
  Display* display = static_cast<Display*>(display_);
  const bool polled = polled_;
  polled_ = false;
  if (QLength(display) > 0) return;
  if (!Owed() && !(polled ? readable_ : Readable(descriptor_, 0))) return;
  requestAtRead_ = NextRequest(display);
  XEventsQueued(display, QueuedAfterFlush);
}

namespace {

// The server's notice of a change of the window's user time (SDL stamps it
// at each press).
bool UserTimeNotice(const XEvent& event, unsigned long window, unsigned long userTime) {
  return event.type == PropertyNotify && event.xproperty.window == window && event.xproperty.atom == userTime;
}

// Drops the notices of the user time queued right behind event, just taken
// off the queue: left there, each would cost SDL's reading two more reads of
// the connection (its check for a key's repeat searches all that is queued,
// and a search that finds nothing reads twice). An event of the input
// extension keeps its data only while no other is taken off the queue, so
// only the notices behind one of the core protocol's go.
void DropUserTimeNoticesBehind(Display* display, const XEvent& event, unsigned long window, unsigned long userTime) {
  if (event.type == GenericEvent) return;
  XEvent next;
  while (QLength(display) > 0 && XPeekEvent(display, &next) && UserTimeNotice(next, window, userTime))
    XNextEvent(display, &next);
}

// SDL stamps the window's user time property (which tells a window manager
// when the user last acted on the window) with the time of each press it
// reads, and sends it before it hands the press on: a write to the server of
// its own, which wakes the server while the press is being handled. A button
// press over the window at the head of the queue goes to SDL without its
// time, which SDL uses for nothing else, and the screen makes the same stamp
// after SDL's reading (StampPress), so that it goes with the frame the press
// brings, or with the loop's next wait. A key's time stays, since SDL
// compares it with other keys' (for a key's repeat, and for the keys an
// input method saw already). Returns the time taken, or 0.
unsigned long TakeTimeOf(XEvent& press, unsigned long window) {
  if (press.type != ButtonPress || press.xbutton.window != window) return CurrentTime;
  const unsigned long time = press.xbutton.time;
  press.xbutton.time = CurrentTime;
  return time;
}

}  // namespace

void DisplayConnection::StampPress() {
  if (pressTime_ == CurrentTime) return;
  XChangeProperty(static_cast<Display*>(display_), window_, userTime_, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pressTime_), 1);
  pressTime_ = CurrentTime;
}

// Only the head of the queue is looked at, so that no move is taken from
// behind other input; events other than moves go back for SDL. The notices
// of the user time's changes, which SDL reads and forgets, are dropped here
// so that they cost no read through SDL.
bool DisplayConnection::TakeMoves(int& x, int& y) {
  Display* display = static_cast<Display*>(display_);
  bool moved = false;
  XEvent event;
  while (QLength(display) > 0) {
    XNextEvent(display, &event);
    if (CoreMoveOver(event, window_, x, y)) {
      moved = true;
    } else if (!UserTimeNotice(event, window_, userTime_)) {
      DropUserTimeNoticesBehind(display, event, window_, userTime_);
      if (const unsigned long time = TakeTimeOf(event, window_)) pressTime_ = time;
      XPutBackEvent(display, &event);
      break;
    }
  }
  return moved;
}

unsigned long DisplayConnection::NextRequestNumber() const {
  return display_ ? NextRequest(static_cast<Display*>(display_)) : 0;
}

namespace {

struct ExposeCovered {
  unsigned long window;
  unsigned long request;
};

// An exposure of the window that the server made before it took the request.
Bool ExposedBefore(Display*, XEvent* event, XPointer covered) {
  const auto& c = *reinterpret_cast<const ExposeCovered*>(covered);
  return event->type == Expose && event->xexpose.window == c.window &&
         static_cast<long>(event->xexpose.serial - c.request) < 0;
}

}  // namespace

void DisplayConnection::DropExposuresBefore(unsigned long request) {
  if (!display_) return;
  ExposeCovered covered{window_, request};
  XEvent event;
  while (XCheckIfEvent(static_cast<Display*>(display_), &event, ExposedBefore, reinterpret_cast<XPointer>(&covered))) {
  }
}

bool DisplayConnection::Queued() const { return QLength(static_cast<Display*>(display_)) > 0; }

bool DisplayConnection::Owed() const { return NextRequest(static_cast<Display*>(display_)) != requestAtRead_; }

namespace {

// What the window hears of the pointer while it holds it, as SDL's own
// capture asks: no crossings, whose handling would have SDL let it go.
constexpr long PressGrabEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;

}  // namespace

// Changes the grab the press started, which is the client's own, without
// waiting, and without a write of its own: the change goes with the frame
// the press brings, or when the loop next waits. A write now would wake the
// server while the press is being handled, and the server, busy with other
// clients, can then keep the processor from the program for a scheduler
// tick before the frame is even sent. A crossing back into the window
// before the change arrives has SDL let the pointer go, as one before the
// press was read would: the hold then takes it again (takeAgain), which
// waits for the server's answer.
void DisplayConnection::KeepPressGrab(bool takeAgain) {
  Display* display = static_cast<Display*>(display_);
  if (!takeAgain) {
    XChangeActivePointerGrab(display, PressGrabEvents, None, CurrentTime);
    return;
  }
  ownGrab_ = XGrabPointer(display, window_, False, PressGrabEvents, GrabModeAsync, GrabModeAsync, None, None,
                          CurrentTime) == GrabSuccess;
  Flush();
}

// A grab taken again outlives the release; the press's own ends with it.
void DisplayConnection::EndPressGrab() {
  if (!ownGrab_) return;
  XUngrabPointer(static_cast<Display*>(display_), CurrentTime);
  Flush();
  ownGrab_ = false;
}

void DisplayConnection::Warp(int x, int y) {
  XWarpPointer(static_cast<Display*>(display_), None, window_, 0, 0, 0, 0, x, y);
  Flush();
}

// While the pointer is held the server reports its moves in the core
// protocol's terms, relative to the window.
bool DisplayConnection::MoveIn(const SDL_SysWMmsg& message, int& x, int& y) const {
  return message.subsystem == SDL_SYSWM_X11 && CoreMoveOver(message.msg.x11.event, window_, x, y);
}

// SDL's read ends with the library's queue empty, all that had arrived taken
// and the requests sent; it may make requests while it reads.
void DisplayConnection::Pump() {
  if (display_) requestAtRead_ = NextRequest(static_cast<Display*>(display_));
  polled_ = false;
  SDL_PumpEvents();
  if (display_) StampPress();
}

void DisplayConnection::Flush() {
  Display* display = static_cast<Display*>(display_);
  XFlush(display);
  requestAtRead_ = NextRequest(display);
  polled_ = false;
}

// While the moves are paced, SDL's connection alone is watched until the
// pace runs out; both then, the moves likely waiting.
void DisplayConnection::Wait(int timeoutMs) {
  Display* display = static_cast<Display*>(display_);
  if (NextRequest(display) != requestAtRead_) Read();
  if (QLength(display) > 0) return;
  if (const int left = PaceLeftMs(); left > 0) {
    if (left >= timeoutMs) {
      Look(timeoutMs);
      return;
    }
    if (Look(left)) return;
    timeoutMs -= left;
  }
  Look(timeoutMs);
}

#else  // SDL without its X11 driver: never usable

DisplayConnection::DisplayConnection(SDL_Window*) {}
void DisplayConnection::TuneInput() {}
unsigned long DisplayConnection::NextRequestNumber() const { return 0; }
void DisplayConnection::DropExposuresBefore(unsigned long) {}
bool DisplayConnection::InputReady() { return true; }
void DisplayConnection::Read() {}
void DisplayConnection::Pump() { SDL_PumpEvents(); }
void DisplayConnection::Flush() {}
bool DisplayConnection::TakeMoves(int&, int&) { return false; }
bool DisplayConnection::Queued() const { return true; }
bool DisplayConnection::Owed() const { return false; }
void DisplayConnection::KeepPressGrab(bool) {}
void DisplayConnection::EndPressGrab() {}
void DisplayConnection::Warp(int, int) {}
bool DisplayConnection::MoveIn(const SDL_SysWMmsg&, int&, int&) const { return false; }
void DisplayConnection::ReadSeparateMoves() {}
bool DisplayConnection::TakeSeparateMove(int&, int&) { return false; }
bool DisplayConnection::TakePlaceOf(PointerInput, int, int&, int&) { return false; }
void DisplayConnection::Wait(int timeoutMs) { Readable(descriptor_, timeoutMs); }

#endif

}  // namespace platform::screen
