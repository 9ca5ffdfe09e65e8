/*
 * Works on a display's windows through one Xlib connection, which the constructor opens and the
 * destructor closes. The other methods pass that connection to Xlib unchecked, so Open() must be
 * true before they are called. FindWindow yields the id that the rest take, and pixel positions
 * count from that window's own corner. Methods that need an answer wait for the server, while
 * AskToClose flushes and Focus syncs so that their requests do not linger in the output buffer.
 */
#include "xserver.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <string>

XServer::XServer() : display_(XOpenDisplay(nullptr)) {}

XServer::~XServer() {
  if (display_) XCloseDisplay(display_);
}

unsigned long XServer::FindWindow() const {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  // The query lists direct children of the root only, so a window reparented into a frame is not
  // found. The list runs from bottom to top: of two matches the lower one wins.
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display_, children[i], &name) && name && std::string(name) == "ORVEX") found = children[i];
    if (name) XFree(name);
  }
  if (children) XFree(children);
  return found;
}

void XServer::Geometry(unsigned long window, int& x, int& y, int& width, int& height) const {
  XWindowAttributes attributes;
  XGetWindowAttributes(display_, window, &attributes);
  Window child;
  // The position in attributes is relative to the parent; translating the window's (0, 0) gives
  // root coordinates whatever the parent is.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  width = attributes.width;
  height = attributes.height;
}

bool XServer::Viewable(unsigned long window) const {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

uint32_t XServer::Pixel(unsigned long window, int x, int y) const {
  const std::vector<uint32_t> pixel = Pixels(window, x, y, 1, 1);
  // No real pixel can equal this value, because Pixels clears the top byte.
  return pixel.empty() ? 0xFFFFFFFF : pixel[0];
}

std::vector<uint32_t> XServer::Pixels(unsigned long window, int x, int y, int width, int height) const {
  XImage* image = XGetImage(display_, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(width) * height);
  // Pixel (column, row) lands at row * width + column: (2, 1) of a box 10 wide is element 12.
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      pixels.push_back(static_cast<uint32_t>(XGetPixel(image, column, row)) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}

bool XServer::PointerShown(int x, int y, Pointer& pointer) const {
  XFixesCursorImage* image = XFixesGetCursorImage(display_);
  if (!image) return false;
  // Filled before the bounds test, so a point outside the image returns false but still gives the
  // size and hot point.
  pointer = {image->width, image->height, image->xhot, image->yhot, 0};
  const bool inside = x >= 0 && y >= 0 && x < image->width && y < image->height;
  if (inside) pointer.pixel = static_cast<uint32_t>(image->pixels[y * image->width + x]);
  XFree(image);
  return inside;
}

void XServer::AskToClose(unsigned long window) const {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // An empty event mask sends the event to the client that created the window, whatever events it
  // selected.
  XSendEvent(display_, window, False, NoEventMask, &e);
  XFlush(display_);
}

void XServer::Focus(unsigned long window) const {
  XSetInputFocus(display_, window ? window : None, RevertToNone, CurrentTime);
  XSync(display_, False);
}

// The server stamps the notice of a property's change with its time.
unsigned long XServer::Now() const {
  const Window window = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  // Must come before the property change, or no notice is sent and XWindowEvent below waits
  // forever.
  XSelectInput(display_, window, PropertyChangeMask);
  const unsigned char byte = 0;
  XChangeProperty(display_, window, XInternAtom(display_, "ORVEX_TEST_NOW", False), XA_INTEGER, 8,
                  PropModeReplace, &byte, 1);
  XEvent notice;
  XWindowEvent(display_, window, PropertyChangeMask, &notice);
  XDestroyWindow(display_, window);
  return notice.xproperty.time;
}

unsigned long XServer::UserTime(unsigned long window) const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom userTime = XInternAtom(display_, "_NET_WM_USER_TIME", False);
  if (XGetWindowProperty(display_, window, userTime, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) != Success)
    return 0;
  // Xlib hands back 32-bit items as an array of long, hence the cast. A missing property has type
  // None and gives 0 without data being read.
  const unsigned long time = type == XA_CARDINAL && format == 32 && count == 1 ? *reinterpret_cast<long*>(data) : 0;
  if (data) XFree(data);
  return time;
}
