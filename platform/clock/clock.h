// Monotonic time base of the platform, in hundredths of a second and in
// milliseconds since the process started, with a settable clock for tests.
#ifndef ORVEX_PLATFORM_CLOCK_CLOCK_H
#define ORVEX_PLATFORM_CLOCK_CLOCK_H

namespace platform::clock {

// Time since start (or the test clock's value when it is in use).
long Hundredths();
long Milliseconds();

// Tests: from now on time moves only through Advance (and through waits, which
// jump to their deadline at once).
void UseTestClock(long startMilliseconds = 0);
void UseRealClock();
bool IsTestClock();
void Advance(long milliseconds);

// Called while a wait is in progress, with the milliseconds left (> 0). It may
// block for at most that long; the graphics layer uses it to show frames and
// gather input during Delay. Null: the wait simply sleeps. With the test clock
// the hook is called once with the time left, then the clock jumps to the
// deadline.
using WaitHook = void (*)(long millisecondsLeft);
void SetWaitHook(WaitHook hook);

// Waits until Milliseconds() >= deadline without burning a core.
void WaitUntilMilliseconds(long deadline);

}  // namespace platform::clock

#endif
