// The display connection under an SDL window, waited on and read directly.
// SDL's own wait reads the connection several times per event and wakes
// itself through a second connection for every event it queues while
// waiting; the SDL screen instead sleeps on the connection's descriptor,
// takes the pointer moves at the head of the input itself and has SDL read
// the rest. Only SDL's X11 driver offers it; on other drivers the screen
// keeps SDL's wait and reading.
#ifndef ORVEX_PLATFORM_SCREEN_SDL_CONNECTION_H
#define ORVEX_PLATFORM_SCREEN_SDL_CONNECTION_H

#include <optional>

#include "platform/screen/pointer_moves.h"

struct SDL_Window;
struct SDL_SysWMmsg;

namespace platform::screen {

class DisplayConnection {
 public:
  // The connection of window's display; unusable (Usable() false) when the
  // window is not on X.
  explicit DisplayConnection(SDL_Window* window);
  bool Usable() const { return display_ != nullptr; }
  // At the first frame: takes the window again (SDL's accelerated surface
  // replaces it), and stops the input extension's pointer events SDL asked
  // for: the raw ones on the root window, and the moves over the window,
  // which then come in the core protocol (three round trips). Until then
  // the moves are left to SDL. Then has the pointer's moves over the window
  // come on a connection of their own (PointerMoves; a connection and
  // three round trips more), when it can be had: SDL's connection keeps the
  // moves made while a button is held.
  void TuneInput();
  // While the pointer keeps moving, its moves are read at most once every
  // ms milliseconds (the display's refresh); the first move after a pause
  // is read at once.
  void PaceMoves(int ms) { paceMs_ = ms; }
  // Reads the moves' connection when the last look found it readable, and
  // keeps the latest move read for TakeSeparateMove. Called before SDL's
  // connection is read: the server sends an event to SDL's connection
  // before a later move to this one, so what SDL's reading then brings holds
  // every press, release and crossing that came before the move.
  void ReadSeparateMoves();
  // The move kept by ReadSeparateMoves, once the input read before it was
  // handled; false when there is none, or when a press, release or crossing
  // handled since (TakePlaceOf) came at or after it: the pointer was put
  // where that left it. x, y in window pixels.
  bool TakeSeparateMove(int& x, int& y);
  // Where the pointer was, as the server told, at the input SDL just
  // reported: a press or release of X button (1 to 5), or the pointer
  // entering or leaving the window. The moves before it may still wait on
  // their own connection; the input's place is where they ended. False when
  // the moves come on SDL's connection, or the input is not known.
  enum class PointerInput { Press, Release, Enter, Leave };
  bool TakePlaceOf(PointerInput input, int button, int& x, int& y);
  // The X Display and the window on it (null and 0 when not usable), for
  // requests of the screen's own.
  void* XDisplay() const { return display_; }
  unsigned long XWindow() const { return window_; }
  // Whether input is there to be read, without waiting: events already
  // taken off the connection, or bytes waiting on it (then Read does not ask
  // again).
  bool InputReady();
  // Takes what arrived off the connection into the library's queue, only
  // when something may have: bytes wait on it, or requests were made since
  // it was last read (they may still be buffered, and their replies may have
  // brought events along that the descriptor no longer shows). Each read is
  // a few system calls, most of them finding nothing.
  void Read();
  // Has SDL read the connection (on any driver) and queue what it brought.
  void Pump();
  // Sends the requests made. The library reads what has arrived as it
  // sends, so that no read is owed after it.
  void Flush();
  // Takes the pointer moves over the window at the head of what was read,
  // without SDL (whose reading and translating of a move cost twice as
  // much), and drops the notices at the head that SDL would only read and
  // forget; false when no move was there. x, y: where the last one left the
  // pointer, in window pixels. SDL then does not know where the pointer is.
  bool TakeMoves(int& x, int& y);
  // A button pressed over the window gives it the pointer until every
  // button is up. Has the server report only moves and buttons to it then,
  // as a grab of SDL's own would: a crossing back into the window would have
  // SDL release the pointer, ending the drag. The change is sent with the
  // next requests (the frame, or the wait), and no answer is waited for, but
  // when takeAgain: SDL lets the pointer go when it sees it enter the window
  // or the focus come, which ends the press's grab if the press reached the
  // server first; the pointer is then taken again, waiting for the answer.
  void KeepPressGrab(bool takeAgain);
  // Lets the pointer go at the last release when it was taken again.
  void EndPressGrab();
  // Moves the pointer to (x, y) in the window, without waiting (SDL's warp
  // waits for the server twice). SDL learns of it from the move it makes.
  void Warp(int x, int y);
  // The move over the window in an event SDL passed on (SDL drops the moves
  // outside a window that holds the pointer through the press alone); false
  // when the event is none. x, y in window pixels.
  bool MoveIn(const SDL_SysWMmsg& message, int& x, int& y) const;
  // The number the next request will have (0 when not usable).
  unsigned long NextRequestNumber() const;
  // Drops the exposures of the window that the server made before it took
  // request, which with those after it painted the whole window: showing
  // the window again for them would only send the same frame once more.
  void DropExposuresBefore(unsigned long request);
  // Whether input read from the connection waits to be pumped.
  bool Queued() const;
  // Whether requests were made since the connection was last read (they may
  // not have been sent yet: see KeepPressGrab and TakeMoves).
  bool Owed() const;
  // Whether a connection to the display broke (the server went away): the
  // process is ending then, and SDL must not be asked to talk to it, or it
  // would wait for the server's answers for ever.
  static bool Broken();
  // Sleeps until input is there, timeoutMs have passed or a signal came;
  // first sends the requests made since the connection was last read and
  // takes what their replies brought along.
  void Wait(int timeoutMs);

 private:
  // Stamps the window's user time with the time taken off a press for it
  // (see TakeMoves), if any.
  void StampPress();
  // Opens the moves' connection and takes the moves made with no button
  // held off SDL's (see TuneInput).
  void SeparateMoves();
  // The moves' connection broke: the moves come on SDL's connection again.
  void JoinMoves();
  // Milliseconds left of the pace that began when a move was last taken
  // from the moves' connection; 0 when none is running.
  int PaceLeftMs() const;
  // Whether the moves' connection is to be watched now: it is open and no
  // move was taken from it within the pace (a pace that ran out ends).
  bool WatchMoves();
  // Polls SDL's connection, and the moves' when watched, for timeoutMs;
  // whether SDL's is readable (readable_, movesReadable_ set).
  bool Look(int timeoutMs);

  SDL_Window* sdlWindow_ = nullptr;
  void* display_ = nullptr;   // the X Display
  int descriptor_ = -1;
  unsigned long window_ = 0;
  unsigned long userTime_ = 0;        // the atom SDL stamps each press with
  unsigned long pressTime_ = 0;       // the time of a press SDL read without it, or 0
  unsigned long requestAtRead_ = 0;   // the library's next request when last read
  bool polled_ = false;       // readable_ is the descriptor's state since then
  bool readable_ = false;
  bool ownGrab_ = false;      // the pointer taken again at a press (KeepPressGrab)
  PointerMoves moves_;        // the moves' own connection, when open
  bool movesReadable_ = false;   // the moves' connection was found readable
  bool paced_ = false;        // a move was taken from it at takenAt_
  unsigned takenAt_ = 0;      // SDL_GetTicks of that
  int paceMs_ = 16;
  std::optional<PointerMoves::Move> staged_;   // read, not yet handed on
};

}  // namespace platform::screen

#endif
