#include "platform/screen/sdl_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

namespace platform::screen {
namespace {

bool Readable(int descriptor, int timeoutMs) {
  pollfd request{descriptor, POLLIN, 0};
  return poll(&request, 1, timeoutMs) > 0;
}

}  // namespace

#if defined(SDL_VIDEO_DRIVER_X11)

DisplayConnection::DisplayConnection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  display_ = info.info.x11.display;
  descriptor_ = ConnectionNumber(info.info.x11.display);
}

bool DisplayConnection::InputReady() const {
  return QLength(static_cast<Display*>(display_)) > 0 || Readable(descriptor_, 0);
}

// SDL's read ends with the library's queue empty, all that had arrived
// taken and the requests sent. A request made since may have left more
// buffered, or its reply brought events along: XPending sends the requests
// and moves those events into the queue, so that none is left waiting while
// the descriptor stays quiet.
void DisplayConnection::Pump() {
  if (display_) requestAtPump_ = NextRequest(static_cast<Display*>(display_));
  SDL_PumpEvents();
}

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
void DisplayConnection::Wait(int timeoutMs) { Readable(descriptor_, timeoutMs); }

#endif

}  // namespace platform::screen
