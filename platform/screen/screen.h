// Shows frames and delivers input. One backend per process, chosen once from
// ORVEX_SCREEN ("sdl", "headless"; unset: SDL when a display can be opened,
// SDL's drivers that show nothing only when SDL_VIDEODRIVER asks for them).
// The headless screen plays the script file ORVEX_SCRIPT; the SDL window
// records the session's input into ORVEX_RECORD (script.h).
// The graphics layer composes each shown frame (palette, software cursor) into
// the backend's surface and reads input events in PC terms: key codes as the
// graphics layer reports them (a code-page-437 character below 256, an
// extended key as 0x100 + BIOS scan code, Ctrl+letter 1..26, Alt+letter its
// letter key's scan code + 0x100) and shift state in BIOS bits.
#ifndef ORVEX_PLATFORM_SCREEN_SCREEN_H
#define ORVEX_PLATFORM_SCREEN_SCREEN_H

#include <cstdint>
#include <string>

namespace platform::screen {

// Mouse button bits, as in the event records of the graphics layer.
constexpr int ButtonLeft = 1;
constexpr int ButtonRight = 2;
constexpr int ButtonMiddle = 4;

enum class EventKind { Motion, ButtonDown, ButtonUp, Wheel, Key, Quit, Capture, Clipboard };

struct Event {
  EventKind kind = EventKind::Motion;
  int x = 0, y = 0;     // pointer in frame coordinates
  int button = 0;       // the button that changed (ButtonDown/ButtonUp)
  int steps = 0;        // Wheel: notches, > 0 away from the user
  int key = 0;          // Key: the key code
  int kbstat = 0;       // BIOS shift-state bits at the event
  long atMs = -1;       // when it happened, in clock::Milliseconds() terms;
                        // -1: when it is taken
  std::string name;     // Capture: a script's capture mark (its file);
                        // Clipboard: the text a script puts on the clipboard
                        // (UTF-8). Both are kept by the headless screen,
                        // never delivered
};

// A pointer shape: 0xAARRGGBB pixels row by row (alpha 0: transparent, 255:
// opaque), its hot point in those pixels.
struct PointerImage {
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int hotX = 0, hotY = 0;
};

// 0x00RRGGBB pixels, frame-sized, pitch in pixels.
struct Surface {
  uint32_t* pixels = nullptr;
  int pitch = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Opens (or resizes) the screen for a frame of width x height; false when no
  // screen can be had.
  virtual bool Open(int width, int height) = 0;
  virtual void Close() = 0;
  // The surface to compose the next frame into, then Present shows it. It
  // keeps what was composed into it until the next Open or until SurfaceLost
  // says otherwise, so only what changed need be composed again.
  virtual Surface BeginFrame() = 0;
  // The surface no longer holds what was composed into it (a window surface
  // that a resize replaced): the whole frame must be composed again, and
  // shown even if nothing in it changed. Cleared by BeginFrame.
  virtual bool SurfaceLost() const { return false; }
  // A box of the frame composed since BeginFrame. A backend told of the
  // changes may show only those; one told of none shows the whole frame.
  virtual void Changed(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
  // The boxes told by Changed so far are composed for good: a backend may
  // send them to its display now, while the rest of a large frame is
  // composed (it will not be written there again before Present). Present
  // still shows the frame as a whole; a backend may ignore this.
  virtual void SendChanged() {}
  virtual void Present() = 0;
  // One pending input event, without waiting.
  virtual bool Poll(Event& event) = 0;
  // Waits until input may be pending or timeoutMs has passed. Under the test
  // clock no real time passes: a backend that plays input moves the clock to
  // its next event (at most timeoutMs on).
  virtual void Wait(long timeoutMs) = 0;
  // The program has handled all its input and now waits for more (the event
  // loop's idle path, after the frame was shown; not a Delay). The headless
  // screen writes the captures that are due here.
  virtual void Idle() {}
  // Has the display draw the pointer over the shown frame with image, at the
  // frame's scale (null: no pointer drawn); false when this backend cannot,
  // and the pointer must then be composed into the frame.
  virtual bool SetPointerImage(const PointerImage* /*image*/) { return false; }
  // Moves the pointer without producing a motion event.
  virtual void WarpPointer(int x, int y) = 0;
  // Milliseconds between two display refreshes (frames shown at most one per
  // refresh over time).
  virtual long RefreshMs() const = 0;
  // The system's clipboard as UTF-8 text; false when it cannot be had. The
  // default is a clipboard of this process only. Neither waits for long.
  virtual bool SetClipboard(const std::string& utf8);
  virtual bool GetClipboard(std::string& utf8);

 private:
  std::string clipboard_;
};

// The process's backend, chosen at the first call; null (with a message in
// LastError(), also written on stderr) when none can be had. ORVEX_SCREEN=
// headless needs ORVEX_SCRIPT: without input a program would never end.
Backend* Current();
const std::string& LastError();
// Why there is no backend: no display, or the script the headless screen was
// to play is missing or bad (a fault of the run's set-up, not of a display).
enum class Failure { None, Display, Script };
Failure LastFailure();
// The display lost for good (its server ended or broke the connection): the
// backend hands report a message naming the display, then the process ends
// at once with exit status 1 (exit handlers and destructors run; the
// backend's own leave the lost connection alone). Without a report the
// message goes to standard error.
using LossReport = void (*)(const char* message);
void SetLossReport(LossReport report);
// For backends: reports the loss as above and ends the process.
[[noreturn]] void EndOnLostDisplay(const std::string& message);

// Tests: installs a headless screen now, in place of the current backend
// (call it while no graphics mode is set), playing a script file when one is
// named (headless.h); null, with the message in LastError(), when the script
// cannot be read or has a bad line.
Backend* UseHeadless(const std::string& scriptPath = "");

}  // namespace platform::screen

#endif
