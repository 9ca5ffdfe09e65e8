/*
 * Drives the toolkit's shell against a headless screen and a test clock, so that events, alarms,
 * the screen saver and modal loops can be checked to the millisecond. A test queues input as a
 * small script or pushes a screen event, then takes turns of the loop and looks at the event, the
 * clock or a trace. Idle turns move the test clock forward, so a scripted wait costs no real time.
 * The zone tests share one global trace, which has to be cleared before a new sequence is
 * compared. Loops that wait for a condition also count turns, so a broken shell fails an
 * expectation instead of hanging.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gadgets/button.h"
#include "graphics/graphics.h"
#include "headless_display.h"

namespace {

namespace clock = platform::clock;

using ShellTest = DeskScene;

// Fields other than the kind and the number keep what TEvent's constructor gives them.
TEvent Command(int32_t number) {
  TEvent e;
  e.What = EvCommand;
  e.Command = number;
  return e;
}

// The stock of posted events is a stack of 50. Posting 1 to 51 fills it with 1 to 50 and loses 51,
// so reading starts at 50 and goes down to 1.
TEST_F(ShellTest, PostedEventsComeLastInFirstOutAndThe51stIsDropped) {
  for (int32_t n = 1; n <= 51; ++n) {
    TEvent e = Command(n);
    Shell->SetEvent(&e);
  }
  EXPECT_EQ(Shell->NbEventStock, 50);
  for (int32_t n = 50; n >= 1; --n) {
    Shell->GetEvent(&Event);
    ASSERT_EQ(Event.What, EvCommand);
    EXPECT_EQ(Event.Command, n);
  }
  // With the stock empty and no input queued, the shell makes up an idle event.
  Shell->GetEvent(&Event);
  EXPECT_EQ(Event.What, EvIdle);
}

// The key is queued first and the command posted second, yet the command comes out first: GetEvent
// looks at the posted stock before it reads input.
TEST_F(ShellTest, APostedEventGoesBeforeAQueuedKey) {
  Play("key a\n");
  TEvent e = Command(4000);
  Shell->SetEvent(&e);
  Shell->GetEvent(&Event);
  EXPECT_EQ(Event.What, EvCommand);
  Shell->GetEvent(&Event);
  EXPECT_EQ(Event.What, EvKeyDown);
  EXPECT_EQ(Event.ScanCode, 'a');
}

// Keys without a character carry their code in the high byte with a zero low byte, as F1 gives
// 0x3B00, while a and Esc give plain 97 and 27. Buttons holds the state after the event: 1 with
// the left button down, 2 with the right, 0 once released.
TEST_F(ShellTest, LibraryEventsBecomeToolkitEvents) {
  struct Case {
    const char* script;
    int32_t what;
    int scanCode;
    int buttons;
  };
  const Case cases[] = {
      {"key a", EvKeyDown, 'a', 0},
      {"key Esc", EvKeyDown, 27, 0},
      {"key F1", EvKeyDown, 0x3B00, 0},
      {"key Alt+x", EvKeyDown, 0x2D00, 0},
      {"key Shift+Tab", EvKeyDown, 0x0F00, 0},
      {"press left", EvMouseLDown, 0, 1},
      {"release left", EvMouseLUp, 0, 0},
      {"press right", EvMouseRDown, 0, 2},
      {"release right", EvMouseRUp, 0, 0},
      {"move 7 8", EvMouseMove, 0, 0},
  };
  for (const Case& c : cases) {
    Play(c.script);
    // A fresh event for each case, so that a field the shell leaves alone cannot keep a value from
    // the case before.
    TEvent e;
    Shell->GetKeyMouseEvent(&e);
    EXPECT_EQ(e.What, c.what) << c.script;
    EXPECT_EQ(e.ScanCode, c.scanCode) << c.script;
    EXPECT_EQ(e.Buttons, c.buttons) << c.script;
  }
  TEvent e;
  EXPECT_EQ(e.Where._X, 0);
  Play("press middle");
  Shell->GetKeyMouseEvent(&e);
  EXPECT_EQ(e.What, EvNothing) << "a middle button is not a toolkit event";
  Shell->GetKeyMouseEvent(&e);
  EXPECT_EQ(e.What, EvNothing) << "an empty queue never waits";
}

TEST_F(ShellTest, AnAlarmFiresOnceOnTheFirstIdleTurnAfterItsDelay) {
  int anchor = 0;
  SetAlarm(5000, 30, &anchor);
  // The clock counts milliseconds and the alarm hundredths of a second: 300 ms is exactly 30,
  // which is not yet past the delay. The 10 ms added below make it 31, and the alarm is due.
  clock::Advance(300);
  Shell->GetEvent(&Event);
  EXPECT_EQ(Event.What, EvIdle) << "30 hundredths are not more than 30";
  clock::Advance(10);
  Play("key a");
  Shell->GetEvent(&Event);
  EXPECT_EQ(Event.What, EvKeyDown) << "input goes first";
  Shell->GetEvent(&Event);
  EXPECT_EQ(Event.What, EvCommand);
  EXPECT_EQ(Event.Command, 5000);
  // The pointer given to SetAlarm comes back in the command event, so a receiver can tell whose
  // alarm it is.
  EXPECT_EQ(Event.InfoPtr, &anchor);
  clock::Advance(1000);
  Shell->GetEvent(&Event);
  EXPECT_EQ(Event.What, EvIdle) << "it fires once";
}

// There is one pending alarm at a time. Nothing advances the clock by hand here: the waits of the
// idle turns carry it past the delay well within the 100 turns.
TEST_F(ShellTest, ASecondAlarmReplacesThePendingOne) {
  SetAlarm(5000, 30, nullptr);
  SetAlarm(5001, 30, nullptr);
  std::vector<int32_t> fired;
  for (int turn = 0; turn < 100; ++turn) {
    Shell->GetEvent(&Event);
    if (Event.What == EvCommand) fired.push_back(Event.Command);
  }
  EXPECT_EQ(fired, std::vector<int32_t>{5001});
}

// An idle loop waits in the graphics layer instead of spinning, never past
// the alarm's due time: under the test clock each wait jumps straight to its
// end, so the alarm is met exactly when it falls due (GetTime() 31).
TEST_F(ShellTest, IdleTurnsWaitNoLaterThanTheAlarm) {
  SetAlarm(5000, 30, nullptr);
  Shell->GetEvent(&Event);
  EXPECT_EQ(Event.What, EvIdle);
  EXPECT_EQ(clock::Milliseconds(), 0) << "the first idle tick comes at once";
  Shell->GetEvent(&Event);
  EXPECT_EQ(Event.What, EvIdle);
  EXPECT_GT(clock::Milliseconds(), 0) << "the second one waited";
  int turns = 2;
  // The turn limit ends the loop even if the alarm never comes; the checks after it then fail.
  do {
    Shell->GetEvent(&Event);
    ++turns;
  } while (Event.What == EvIdle && turns < 1000);
  EXPECT_EQ(Event.Command, 5000);
  EXPECT_EQ(clock::Milliseconds(), 310);
  // Allows the two turns already taken, one for each full wait that fits into 310 ms, and two to
  // spare for a shortened wait and the alarm itself. A loop that spins would need far more.
  EXPECT_LE(turns, 2 + 310 / IdleWaitMaxMs + 2);
}

// An application may do without the screen saver: its deadline, long past,
// must not make every idle turn come without waiting.
TEST_F(ShellTest, WithoutAScreenSaverIdleTurnsStillWait) {
  delete ScreenSaver;
  // The global must be null after the delete, since the shell goes on consulting it during idle
  // turns.
  ScreenSaver = nullptr;
  clock::Advance((ScreenSaverDelay + 5) * 1000);
  // This turn uses up the first idle tick, which comes without waiting, so the next one can be
  // measured alone.
  Shell->GetEvent(&Event);
  const long before = clock::Milliseconds();
  Shell->GetEvent(&Event);
  EXPECT_EQ(Event.What, EvIdle);
  EXPECT_EQ(clock::Milliseconds(), before + IdleWaitMaxMs);
}

TEST_F(ShellTest, ClosingTheWindowEndsTheLoopWithExitCode1) {
  platform::screen::Event quit;
  quit.kind = platform::screen::EventKind::Quit;
  // The close is due at 500 ms, so the loop has to idle until then before it can end.
  Screen->Push(quit, 500);
  EXPECT_EQ(Shell->EventsLoop(Shell), 1);
  EXPECT_GE(clock::Milliseconds(), 500);
}

// A shell that notes the keys and commands it is dealt: Enter posts command
// 4242 (as an OK button does), x sets the exit code 7.
class TNotingShell : public TShell {
 public:
  // Keys are noted as characters, so Enter adds "\r" to the string. Returning 1 marks the key as
  // handled.
  int KeyDown(int scanCode) override {
    Keys += static_cast<char>(scanCode);
    if (scanCode == 13) SetCommand(4242);
    if (scanCode == 'x') ExitCode = 7;
    return 1;
  }
  int HandleCommand(int32_t command, char, short, int32_t, void*) override {
    if (command != 4242) return 0;
    ++Commands;
    return 1;
  }
  std::string Keys;
  int Commands = 0;
};

// The first loop's first turn is an idle tick, before any input is read, so
// that the desktop paints before the first frame is shown; the input waiting
// then is dealt right after.
class TFirstEventShell : public TNotingShell {
 public:
  void HandleEvent(TEvent* e) override {
    // Latches the first real event; EvNothing doubles as the "none yet" mark, so later events
    // leave it alone.
    if (First == EvNothing) First = e->What;
    TNotingShell::HandleEvent(e);
  }
  int32_t First = EvNothing;
};

using FirstTurnTest = HeadlessDisplay;

TEST_F(FirstTurnTest, TheFirstLoopBeginsWithAnIdleTickBeforeInput) {
  TFirstEventShell shell;
  Play("key a\n");
  platform::screen::Event quit;
  quit.kind = platform::screen::EventKind::Quit;
  // The key and the close are both waiting before the loop starts. First must still be the idle
  // tick, and the key must still be dealt before the close ends the loop.
  Screen->Push(quit);
  EXPECT_EQ(shell.EventsLoop(&shell), 1);
  EXPECT_EQ(shell.First, EvIdle);
  EXPECT_EQ(shell.Keys, "a");
}

// What a script gives right before its end, or before the window is closed,
// is all handled before the close ends the loop; an exit code already set
// stays.
struct CloseCase {
  const char* script;
  long exitCode;
  const char* keys;
  int commands;
};

// GoogleTest finds this overload by argument lookup and names a failing case by its script instead
// of dumping the bytes of the struct.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << '"' << c.script << '"'; }

class CloseTest : public HeadlessDisplay, public testing::WithParamInterface<CloseCase> {};

// In the second case Enter posts command 4242 while the close is already queued; the count of 1
// shows that the posted command is handled first. In the third, x has set exit code 7, and the
// close does not overwrite it with 1.
TEST_P(CloseTest, EndsTheLoopOnlyAfterTheInputAndCommandsBeforeIt) {
  const CloseCase& c = GetParam();
  TNotingShell shell;
  Play(c.script);
  platform::screen::Event quit;
  quit.kind = platform::screen::EventKind::Quit;
  Screen->Push(quit);
  EXPECT_EQ(shell.EventsLoop(&shell), c.exitCode);
  EXPECT_EQ(shell.Keys, c.keys);
  EXPECT_EQ(shell.Commands, c.commands);
}

INSTANTIATE_TEST_SUITE_P(Shell, CloseTest,
                         testing::Values(CloseCase{"key a\nkey b\nkey c\n", 1, "abc", 0},
                                         CloseCase{"type s\nkey Enter\n", 1, "s\r", 1},
                                         CloseCase{"key x\n", 7, "x", 0}));

// A screen saver that notes what each step sees.
class TWatchedSaver : public TScreenSaver {
 public:
  using TScreenSaver::TScreenSaver;
  void Init() override {
    StartedAt = clock::Milliseconds();
    TScreenSaver::Init();
  }
  // A jump of the pointer shows as a change of MouseChangeTime across the base step, so the old
  // value has to be taken first. The aspect and the pixel are read after the step, when the saver
  // has set them.
  void Step() override {
    const long before = MouseChangeTime;
    TScreenSaver::Step();
    AspectSeen = CurrentMouseAspect;
    ColourSeen = GrPixel(320, 240);
    if (MouseChangeTime == before) return;
    const platform::screen::HeadlessScreen* screen = platform::screen::Headless();
    Jumps.push_back({clock::Milliseconds(), TPoint(screen->PointerX(), screen->PointerY())});
  }
  struct Jump {
    long at;
    TPoint where;
  };
  long StartedAt = -1;
  int AspectSeen = -1;
  GrColor ColourSeen = 0;
  std::vector<Jump> Jumps;
};

TEST_F(ShellTest, TheScreenSaverStartsAfter11SecondsAndEndsOnAKeyItSwallows) {
  // The window covers the whole screen in colour 9, so the pixel at the centre tells the blanked
  // screen from the repainted one.
  Open(0, 0, 640, 480, 9);
  TWatchedSaver* saver = new TWatchedSaver(Shell);
  // The old saver is deleted before its global is replaced; the local pointer is kept to read what
  // the new one noted.
  delete ScreenSaver;
  ScreenSaver = saver;
  Play("wait 13500\nkey a\n");
  int turns = 0;
  do {
    Turn();
  } while (Event.What == EvIdle && ++turns < 10000);
  EXPECT_EQ(saver->StartedAt, 11000);
  EXPECT_EQ(Event.What, EvNothing) << "command 2101, consumed by the desktop";
  EXPECT_EQ(Event.InfoPtr, Desktop);
  EXPECT_EQ(saver->AspectSeen, MouseAspectInactivity);
  EXPECT_EQ(saver->ColourSeen, SysColorValue(0)) << "the screen went to system colour 0";
  EXPECT_EQ(CurrentMouseAspect, MouseAspectArrow) << "restored";
  ASSERT_EQ(saver->Jumps.size(), 2u) << "at 12 and 13 seconds; a jump is not user action";
  EXPECT_EQ(saver->Jumps[0].at, 12000);
  EXPECT_EQ(saver->Jumps[1].at, 13000);
  for (TWatchedSaver::Jump& jump : saver->Jumps) {
    // The bounds keep a jump 20 pixels inside each edge of the 640 by 480 screen: 20 to 619 across
    // and 20 to 459 down.
    EXPECT_TRUE(jump.where._X >= 20 && jump.where._X <= 619 && jump.where._Y >= 20 &&
                jump.where._Y <= 459)
        << jump.where._X << ", " << jump.where._Y;
  }
  EXPECT_EQ(Pixel(320, 240), SysColorValue(9)) << "the 2101 repainted the window";
  Shell->GetEvent(&Event);
  EXPECT_EQ(Event.What, EvIdle) << "the key was not delivered";
}

// The release that wakes the screen saver still reaches the button held
// down since before it started: the button comes up and never repeats again.
TEST_F(ShellTest, AReleaseThatEndsTheScreenSaverStillReachesThePressedButton) {
  TSolidWindow* window = Open(100, 100, 200, 100, 4);
  TButton* button = new TButton(10, 10, 60, 30, 4300, 0, BoAutoRepeat);   // screen (110, 110)
  window->Insert(button);
  Play("move 120 120\npress left\nwait 13500\nrelease left\n");
  int turns = 0;
  do {
    // The saver's end shows as the consumed command: kind EvNothing with the desktop in InfoPtr,
    // as in the test above.
    Turn();
  } while (!(Event.What == EvNothing && Event.InfoPtr == Desktop) && ++turns < 10000);
  ASSERT_GE(clock::Milliseconds(), 13500) << "the screen saver ran and ended";
  // A few more turns let the release that woke the saver travel to the button.
  for (int idle = 0; idle < 5; ++idle) Turn();
  EXPECT_FALSE(button->GetStatus(SfPressed));
  // Still over the button, which spans x 110 to 169 and y 110 to 139, so a button left pressed
  // would go on repeating here.
  Play("move 130 120\n");
  int repeats = 0;
  for (turns = 0; turns < 40; ++turns) {   // about 2 s, many repeat periods
    Turn();
    if (Event.What == EvCommand && Event.Command == 4300) ++repeats;
  }
  EXPECT_EQ(repeats, 0) << "the button repeats with no mouse button held";
}

// Zones that note when they become or stop being the zone under the mouse.
std::vector<std::string> Trace;

class TTrackedZone : public TZone {
 public:
  TTrackedZone(const char* name, int x, int y) : TZone(x, y, 20, 20), Name(name) {}
  void BecomeActiveZone() override {
    Trace.push_back("enter " + Name);
    TZone::BecomeActiveZone();
  }
  void LeaveActiveZone() override { Trace.push_back("leave " + Name); }
  std::string Name;
};

// Pixel (129, 129) is the last one of the first zone, so moving there logs nothing. At x 135 the
// pointer is in the gap between 129 and 140: the second zone is left and no tracked zone is
// entered.
TEST_F(ShellTest, AMoveFromOneZoneToAnotherLeavesThenEnters) {
  TSolidWindow* window = Open(100, 100, 200, 100, 4);
  window->Insert(new TTrackedZone("one", 10, 10));   // screen (110, 110)-(129, 129)
  window->Insert(new TTrackedZone("two", 40, 10));   // screen (140, 110)-(159, 129)
  struct Step {
    const char* script;
    std::vector<std::string> trace;
  };
  const Step steps[] = {
      {"move 115 115", {"enter one"}},
      {"move 129 129", {}},
      {"move 145 115", {"leave one", "enter two"}},
      {"move 135 115", {"leave two"}},
  };
  for (const Step& step : steps) {
    Trace.clear();
    Play(step.script);
    Turn();
    EXPECT_EQ(Trace, step.trace) << step.script;
  }
  EXPECT_EQ(MouseActiveZone, window) << "between the zones the window holds the pointer";
}

}  // namespace

namespace {

// The kinds of the toolkit events that a script gives, in order.
std::vector<int32_t> KindsOf(TShell* shell) {
  std::vector<int32_t> kinds;
  // Twenty turns are more than the longest script needs. The wait in each turn lets the clock
  // reach input that the script has put later.
  for (int turn = 0; turn < 20; ++turn) {
    TEvent e;
    shell->GetKeyMouseEvent(&e);
    if (e.What != EvNothing && e.What != EvMouseMove) kinds.push_back(e.What);
    MouseWaitEvent(1000);
  }
  return kinds;
}

// The time runs from press to press: 380 ms held plus 30 ms released is 410, too long although the
// pause was short. 400 ms and 4 pixels on either axis still count, 401 ms or 5 pixels do not. A
// double click uses up its pair, so four clicks give two doubles, and another button or a key in
// between breaks the pair.
TEST_F(ShellTest, ASecondLeftPressSoonAndCloseIsADoubleClick) {
  constexpr int32_t D = EvMouseLDown, U = EvMouseLUp, C = EvMouseDblClc, R = EvMouseRDown,
                    RU = EvMouseRUp;
  struct Case {
    const char* script;
    std::vector<int32_t> kinds;
  };
  const Case cases[] = {
      {"move 50 50\nclick left\nwait 150\nclick left", {D, U, C, U}},
      {"move 50 50\nclick left\nwait 400\nclick left", {D, U, C, U}},
      {"move 50 50\nclick left\nwait 401\nclick left", {D, U, D, U}},
      {"move 50 50\npress left\nwait 380\nrelease left\nwait 30\nclick left", {D, U, D, U}},
      {"move 50 50\nclick left\nmove 54 46\nclick left", {D, U, C, U}},
      {"move 50 50\nclick left\nmove 55 50\nclick left", {D, U, D, U}},
      {"move 50 50\nclick left\nclick left\nclick left\nclick left", {D, U, C, U, D, U, C, U}},
      {"move 50 50\nclick left\nclick right\nclick left", {D, U, R, RU, D, U}},
      {"move 50 50\nclick left\nkey a\nclick left", {D, U, EvKeyDown, D, U}},
  };
  for (const Case& c : cases) {
    Play(c.script);
    EXPECT_EQ(KindsOf(Shell), c.kinds) << c.script;
    // Puts a second and a move between the cases, so the last click of one cannot pair with the
    // first of the next.
    Play("wait 1000\nmove 0 0");
    KindsOf(Shell);
  }
  DoubleClickDelay = 10;
  Play("move 50 50\nclick left\nwait 150\nclick left");
  EXPECT_EQ(KindsOf(Shell), (std::vector<int32_t>{D, U, D, U})) << "the delay is a setting";
}

// A zone that logs the wheel steps and the double clicks it is offered.
class TWheelZone : public TZone {
 public:
  TWheelZone(const char* name, int x, int y, int size, bool consumes)
      : TZone(x, y, size, size), Name(name), Consumes(consumes) {}
  // Logs without asking whether the pointer is inside, so the trace shows exactly which zones were
  // offered the wheel and in what order. The result decides whether the father is asked next.
  int MouseWheel(TPoint& where, int steps) override {
    Trace.push_back(Name + " " + std::to_string(steps) + " at " + std::to_string(where._X));
    return Consumes;
  }
  int MouseLDown(TPoint&, int) override {
    if (!GetStatus(SfMouseInside)) return 0;
    Trace.push_back(Name + " press");
    return 1;
  }
  int MouseDblClc(TPoint& where, int buttons) override {
    // A zone not named "list" leaves the double click to the base class; the trace of "other"
    // below shows it then arriving as a second press.
    if (Name != "list") return TZone::MouseDblClc(where, buttons);
    Trace.push_back(Name + " double");
    return 1;
  }
  std::string Name;
  bool Consumes;
};

// The bar lies inside the list and declines the wheel, so the same steps go on to the list, with
// the position still in screen coordinates. At (105, 105) the pointer is over the window but over
// neither zone, and nothing is logged.
TEST_F(ShellTest, TheWheelGoesToTheZoneUnderThePointerThenToItsFathers) {
  TSolidWindow* window = Open(100, 100, 300, 200, 4);
  auto* list = new TWheelZone("list", 10, 10, 100, true);   // screen (110, 110)-(209, 209)
  list->Insert(new TWheelZone("bar", 80, 0, 20, false));    // screen (190, 110)-(209, 129)
  window->Insert(list);
  window->Insert(new TWheelZone("other", 150, 10, 50, true));
  struct Step {
    const char* script;
    std::vector<std::string> trace;
  };
  const Step steps[] = {
      {"move 120 150\nwheel 3", {"list 3 at 120"}},
      {"move 195 115\nwheel -2", {"bar -2 at 195", "list -2 at 195"}},
      {"move 105 105\nwheel 1", {}},
      {"move 120 150\nclick left\nclick left", {"list press", "list double"}},
      {"move 260 120\nclick left\nwait 100\nclick left", {"other press", "other press"}},
  };
  for (const Step& step : steps) {
    Trace.clear();
    Play(step.script);
    for (int turn = 0; turn < 12; ++turn) Turn();
    EXPECT_EQ(Trace, step.trace) << step.script;
  }
}

// A zone that ends the modal loop of its window on the wheel.
class TClosingWheelZone : public TWheelZone {
 public:
  TClosingWheelZone(int x, int y) : TWheelZone("modal", x, y, 50, false) {}
  int MouseWheel(TPoint& where, int steps) override {
    TWheelZone::MouseWheel(where, steps);
    // The exit code goes to the zone's father, the window given to ModalLoop, and that loop
    // returns it.
    Father()->ExitCode = 7;
    return 0;
  }
};

TEST_F(ShellTest, AModalLoopKeepsTheWheelInsideItsTarget) {
  TSolidWindow* back = Open(0, 0, 200, 200, 4);
  back->Insert(new TWheelZone("back", 10, 10, 100, true));   // screen (10, 10)-(109, 109)
  TSolidWindow* dialog = Open(300, 300, 200, 100, 5);
  dialog->Insert(new TClosingWheelZone(10, 10));              // screen (310, 310)-(359, 359)
  Trace.clear();
  // The first wheel step is over the back window, outside the dialog, and must leave no trace; the
  // second hits the dialog's zone and ends the loop with 7.
  Play("move 50 50\nwheel 1\nmove 320 320\nwheel 2");
  EXPECT_EQ(Shell->ModalLoop(dialog), 7);
  EXPECT_EQ(Trace, (std::vector<std::string>{"modal 2 at 320"}));
}

}  // namespace
