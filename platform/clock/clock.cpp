// The real clock counts from the first use in the process (static start-up,
// so effectively the program's start); the test clock is a plain counter.
#include "platform/clock/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace platform::clock {
namespace {

using Steady = std::chrono::steady_clock;

const Steady::time_point& StartTime() {
  static const Steady::time_point start = Steady::now();
  return start;
}
// Touches the start time while static objects are built.
const Steady::time_point& startAtLoad = StartTime();

std::atomic<bool> testClock{false};
std::atomic<long> testMilliseconds{0};
WaitHook waitHook = nullptr;

long RealMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - StartTime())
      .count();
}

// Gives the hook (or a plain sleep) the time left; a hook that returns at once
// is followed by a short sleep so that the wait never spins.
void WaitAtMost(long millisecondsLeft) {
  if (!waitHook) {
    std::this_thread::sleep_for(std::chrono::milliseconds(millisecondsLeft));
    return;
  }
  long before = RealMilliseconds();
  waitHook(millisecondsLeft);
  if (RealMilliseconds() == before) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

long Milliseconds() { return testClock ? testMilliseconds.load() : RealMilliseconds(); }

long Hundredths() { return Milliseconds() / 10; }

void UseTestClock(long startMilliseconds) {
  testMilliseconds = startMilliseconds;
  testClock = true;
}

void UseRealClock() { testClock = false; }

bool IsTestClock() { return testClock; }

void Advance(long milliseconds) { testMilliseconds += milliseconds; }

void SetWaitHook(WaitHook hook) { waitHook = hook; }

void WaitUntilMilliseconds(long deadline) {
  if (testClock) {
    long left = deadline - testMilliseconds;
    if (left <= 0) return;
    if (waitHook) waitHook(left);
    if (testMilliseconds < deadline) testMilliseconds = deadline;
    return;
  }
  for (long left = deadline - RealMilliseconds(); left > 0; left = deadline - RealMilliseconds())
    WaitAtMost(left);
}

}  // namespace platform::clock
