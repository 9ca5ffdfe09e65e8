// The time base, Delay on the settable clock, and Random.
#include <gtest/gtest.h>

#include <set>

#include "common/basic.h"
#include "platform/clock/clock.h"

namespace clock_ = platform::clock;

namespace {

// Checks GetTime, Delay and Random, mostly on a clock that starts at 5000 ms and moves only when
// told to or waited on. The wait hook is global, so TearDown removes it before the real clock
// returns.
class TestClock : public ::testing::Test {
 protected:
  void SetUp() override { clock_::UseTestClock(5000); }
  void TearDown() override {
    clock_::SetWaitHook(nullptr);
    clock_::UseRealClock();
  }
};

long hookCalls = 0;
long hookLeft = 0;
void CountingHook(long millisecondsLeft) {
  ++hookCalls;
  hookLeft = millisecondsLeft;
}

TEST_F(TestClock, GetTimeCountsHundredthsOfTheClock) {
  EXPECT_EQ(GetTime(), 500);
  // 5129 ms is 512 whole hundredths; the remainder is dropped.
  clock_::Advance(129);
  EXPECT_EQ(GetTime(), 512);
}

TEST_F(TestClock, DelayJumpsToItsDeadlineAndGivesTheHookTheTimeLeft) {
  clock_::SetWaitHook(CountingHook);
  hookCalls = 0;
  EXPECT_EQ(Delay(0), 0);
  EXPECT_EQ(hookCalls, 0);
  EXPECT_EQ(clock_::Milliseconds(), 5000);
  // Delay takes hundredths while the clock and the hook use milliseconds: 10 becomes 100 ms,
  // passed in a single jump with one hook call.
  EXPECT_EQ(Delay(10), 10);
  EXPECT_EQ(clock_::Milliseconds(), 5100);
  EXPECT_EQ(hookCalls, 1);
  EXPECT_EQ(hookLeft, 100);
  clock_::WaitUntilMilliseconds(4000);   // already past
  EXPECT_EQ(hookCalls, 1);
}

TEST(RealClock, DelayWaitsAtLeastWhatItWasAsked) {
  long before = clock_::Milliseconds();
  long waited = Delay(2);
  EXPECT_GE(waited, 2);
  EXPECT_GE(clock_::Milliseconds() - before, 20);
}

TEST(RandomNumbers, StayBelowTheBound) {
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(Random(1), 0);
    int r = Random(6);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 6);
    seen.insert(r);
  }
  // With 1000 draws, missing one of the six values is practically impossible.
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(Random(0), 0);
}

}  // namespace
