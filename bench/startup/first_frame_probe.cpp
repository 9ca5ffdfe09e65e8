// Preloaded into a program that shows frames through SDL's window surface
// (LD_PRELOAD), this library notes when each frame has been sent to the
// display and, when the program first waits for input after a frame, writes
// the moment that last frame was shown, once, to the descriptor named by
// ORVEX_PROBE_FD: "frame <seconds of CLOCK_MONOTONIC>\n". So the same probe
// times the demonstration and the bare SDL program from exec to the first
// frame that is complete (the program has nothing left to draw). Both wait
// in poll() on the display's connection for input, with a timeout (SDL's
// wait and the toolkit's SDL screen alike), where the display library's own
// polls for a reply have none. SDL's functions are found with dlsym; no SDL
// header is needed.
#include <dlfcn.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

double lastFrameShown = 0;
bool reported = false;

double Seconds() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

template <class Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void NoteFrameShown() { lastFrameShown = Seconds(); }

void ReportOnce() {
  if (reported || lastFrameShown == 0) return;
  reported = true;
  const char* fd = std::getenv("ORVEX_PROBE_FD");
  if (!fd) return;
  char line[64];
  const int length = std::snprintf(line, sizeof line, "frame %.6f\n", lastFrameShown);
  if (write(std::atoi(fd), line, size_t(length)) != length) reported = false;
}

}  // namespace

extern "C" {

int SDL_UpdateWindowSurface(void* window) {
  static auto next = Next<int (*)(void*)>("SDL_UpdateWindowSurface");
  const int result = next(window);
  NoteFrameShown();
  return result;
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
  static auto next = Next<int (*)(void*, const void*, int)>("SDL_UpdateWindowSurfaceRects");
  const int result = next(window, rects, count);
  NoteFrameShown();
  return result;
}

int poll(pollfd* fds, nfds_t count, int timeoutMs) {
  static auto next = Next<int (*)(pollfd*, nfds_t, int)>("poll");
  if (timeoutMs > 0 && count == 1 && !(fds[0].events & POLLOUT)) ReportOnce();
  return next(fds, count, timeoutMs);
}

}  // extern "C"
