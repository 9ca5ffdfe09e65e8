#include "platform/screen/shared_image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstring>

#include "platform/screen/sdl_connection.h"

namespace platform::screen {
namespace {

// Shared memory is the server's only when it runs on this machine: a name
// without a host (":0", "unix:0", or a socket's path).
bool IsLocal(const char* name) {
  return name && (name[0] == ':' || name[0] == '/' || std::strncmp(name, "unix:", 5) == 0);
}

// SDL takes a DirectColor visual where there is one (for its gamma ramps)
// and gives its window the identity ramp: its pixels are 0x00RRGGBB as well.
bool HoldsRgbWords(const Visual& visual) {
  return (visual.c_class == TrueColor || visual.c_class == DirectColor) && visual.red_mask == 0xFF0000 && visual.green_mask == 0xFF00 &&
         visual.blue_mask == 0xFF;
}

bool LaidOutAsFrame(const XImage& image) {
  const int nativeOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  return image.bits_per_pixel == 32 && image.byte_order == nativeOrder && image.bytes_per_line % 4 == 0;
}

bool attachRefused = false;

int NoteAttachRefused(Display*, XErrorEvent*) {
  attachRefused = true;
  return 0;
}

// Has the server attach the segment of image; true when it did (attached
// tells whether it holds a segment under it at all), and it is the one this
// process made: a server in another namespace of shared memory may find
// none under the segment's number, or another program's. A pixel written
// into the segment is copied by the server into a pixmap and read back (one
// round trip, which also brings the refusal of the attach, if any; the
// error is kept from the error handler in place). Errors of earlier
// requests were all handled already, by the reply that told of the
// window's visual.
bool Attach(Display* display, Window window, XImage& image, XShmSegmentInfo& segment, bool& attached) {
  constexpr uint32_t Marker = 0x5A3C96;
  *reinterpret_cast<uint32_t*>(image.data) = Marker;
  attachRefused = false;
  const XErrorHandler previous = XSetErrorHandler(NoteAttachRefused);
  const bool sent = XShmAttach(display, &segment);
  const Pixmap probe = XCreatePixmap(display, window, 1, 1, static_cast<unsigned>(image.depth));
  GC gc = XCreateGC(display, probe, 0, nullptr);
  XShmPutImage(display, probe, gc, &image, 0, 0, 0, 0, 1, 1, False);
  XImage* copy = XGetImage(display, probe, 0, 0, 1, 1, AllPlanes, ZPixmap);
  XSetErrorHandler(previous);
  const bool same = copy && (XGetPixel(copy, 0, 0) & 0xFFFFFF) == Marker;
  if (copy) XDestroyImage(copy);
  XFreeGC(display, gc);
  XFreePixmap(display, probe);
  attached = sent && !attachRefused;
  return attached && same;
}

}  // namespace

struct SharedImage::State {
  Display* display = nullptr;
  Window window = 0;
  XImage* image = nullptr;
  XShmSegmentInfo segment{};
  bool attached = false;
  bool removed = false;            // the segment goes when its last user detaches
  GC gc = nullptr;
  bool copying = false;            // a copy was asked and may not be done yet
  unsigned long lastCopy = 0;      // the request number of the last copy asked

  State(Display* d, Window w) : display(d), window(w) { segment.shmid = -1; }
  ~State() {
    // A broken connection is not talked to: the server's hold went with it.
    if (!DisplayConnection::Broken() && (attached || gc)) {
      if (attached) XShmDetach(display, &segment);
      if (gc) XFreeGC(display, gc);
      XFlush(display);
    }
    if (image) {
      image->data = nullptr;   // the segment's, not the library's to free
      XDestroyImage(image);
    }
    if (segment.shmaddr) shmdt(segment.shmaddr);
    if (segment.shmid >= 0 && !removed) shmctl(segment.shmid, IPC_RMID, nullptr);
  }
};

SharedImage::SharedImage(std::unique_ptr<State> state) : state_(std::move(state)) {
  pitch_ = state_->image->bytes_per_line / 4;
}

SharedImage::~SharedImage() = default;

std::unique_ptr<SharedImage> SharedImage::Create(const DisplayConnection& connection, int width, int height) {
  auto* display = static_cast<Display*>(connection.XDisplay());
  if (!display || !IsLocal(DisplayString(display)) || !XShmQueryExtension(display)) return nullptr;
  XWindowAttributes window{};
  if (!XGetWindowAttributes(display, connection.XWindow(), &window) || !window.visual || !HoldsRgbWords(*window.visual))
    return nullptr;
  auto state = std::make_unique<State>(display, connection.XWindow());
  XShmSegmentInfo& segment = state->segment;
  state->image = XShmCreateImage(display, window.visual, static_cast<unsigned>(window.depth), ZPixmap, nullptr,
                                 &segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!state->image || !LaidOutAsFrame(*state->image)) return nullptr;
  segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(state->image->bytes_per_line) * height, IPC_CREAT | 0600);
  if (segment.shmid < 0) return nullptr;
  void* memory = shmat(segment.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) return nullptr;
  segment.shmaddr = state->image->data = static_cast<char*>(memory);
  segment.readOnly = True;   // the server only reads it
  const bool shared = Attach(display, state->window, *state->image, segment, state->attached);
  // Once both have it attached, the segment is marked to go with the last
  // detach: it is freed even when the process ends without detaching.
  shmctl(segment.shmid, IPC_RMID, nullptr);
  state->removed = true;
  if (!shared) return nullptr;
  XGCValues values{};
  values.graphics_exposures = False;
  values.foreground = 0;   // black, in the visual's 0x00RRGGBB
  state->gc = XCreateGC(display, state->window, GCGraphicsExposures | GCForeground, &values);
  return std::unique_ptr<SharedImage>(new SharedImage(std::move(state)));
}

uint32_t* SharedImage::Pixels() {
  State& s = *state_;
  if (s.copying && static_cast<long>(LastKnownRequestProcessed(s.display) - s.lastCopy) < 0) AwaitCopies();
  s.copying = false;
  return reinterpret_cast<uint32_t*>(s.image->data);
}

void SharedImage::Put(int x, int y, int width, int height, int left, int top) {
  State& s = *state_;
  XShmPutImage(s.display, s.window, s.gc, s.image, x, y, left + x, top + y, static_cast<unsigned>(width),
               static_cast<unsigned>(height), False);
  s.lastCopy = NextRequest(s.display) - 1;
  s.copying = true;
}

void SharedImage::ClearAround(int left, int top, int windowWidth, int windowHeight) {
  const int right = left + state_->image->width, bottom = top + state_->image->height;
  XRectangle margins[4];
  int count = 0;
  const auto add = [&](int x, int y, int width, int height) {
    if (width > 0 && height > 0)
      margins[count++] = {static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(width),
                          static_cast<unsigned short>(height)};
  };
  add(0, 0, windowWidth, top);
  add(0, bottom, windowWidth, windowHeight - bottom);
  add(0, top, left, bottom - top);
  add(right, top, windowWidth - right, bottom - top);
  if (count > 0) XFillRectangles(state_->display, state_->window, state_->gc, margins, count);
}

void SharedImage::AwaitCopies() {
  XSync(state_->display, False);
  state_->copying = false;
}

}  // namespace platform::screen
