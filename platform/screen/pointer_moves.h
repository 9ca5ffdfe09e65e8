// A second, small connection to an X display that hears only the pointer's
// moves over one window. The window's own connection then carries the other
// input alone, so that the program can leave the moves waiting on this one
// while the pointer keeps moving and read them together once per display
// refresh, each wake-up far dearer than the move it brings; keys and buttons
// still wake it at once. Moves made while a button is held are the other
// connection's (its grab), not this one's.
#ifndef ORVEX_PLATFORM_SCREEN_POINTER_MOVES_H
#define ORVEX_PLATFORM_SCREEN_POINTER_MOVES_H

#include <memory>

struct xcb_connection_t;

namespace platform::screen {

class PointerMoves {
 public:
  // Where a move left the pointer (window pixels), and the server's time of it.
  struct Move {
    unsigned long time = 0;
    int x = 0, y = 0;
  };
  // Connects to display (an X display name) and selects the pointer moves
  // over window, waiting until the server has taken the selection (one
  // round trip); false, closed, when either fails.
  bool Open(const char* display, unsigned long window);
  void Close() { connection_.reset(); }
  bool IsOpen() const { return connection_ != nullptr; }
  int Descriptor() const;
  // Reads what arrived, without waiting; false when no move over the window
  // was there, else last is the latest one.
  bool Take(Move& last);
  // Whether the connection broke (it is of no more use).
  bool Broken() const;

 private:
  struct Disconnect {
    void operator()(xcb_connection_t* connection) const;
  };
  std::unique_ptr<xcb_connection_t, Disconnect> connection_;
  unsigned long window_ = 0;
};

}  // namespace platform::screen

#endif
