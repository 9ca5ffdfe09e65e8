// The mouse and keyboard queue: motion carried as a flag, warps and limits,
// filtering, waiting without blocking forever.
#include "gr_fixture.h"

namespace {

// The 40 x 30 screen fixes the numbers used below: the pointer ranges over 0..39 and 0..29. The
// mode is set before MouseInit, so the pointer starts from that screen's centre.
class MouseTest : public GrFixture {
 protected:
  void SetUp() override {
    GrFixture::SetUp();
    SetMode(40, 30, 256);
    MouseInit();
  }
  // With GR_M_POLL in the default flags an empty queue gives flags 0 at once. Tests of blocking
  // reads pass flags without it.
  MouseEvent Get(int flags = GR_M_POLL | GR_M_EVENT) {
    MouseEvent e{};
    MouseGetEvent(flags, &e);
    return e;
  }
};

TEST_F(MouseTest, InitCentresThePointerWithoutMotion) {
  const MouseEvent e = Get();
  EXPECT_EQ(e.flags, 0);
  // Half the largest coordinate, rounded down: 39 / 2 = 19 and 29 / 2 = 14.
  EXPECT_EQ(e.x, 19);
  EXPECT_EQ(e.y, 14);
  EXPECT_EQ(e.dtime, -1);
  EXPECT_FALSE(MouseCursorIsDisplayed());
}

TEST_F(MouseTest, MotionIsAFlagOnTheNextEventNotAnEvent) {
  screen.Move(5, 6);
  screen.Move(7, 8);
  // Two moves leave one motion flag and only the last position, and reading it clears the flag.
  MouseEvent e = Get();
  EXPECT_EQ(e.flags, GR_M_MOTION);
  EXPECT_EQ(e.x, 7);
  EXPECT_EQ(e.y, 8);
  EXPECT_EQ(Get().flags, 0);

  screen.Move(9, 9);
  screen.Button(GR_M_LEFT, true, 10, 11);
  screen.Button(GR_M_RIGHT, true, 10, 11);
  screen.Button(GR_M_LEFT, false, 10, 11);
  e = Get();
  // The move to 9,9 and the step on to 10,11 both fold into the press. The next two events happen
  // on the same spot, so they carry no motion.
  EXPECT_EQ(e.flags, GR_M_LEFT_DOWN | GR_M_MOTION);
  // The buttons field is the state after the event, so it grows and shrinks as the queue is read.
  EXPECT_EQ(e.buttons, GR_M_LEFT);
  EXPECT_EQ(e.x, 10);
  EXPECT_EQ(e.key, 0);
  e = Get();
  EXPECT_EQ(e.flags, GR_M_RIGHT_DOWN);
  EXPECT_EQ(e.buttons, GR_M_LEFT | GR_M_RIGHT);
  e = Get();
  EXPECT_EQ(e.flags, GR_M_LEFT_UP);
  EXPECT_EQ(e.buttons, GR_M_RIGHT);
  EXPECT_EQ(Get().flags, 0);
}

TEST_F(MouseTest, WarpQueuesNothingAndLimitsClamp) {
  const int warps = screen.warps;
  MouseWarp(3, 4);
  EXPECT_EQ(screen.warps, warps + 1);
  MouseEvent e = Get();
  EXPECT_EQ(e.flags, 0);
  EXPECT_EQ(e.x, 3);
  EXPECT_EQ(e.y, 4);

  // The corners come in the wrong order and are sorted. The pointer at 3,4 lies outside 10..30 by
  // 5..20 and moves to the nearest corner, 10,5.
  MouseSetLimits(30, 20, 10, 5);
  int x1, y1, x2, y2;
  MouseGetLimits(&x1, &y1, &x2, &y2);
  EXPECT_EQ(x1, 10);
  EXPECT_EQ(y1, 5);
  EXPECT_EQ(x2, 30);
  EXPECT_EQ(y2, 20);
  e = Get();   // the pointer was pulled inside, without motion
  EXPECT_EQ(e.flags, 0);
  EXPECT_EQ(e.x, 10);
  EXPECT_EQ(e.y, 5);
  MouseWarp(100, -100);
  e = Get();
  EXPECT_EQ(e.x, 30);
  EXPECT_EQ(e.y, 5);
  // From 30,5 the clamped target is 10,20, a real change of place, so motion is flagged.
  screen.Move(0, 29);
  e = Get();
  EXPECT_EQ(e.flags, GR_M_MOTION);
  EXPECT_EQ(e.x, 10);
  EXPECT_EQ(e.y, 20);
  screen.Move(0, 29);   // clamps to where it already is: no motion
  EXPECT_EQ(Get().flags, 0);

  MouseSetLimits(-5, -5, 500, 500);
  MouseGetLimits(&x1, &y1, &x2, &y2);
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(y1, 0);
  EXPECT_EQ(x2, 39);
  EXPECT_EQ(y2, 29);
}

TEST_F(MouseTest, KeysCarryCodeAndShiftState) {
  screen.Key(GrKey_F1, GR_KB_LEFTSHIFT);
  screen.Key('a');
  MouseEvent e = Get();
  EXPECT_EQ(e.flags, GR_M_KEYPRESS);
  EXPECT_EQ(e.key, GrKey_F1);
  EXPECT_EQ(e.kbstat, GR_KB_LEFTSHIFT);
  e = Get();
  EXPECT_EQ(e.key, 'a');
  EXPECT_EQ(e.kbstat, 0);

  // With the keyboard off and the mouse on, 'b' leaves no event. The press at 1,1 is away from the
  // centre and so brings motion with it.
  MouseEventEnable(0, 1);
  screen.Key('b');
  screen.Button(GR_M_MIDDLE, true, 1, 1);
  e = Get();
  EXPECT_EQ(e.flags, GR_M_MIDDLE_DOWN | GR_M_MOTION);
  EXPECT_EQ(Get().flags, 0);
}

TEST_F(MouseTest, EventsNotAskedForAreDropped) {
  screen.Button(GR_M_LEFT, true, 19, 14);
  screen.Key('k');
  screen.Button(GR_M_LEFT, false, 19, 14);
  MouseEvent e = Get(GR_M_KEYPRESS | GR_M_POLL);
  EXPECT_EQ(e.flags, GR_M_KEYPRESS);
  // The dropped press still counts for the button state, which the key event then reports.
  EXPECT_EQ(e.buttons, GR_M_LEFT);
  e = Get(GR_M_KEYPRESS | GR_M_POLL);   // the release is dropped too
  EXPECT_EQ(e.flags, 0);
  EXPECT_EQ(e.buttons, 0);
  EXPECT_FALSE(MousePendingEvent());
}

TEST_F(MouseTest, FullQueueDropsTheOldest) {
  // Codes run from 1 to GR_M_QUEUE_SIZE + 2, so two are too many: 1 and 2 go, and 3 is the oldest
  // left.
  for (int k = 0; k < GR_M_QUEUE_SIZE + 2; ++k) screen.Key(k + 1);
  EXPECT_EQ(Get().key, 3);
}

TEST_F(MouseTest, TimeBetweenEvents) {
  screen.Key('a');
  // Reading 'a' makes it the event from which the next dtime is counted.
  Get();
  platform::clock::Advance(25);
  screen.Key('b');
  EXPECT_EQ(Get().dtime, 25);
}

// A blocking read returns once input comes, and never hangs: not when the
// window was closed, not under the test clock with nothing to come.
TEST_F(MouseTest, BlockingReadsEnd) {
  MouseEvent e = Get(GR_M_KEYPRESS);
  EXPECT_EQ(e.flags, 0);
  EXPECT_FALSE(MouseCursorIsDisplayed());
  screen.Key('z');
  EXPECT_EQ(Get(GR_M_KEYPRESS).key, 'z');
  EXPECT_FALSE(GrCloseRequested());
  // Closing ends the wait with an empty event; only GrCloseRequested tells it from a wait that ran
  // out of input.
  screen.Push(platform::screen::EventKind::Quit);
  e = Get(GR_M_KEYPRESS);
  EXPECT_EQ(e.flags, 0);
  EXPECT_TRUE(GrCloseRequested());
}

TEST_F(MouseTest, WaitEndsOnInputOrAtTheDeadline) {
  const long start = platform::clock::Milliseconds();
  EXPECT_EQ(MouseWaitEvent(50), 0);
  EXPECT_EQ(platform::clock::Milliseconds(), start + 50);
  screen.Key('q');
  EXPECT_EQ(MouseWaitEvent(50), 1);
  // Input already queued ends the wait without moving the clock, and the wait leaves the key for
  // Get to read.
  EXPECT_EQ(platform::clock::Milliseconds(), start + 50);
  EXPECT_EQ(Get().key, 'q');
}

// While a program waits (Delay), frames are shown and input is gathered.
TEST_F(MouseTest, WaitsShowFramesAndGatherInput) {
  Get();
  const long presents = screen.presents;
  GrFilledBox(0, 0, 5, 5, 7);
  screen.Key('d');
  platform::clock::WaitUntilMilliseconds(platform::clock::Milliseconds() + 100);
  // One change gives one new frame, however long the wait lasts.
  EXPECT_EQ(screen.presents, presents + 1);
  EXPECT_TRUE(MousePendingEvent());
  EXPECT_EQ(screen.Shown(2, 2), platform::gr::ShownRgb(7));
}

TEST_F(MouseTest, NoPointerWithoutAGraphicsScreen) {
  EXPECT_TRUE(MouseDetect());
  GrSetMode(GR_80_25_text);
  EXPECT_FALSE(MouseDetect());
  EXPECT_EQ(Get(GR_M_KEYPRESS).flags, 0);   // no screen: answers at once
  EXPECT_EQ(MouseWaitEvent(1000), 0);
}

}  // namespace
