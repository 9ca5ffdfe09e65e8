#include "xserver.h"

#include <X11/Xlib.h>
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
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  width = attributes.width;
  height = attributes.height;
}

bool XServer::Viewable(unsigned long window) const {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

uint32_t XServer::Pixel(unsigned long window, int x, int y) const {
  XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0xFFFFFFFF;
  const uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

bool XServer::PointerShown(int x, int y, Pointer& pointer) const {
  XFixesCursorImage* image = XFixesGetCursorImage(display_);
  if (!image) return false;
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
  XSendEvent(display_, window, False, NoEventMask, &e);
  XFlush(display_);
}

void XServer::Focus(unsigned long window) const {
  XSetInputFocus(display_, window ? window : None, RevertToNone, CurrentTime);
  XSync(display_, False);
}
