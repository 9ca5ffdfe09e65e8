/*
 * Plays a queue of timed steps against a frame held in memory. Play, PlayFile and Push fill the
 * queue; Poll hands out due input, and Idle carries out the due capture and clipboard steps, which
 * Poll does not pass. A program must therefore call both, or such a step holds up everything
 * behind it. A step's wait counts from when it reached the front, so Wait looks at the front step
 * alone.
 */
#include "platform/screen/headless.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/clock/clock.h"
#include "platform/screen/png.h"

namespace platform::screen {
namespace {

// Lets ms pass: the test clock jumps, the real one is slept on.
void PassTime(long ms) {
  if (clock::IsTestClock()) clock::Advance(ms);
  else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

bool HeadlessScreen::Open(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  width_ = width;
  height_ = height;
  frame_.assign(static_cast<size_t>(width) * height, 0);
  return true;
}

void HeadlessScreen::Close() {}

Surface HeadlessScreen::BeginFrame() { return {frame_.data(), width_}; }

void HeadlessScreen::Present() { ++presents_; }

// Needs a non-empty queue, as HeadIsMark does, so callers test steps_ first.
bool HeadlessScreen::HeadIsDue() const {
  return clock::Milliseconds() >= headSinceMs_ + steps_.front().waitMs;
}

void HeadlessScreen::TakeHead() {
  steps_.pop_front();
  // The next wait starts now: a step taken 5 ms late delays those after it by 5 ms.
  headSinceMs_ = clock::Milliseconds();
}

// Capture and clipboard lines wait for the program to be idle, so they take
// effect after the input before them has been handled (see Idle).
bool HeadlessScreen::HeadIsMark() const {
  const EventKind kind = steps_.front().event.kind;
  return kind == EventKind::Capture || kind == EventKind::Clipboard;
}

bool HeadlessScreen::Poll(Event& event) {
  if (steps_.empty() || HeadIsMark() || !HeadIsDue()) return false;
  event = steps_.front().event;
  TakeHead();
  if (event.kind == EventKind::Motion) {
    pointerX_ = event.x;
    pointerY_ = event.y;
  } else {
    // Events other than moves get the last known pointer position, whatever the step held.
    event.x = pointerX_;
    event.y = pointerY_;
  }
  return true;
}

void HeadlessScreen::Idle() {
  while (!steps_.empty() && HeadIsMark() && HeadIsDue()) {
    // mark refers into the queue, so TakeHead must come after its last use.
    const Event& mark = steps_.front().event;
    std::string error;
    if (mark.kind == EventKind::Clipboard) {
      SetClipboard(mark.name);
    } else if (!Capture(mark.name, error)) {
      std::fprintf(stderr, "orvex: capture failed: %s\n", error.c_str());
    }
    TakeHead();
  }
}

void HeadlessScreen::Wait(long timeoutMs) {
  long ms = timeoutMs;
  // Negative when the step is overdue, and then no time passes.
  if (!steps_.empty()) ms = std::min(ms, headSinceMs_ + steps_.front().waitMs - clock::Milliseconds());
  if (ms > 0) PassTime(ms);
}

void HeadlessScreen::WarpPointer(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
}

bool HeadlessScreen::PlayFile(const std::string& path, std::string& error) {
  std::vector<ScriptStep> steps;
  if (!reader_.ReadFile(path, steps, error)) return false;
  Event quit;
  quit.kind = EventKind::Quit;
  steps.push_back({reader_.TakePendingWait(), quit});
  for (const ScriptStep& step : steps) Push(step.event, step.waitMs);
  return true;
}

bool HeadlessScreen::Play(std::string_view script, std::string& error) {
  std::vector<ScriptStep> steps;
  if (!reader_.Read(script, "script", steps, error)) return false;
  for (const ScriptStep& step : steps) Push(step.event, step.waitMs);
  return true;
}

void HeadlessScreen::Push(const Event& event, long waitMs) {
  // With nothing queued no wait is running, so this step's counts from now.
  if (steps_.empty()) headSinceMs_ = clock::Milliseconds();
  steps_.push_back({waitMs, event});
}

bool HeadlessScreen::Capture(const std::string& path, std::string& error) const {
  return WritePng(path, frame_.data(), width_, height_, width_, error);
}

}  // namespace platform::screen
