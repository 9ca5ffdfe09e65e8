// The X server of a test, as a person at it would see it: windows by name,
// their place and pixels, and the close request a window manager sends.
#ifndef ORVEX_TESTS_SCREEN_XSERVER_H
#define ORVEX_TESTS_SCREEN_XSERVER_H

#include <cstdint>
#include <vector>

class XServer {
 public:
  XServer();   // the server of DISPLAY
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  bool Open() const { return display_ != nullptr; }

  // The top-level window named ORVEX, or 0.
  unsigned long FindWindow() const;
  // Whether the window is mapped and shown (its pixels can be read).
  bool Viewable(unsigned long window) const;
  // The window's top-left corner on the screen and its size.
  void Geometry(unsigned long window, int& x, int& y, int& width, int& height) const;
  // 0x00RRGGBB of a window pixel.
  uint32_t Pixel(unsigned long window, int x, int y) const;
  // 0x00RRGGBB of a box of window pixels, row by row; empty when they
  // cannot be read.
  std::vector<uint32_t> Pixels(unsigned long window, int x, int y, int width, int height) const;
  // The pointer the server draws now: its size, hot point and the colour of
  // its pixel (x, y), 0xAARRGGBB. False when it cannot be read.
  struct Pointer {
    int width = 0, height = 0, hotX = 0, hotY = 0;
    uint32_t pixel = 0;
  };
  bool PointerShown(int x, int y, Pointer& pointer) const;
  // What a window manager's close button sends.
  void AskToClose(unsigned long window) const;
  // Gives the keyboard focus to window (0: to no window), as a window
  // manager does when another window is chosen.
  void Focus(unsigned long window) const;
  // The server's time now, in the milliseconds of its events' times.
  unsigned long Now() const;
  // The window's user time property (the time of the user's last press in
  // it, for a window manager), 0 when it has none.
  unsigned long UserTime(unsigned long window) const;

 private:
  struct _XDisplay* display_;
};

#endif
