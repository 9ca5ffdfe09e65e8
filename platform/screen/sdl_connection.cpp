#include "platform/screen/sdl_connection.h"

// Before Xlib's headers, whose None would replace a name of it.
#include "platform/screen/screen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <signal.h>

#include <atomic>
#include <string>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/extensions/XInput2.h>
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

}  // namespace

DisplayConnection::DisplayConnection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSetIOErrorHandler(NoteBroken);
  display_ = info.info.x11.display;
  descriptor_ = ConnectionNumber(info.info.x11.display);
  WatchForBrokenPipe(descriptor_);
  window_ = info.info.x11.window;
  int firstEvent = 0, firstError = 0;
  if (!XQueryExtension(info.info.x11.display, "XInputExtension", &inputExtension_, &firstEvent, &firstError))
    inputExtension_ = -1;
}

namespace {

// XCheckIfEvent's test of the queued events, in their order: only the first
// is looked at, so that no move is taken from behind other input. SDL takes
// its moves from the input extension when it selected them there, else from
// the core protocol.
struct HeadIsMove {
  unsigned long window;
  int inputExtension;
  bool looked = false;

  static Bool Test(Display*, XEvent* event, XPointer self) {
    auto* test = reinterpret_cast<HeadIsMove*>(self);
    if (test->looked) return False;
    test->looked = true;
    if (event->type == MotionNotify) return event->xmotion.window == test->window;
    return event->type == GenericEvent && event->xcookie.extension == test->inputExtension &&
           event->xcookie.evtype == XI_Motion;
  }
};

}  // namespace

bool DisplayConnection::TakeMoves(int& x, int& y) {
  Display* display = static_cast<Display*>(display_);
  requestAtPump_ = NextRequest(display);
  if (QLength(display) == 0 && XPending(display) == 0) return false;
  bool moved = false;
  XEvent event;
  // A move a touch screen makes for the pointer is left out, as SDL does.
  for (HeadIsMove test{window_, inputExtension_};
       QLength(display) > 0 && XCheckIfEvent(display, &event, HeadIsMove::Test, reinterpret_cast<XPointer>(&test));
       test.looked = false) {
    if (event.type == MotionNotify) {
      x = event.xmotion.x;
      y = event.xmotion.y;
      moved = true;
    } else if (XGetEventData(display, &event.xcookie)) {
      const auto* move = static_cast<const XIDeviceEvent*>(event.xcookie.data);
      if (move->event == window_ && !(move->flags & XIPointerEmulated)) {
        x = static_cast<int>(move->event_x);
        y = static_cast<int>(move->event_y);
        moved = true;
      }
      XFreeEventData(display, &event.xcookie);
    }
  }
  return moved;
}

bool DisplayConnection::Queued() const { return QLength(static_cast<Display*>(display_)) > 0; }

bool DisplayConnection::InputReady() const {
  return QLength(static_cast<Display*>(display_)) > 0 || Readable(descriptor_, 0);
}

void DisplayConnection::Pump() {
  if (display_) requestAtPump_ = NextRequest(static_cast<Display*>(display_));
  SDL_PumpEvents();
}

// SDL's read, as TakeMoves, ends with the library's queue empty, all that
// had arrived taken and the requests sent. A request made since may have
// left more buffered, or its reply brought events along: XPending sends the
// requests and moves those events into the queue, so that none is left
// waiting while the descriptor stays quiet.
void DisplayConnection::Wait(int timeoutMs) {
  Display* display = static_cast<Display*>(display_);
  if (NextRequest(display) != requestAtPump_) {
    if (XPending(display) > 0) return;
    requestAtPump_ = NextRequest(display);
  }
  Readable(descriptor_, timeoutMs);
}

#else  // SDL without its X11 driver: never usable

DisplayConnection::DisplayConnection(SDL_Window*) {}
bool DisplayConnection::InputReady() const { return true; }
void DisplayConnection::Pump() { SDL_PumpEvents(); }
bool DisplayConnection::TakeMoves(int&, int&) { return false; }
bool DisplayConnection::Queued() const { return true; }
void DisplayConnection::Wait(int timeoutMs) { Readable(descriptor_, timeoutMs); }

#endif

}  // namespace platform::screen
