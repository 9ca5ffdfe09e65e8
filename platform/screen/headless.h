// The headless screen: the frame kept in memory, input from screen scripts
// (script.h) or pushed by a test, PNG captures of the shown frame. Frames are
// shown as soon as they are presented (no refresh limit), and time passes
// only through Wait, so a replay is the same on every run under the test
// clock.
#ifndef ORVEX_PLATFORM_SCREEN_HEADLESS_H
#define ORVEX_PLATFORM_SCREEN_HEADLESS_H

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/screen/screen.h"
#include "platform/screen/script.h"

namespace platform::screen {

class HeadlessScreen final : public Backend {
 public:
  bool Open(int width, int height) override;
  void Close() override;
  Surface BeginFrame() override;
  void Present() override;
  // A step whose wait has passed; nothing past a capture not yet taken. A
  // clipboard step fills the clipboard (the default in-memory one) instead of
  // being delivered.
  bool Poll(Event& event) override;
  // Lets time pass until the next step is due or timeoutMs is over (the test
  // clock jumps there).
  void Wait(long timeoutMs) override;
  // Writes the captures that are due (a failure is reported on stderr).
  void Idle() override;
  void WarpPointer(int x, int y) override;
  long RefreshMs() const override { return 0; }

  // A script file to play, then Quit (a replay always ends). False with a
  // message in error for a file that cannot be read or has a bad line.
  bool PlayFile(const std::string& path, std::string& error);
  // Script text to play after what is queued (no Quit added).
  bool Play(std::string_view script, std::string& error);
  // An event to deliver after what is queued, waitMs after the step before.
  void Push(const Event& event, long waitMs = 0);
  bool InputPending() const { return !steps_.empty(); }

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The frame as last presented (kept after Close), 0x00RRGGBB, Width()
  // pixels per row.
  const std::vector<uint32_t>& Shown() const { return frame_; }
  uint32_t ShownPixel(int x, int y) const { return frame_[static_cast<size_t>(y) * width_ + x]; }
  long Presents() const { return presents_; }
  int PointerX() const { return pointerX_; }
  int PointerY() const { return pointerY_; }
  // Writes the shown frame as PNG; false with a message in error.
  bool Capture(const std::string& path, std::string& error) const;

 private:
  bool HeadIsDue() const;
  bool HeadIsMark() const;
  void TakeHead();

  int width_ = 0, height_ = 0;
  std::vector<uint32_t> frame_;
  long presents_ = 0;
  ScriptReader reader_;
  std::deque<ScriptStep> steps_;
  long headSinceMs_ = 0;          // when the first step became first
  int pointerX_ = 0, pointerY_ = 0;
};

// The current backend when it is the headless screen, else null.
HeadlessScreen* Headless();

}  // namespace platform::screen

#endif
