// The frame of an SDL window on a local X server, kept in memory the server
// shares (its shared-memory extension): the frame is composed straight into
// the image, and showing it asks the server to copy the changed boxes into
// the window, without waiting for the copy. SDL's own window surface does
// the same copy but then waits for the server's answer, a sleep and a
// wake-up for every shown frame. The image is not written while the server
// may still be copying out of it: the server carries out one client's
// requests in order, so once anything it sent (an event, a reply, an error)
// tells of a request at or after the last copy, the image is free; only when
// nothing has told so yet is the server asked and waited for.
#ifndef ORVEX_PLATFORM_SCREEN_SHARED_IMAGE_H
#define ORVEX_PLATFORM_SCREEN_SHARED_IMAGE_H

#include <cstdint>
#include <memory>

namespace platform::screen {

class DisplayConnection;

class SharedImage {
 public:
  // An image for a frame of width x height shown in the connection's window;
  // null when the connection is not to a local X server with the extension,
  // when the window's pixels are not 32-bit 0x00RRGGBB words in the
  // machine's byte order, or when the shared memory cannot be had or the
  // server cannot attach it.
  static std::unique_ptr<SharedImage> Create(const DisplayConnection& connection, int width, int height);
  // Detaches the memory from the server and frees it (the server's hold goes
  // when it has carried out the copies asked before).
  ~SharedImage();
  SharedImage(const SharedImage&) = delete;
  SharedImage& operator=(const SharedImage&) = delete;

  // The frame's pixels to be written, once the server has done with the
  // copies asked so far; pitch in pixels.
  uint32_t* Pixels();
  int Pitch() const { return pitch_; }
  // Asks the server to copy the frame box (x, y, width, height) into the
  // window, the frame's corner at window pixel (left, top).
  void Put(int x, int y, int width, int height, int left, int top);
  // Asks the server to paint black the window of windowWidth x windowHeight
  // around the frame placed at (left, top).
  void ClearAround(int left, int top, int windowWidth, int windowHeight);
  // Sends what was asked and waits until the server has done it: for
  // frames shown with no input after them (see the SDL screen's show).
  void AwaitCopies();

 private:
  struct State;
  explicit SharedImage(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
  int pitch_ = 0;
};

}  // namespace platform::screen

#endif
