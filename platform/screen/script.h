// Screen scripts: the input of a session written as text, read by the
// headless screen and written by the recorder of the SDL window.
//
// One command per line; a line whose first non-blank character is '#' is a
// comment, blank lines are skipped.
//   move X Y           the pointer moves to frame position (X, Y)
//   press BUTTON       a button goes down: left, right or middle
//   release BUTTON     the button goes up
//   click BUTTON       press, then release; two clicks with at most a short
//                      wait between them (the toolkit's double-click delay,
//                      0.4 s) make a double click
//   wheel N            the wheel turns N notches: N > 0 away from the user
//                      (scrolls up), N < 0 towards (1 to 100 either way)
//   key KEY            one key press
//   type TEXT          each character of the rest of the line as a key
//                      (blanks at its ends dropped; use key Space)
//   wait MS            the next command comes MS milliseconds later
//   locks WORD...      lock state of the events that follow: NumLock,
//                      CapsLock, ScrollLock, Insert, or none
//   capture FILE       once the program has handled everything before and
//                      waits for input, the shown frame is written to FILE
//                      (PNG; a relative name is taken from the working
//                      directory)
//   clipboard TEXT     once the program has handled everything before, the
//                      rest of the line (UTF-8) is put on the headless
//                      screen's clipboard, as if another program had copied
//                      it (an empty rest empties it)
//   quit               the screen is closed, as when the window is
// KEY is a name (Esc, Enter, Tab, Backspace, Space, F1..F12, Up, Down, Left,
// Right, Home, End, PgUp, PgDn, Center, Ins, Del, Print), one character
// (UTF-8, of code page 437) or a code (0x148, 27), after modifier words
// joined by '+' (Shift, RShift, Ctrl, Alt): "Alt+x" gives 0x12D, "Shift+F1"
// 0x154, "Ctrl+c" 3. With a code the modifiers only set the shift state.
// BUTTON may carry modifiers too ("Shift+left").
#ifndef ORVEX_PLATFORM_SCREEN_SCRIPT_H
#define ORVEX_PLATFORM_SCREEN_SCRIPT_H

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/screen.h"

namespace platform::screen {

// One input event (a Capture event for a capture mark), due waitMs after
// the step before it has been taken. Only motion carries a position: the
// screen gives other events the pointer's position when they are delivered.
struct ScriptStep {
  long waitMs = 0;
  Event event;
};

// Turns script text into steps. The pointer position, the lock state and a
// wait not yet followed by a command carry over from one text to the next.
class ScriptReader {
 public:
  // Appends the steps of the text. On a bad line: false, nothing appended,
  // and "origin:line: what is wrong" in error.
  bool Read(std::string_view text, const std::string& origin, std::vector<ScriptStep>& steps,
            std::string& error);
  // The same for a script file (at most 64 MiB).
  bool ReadFile(const std::string& path, std::vector<ScriptStep>& steps, std::string& error);
  // The wait given after the last command, which is then forgotten.
  long TakePendingWait();

 private:
  struct State {
    long pendingWaitMs = 0;
    int locks = 0;
  };
  std::string Command(std::string_view line, State& state, std::vector<ScriptStep>& steps) const;

  State state_;
};

// The key code and modifier bits of a KEY word; false with a message.
bool ParseKey(std::string_view word, int& code, int& modifiers, std::string& error);
// The shortest KEY word that gives code with these modifier bits.
std::string KeyWord(int code, int modifiers);

// Writes the events of a session as a script, line by line as they come, so
// that the file is complete up to the last event even if the program dies.
class Recorder {
 public:
  Recorder() = default;
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  ~Recorder();

  // False with a message when the file cannot be created. startMs: the
  // time the session starts, on the clock of the later calls.
  bool Open(const std::string& path, long startMs, std::string& error);
  bool IsOpen() const { return file_ != nullptr; }
  // An event delivered at atMs (any monotonic milliseconds).
  void Record(const Event& event, long atMs);
  // A capture mark; the captures are named after the recording file:
  // session.txt gives session-1.png, session-2.png...
  void Mark(long atMs);

 private:
  void WaitUntil(long atMs);
  void Line(const std::string& line);

  std::FILE* file_ = nullptr;
  std::string captureStem_;
  int captures_ = 0;
  long lastMs_ = -1;
  int locks_ = 0;
  int x_ = -1, y_ = -1;
};

}  // namespace platform::screen

#endif
