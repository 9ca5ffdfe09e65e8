// The SDL window on a real X server (Xvfb, started by with_xvfb.sh) with real
// input from xdotool: the frame is shown at a whole scale, a click maps back
// to frame coordinates, keys arrive in PC terms, closing the window is Quit,
// and a recorded session replays on the headless screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/gr/gr.h"
#include "platform/screen/headless.h"
#include "platform/screen/screen.h"
#include "png_reader.h"
#include "xserver.h"

namespace {

constexpr int Width = 320, Height = 200;
constexpr int Scale = 3;   // the largest that fits 1024 x 768
constexpr GrColor Red = 0xFF0000, Green = 0x00FF00, Black = 0;

// The session bus named in the environment when the test program started.
const std::optional<std::string> BusAtStart = [] {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  return bus ? std::optional<std::string>(bus) : std::nullopt;
}();

void Xdotool(const std::string& arguments) {
  ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

// Runs the graphics layer's event handling (which shows the frame) until
// done() or 5 seconds have passed.
bool PumpUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    MouseWaitEvent(20);
  }
  return done();
}

// Clicks the left button where the pointer is; the press the program read.
MouseEvent LeftClick() {
  Xdotool("click 1");
  MouseEvent press{};
  EXPECT_TRUE(PumpUntil([&] {
    MouseGetEvent(M_LEFT_DOWN | M_POLL, &press);
    return (press.flags & M_LEFT_DOWN) != 0;
  }));
  return press;
}

class SdlScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_TRUE(x.Open());
    setenv("ORVEX_SCREEN", "sdl", 1);
    ASSERT_TRUE(GrSetMode(GR_width_height_color_graphics, Width, Height, GrColor(16777216)))
        << platform::screen::LastError();
    GrFilledBox(0, 0, Width - 1, Height - 1, Black);
    GrFilledBox(100, 50, 149, 99, Red);
    MouseEventEnable(1, 1);
    MouseInit();
    ASSERT_TRUE(PumpUntil([&] { return (window = x.FindWindow()) != 0; })) << "no ORVEX window";
    x.Geometry(window, left, top, windowWidth, windowHeight);
  }
  void TearDown() override { GrSetMode(GR_80_25_text); }

  // Moves the pointer over frame position (fx, fy).
  void PointAt(int fx, int fy) {
    Xdotool("mousemove --sync " + std::to_string(left + fx * Scale + 1) + " " +
            std::to_string(top + fy * Scale + 1));
  }

  // The screen's events themselves, which the graphics layer's own reading
  // would take first, as "move x,y", "press x,y", "release x,y",
  // "wheel x,y" and "key x,y" into seen, until done() or 5 seconds have
  // passed.
  bool TakeUntil(const std::function<bool()>& done) {
    using platform::screen::EventKind;
    platform::screen::Backend* screen = platform::screen::Current();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
      for (platform::screen::Event e; screen->Poll(e);) {
        const char* what = e.kind == EventKind::Motion       ? "move"
                           : e.kind == EventKind::ButtonDown ? "press"
                           : e.kind == EventKind::ButtonUp   ? "release"
                           : e.kind == EventKind::Wheel      ? "wheel"
                           : e.kind == EventKind::Key        ? "key"
                                                             : nullptr;
        if (what) seen.push_back(Seen(what, e.x, e.y));
      }
      if (done()) return true;
      screen->Wait(20);
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }
  // Until the last event seen is until.
  bool TakeUntil(const std::string& until) {
    return TakeUntil([&] { return !seen.empty() && seen.back() == until; });
  }
  static std::string Seen(const char* what, int fx, int fy) {
    return std::string(what) + " " + std::to_string(fx) + "," + std::to_string(fy);
  }
  // The xdotool command that moves the pointer over frame position (fx, fy).
  std::string MoveCommand(int fx, int fy) const {
    return "mousemove " + std::to_string(left + fx * Scale + 1) + " " + std::to_string(top + fy * Scale + 1) + " ";
  }
  // Runs xdotool without waiting for it, so that its input comes while the
  // screen is read.
  void XdotoolMeanwhile(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments + " &").c_str()), 0) << arguments;
  }

  std::vector<int> TakeKeys(size_t count) {
    std::vector<int> keys;
    PumpUntil([&] {
      MouseEvent e;
      while (MousePendingEvent()) {
        MouseGetEvent(M_KEYPRESS | M_POLL, &e);
        if (e.flags & M_KEYPRESS) keys.push_back(e.key);
      }
      return keys.size() >= count;
    });
    return keys;
  }

  XServer x;
  unsigned long window = 0;
  int left = 0, top = 0, windowWidth = 0, windowHeight = 0;
  std::vector<std::string> seen;   // see TakeUntil
};

TEST_F(SdlScreen, ShowsTheFrameAtAWholeScaleAndMapsAClickBack) {
  EXPECT_EQ(windowWidth, Width * Scale);
  EXPECT_EQ(windowHeight, Height * Scale);
  EXPECT_TRUE(PumpUntil([&] { return x.Pixel(window, 100 * Scale, 50 * Scale) == Red; }));
  EXPECT_EQ(x.Pixel(window, 149 * Scale + 2, 99 * Scale + 2), Red);
  EXPECT_EQ(x.Pixel(window, 150 * Scale, 99 * Scale), Black);
  EXPECT_EQ(x.Pixel(window, 10, 10), Black);

  // A later change is shown by itself, at the same scale.
  GrFilledBox(200, 20, 209, 29, Green);
  EXPECT_TRUE(PumpUntil([&] { return x.Pixel(window, 209 * Scale + 2, 29 * Scale + 2) == Green; }));
  EXPECT_EQ(x.Pixel(window, 200 * Scale, 20 * Scale), Green);
  EXPECT_EQ(x.Pixel(window, 210 * Scale, 20 * Scale), Black);
  EXPECT_EQ(x.Pixel(window, 100 * Scale, 50 * Scale), Red);

  PointAt(200, 120);
  const MouseEvent press = LeftClick();
  EXPECT_EQ(press.x, 200);
  EXPECT_EQ(press.y, 120);
}

// A shown frame waits for the X server's answer, and the events that came
// in before it are read along with it: the wait after it must end at once,
// though nothing more arrives on the connection.
TEST_F(SdlScreen, InputReadWithAShownFrameEndsTheWait) {
  platform::screen::Backend* screen = platform::screen::Current();
  platform::screen::Event e;
  const auto show = [&] {
    screen->Changed(0, 0, 1, 1);
    screen->Present();
  };
  PointAt(200, 120);
  show();
  screen->Wait(1);
  while (screen->Poll(e)) {}

  Xdotool("click 1");
  show();
  screen->Wait(600000);   // far beyond the test's time limit
  bool pressed = false;
  while (!pressed && screen->Poll(e)) pressed = e.kind == platform::screen::EventKind::ButtonDown;
  EXPECT_TRUE(pressed);
}

// A window manager gives the focus by the time of the user's last press in a
// window: each press, of a button or a key, stamps the window with its time
// once the program has read it.
TEST_F(SdlScreen, PressesStampTheWindowsUserTime) {
  PointAt(10, 10);
  for (const char* press : {"click 1", "key F5", "click 3", "click 1"}) {
    const unsigned long last = x.UserTime(window), before = x.Now();
    Xdotool(press);
    EXPECT_TRUE(PumpUntil([&] { return x.UserTime(window) != last && x.UserTime(window) >= before; })) << press;
    EXPECT_LE(x.UserTime(window), x.Now()) << press;
    while (MousePendingEvent()) MouseGetEvent(M_EVENT | M_POLL, nullptr);
  }
}

TEST_F(SdlScreen, KeysArriveInPcTerms) {
  PointAt(10, 10);   // the X server gives the keyboard to the window under the pointer
  Xdotool("key alt+x F1 shift+Tab ctrl+c Up");
  Xdotool("type 'a B'");
  EXPECT_EQ(TakeKeys(8), (std::vector<int>{0x12D, 0x13B, 0x10F, 0x03, 0x148, 'a', ' ', 'B'}));
}

// Sets the X server's keyboard layout (the window keeps running).
void Layout(const char* layout) {
  ASSERT_EQ(std::system((std::string("setxkbmap ") + layout).c_str()), 0) << layout;
}

// Alt+letter names the letter the layout puts on the key, by the toolkit's
// letter rows (Alt+Y is 0x12C); other keys keep their place.
TEST_F(SdlScreen, AltLetterFollowsTheKeyboardLayout) {
  if (std::system("command -v setxkbmap >/dev/null") != 0) GTEST_SKIP() << "setxkbmap is not installed";
  PointAt(10, 10);
  for (const char* layout : {"us", "de", "fr"}) {
    Layout(layout);
    Xdotool("key alt+y alt+z alt+a alt+q alt+w alt+m F1 alt+F2");
    EXPECT_EQ(TakeKeys(8), (std::vector<int>{0x12C, 0x115, 0x11E, 0x110, 0x111, 0x132, 0x13B, 0x169}))
        << layout;
  }
  Layout("us");
  Xdotool("key Alt_R+x Alt_R+Shift+f");
  EXPECT_EQ(TakeKeys(2), (std::vector<int>{0x12D, 0x121})) << "the right Alt of a US keyboard is Alt";
}

// Characters typed on other layouts (AltGr and dead keys included) come as
// their code-page-437 codes; one the code page lacks (the euro) is dropped.
TEST_F(SdlScreen, TypedTextFollowsTheKeyboardLayout) {
  if (std::system("command -v setxkbmap >/dev/null") != 0) GTEST_SKIP() << "setxkbmap is not installed";
  PointAt(10, 10);
  Layout("de");
  Xdotool("type --delay 30 '\xC3\xA4\xC3\xB6\xC3\x9Fz@\xE2\x82\xAC{'");
  Xdotool("key --delay 30 dead_circumflex e dead_acute e");
  EXPECT_EQ(TakeKeys(8), (std::vector<int>{0x84, 0x94, 0xE1, 'z', '@', '{', 0x88, 0x82}));
  Layout("fr");
  Xdotool("type --delay 30 'a\xC3\xA9\xC3\xA7'");
  Xdotool("key --delay 30 dead_diaeresis u");
  EXPECT_EQ(TakeKeys(4), (std::vector<int>{'a', 0x82, 0x87, 0x81}));
  Layout("us");
}

// A drag that leaves the window keeps the mouse until its button comes up:
// moves outside arrive at the frame's edge, moving back in and out again
// ends nothing, and the one release comes where the last move left it.
TEST_F(SdlScreen, ADragOutsideTheWindowKeepsTheMouseUntilTheRelease) {
  // A key pressed first puts other input ahead of the move, which SDL then
  // reads rather than the screen.
  const auto moveTo = [&](int screenX, int screenY, bool keyFirst) {
    Xdotool(std::string(keyFirst ? "key shift " : "") + "mousemove --sync " + std::to_string(screenX) + " " +
            std::to_string(screenY));
  };
  PointAt(100, 60);
  ASSERT_TRUE(TakeUntil("move 100,60"));
  seen.clear();
  Xdotool("mousedown 1");
  EXPECT_TRUE(TakeUntil("press 100,60"));
  const int right = left + windowWidth, bottom = top + windowHeight;
  struct Step {
    int screenX, screenY;
    bool keyFirst;
    const char* event;
  };
  const Step steps[] = {
      {left - 20, top + 90 * Scale, false, "move 0,90"},            // out past the left edge
      {left - 10, top + 120 * Scale, false, "move 0,120"},          // further outside
      {left + 50 * Scale, top + 70 * Scale, false, "move 50,70"},   // back in
      {left + 80 * Scale, bottom + 30, true, "move 80,199"},        // out past the bottom
      {right + 15, bottom + 40, true, "move 319,199"},              // outside a corner
      {right + 15, top + 20 * Scale, false, "move 319,20"},
  };
  for (const Step& step : steps) {
    moveTo(step.screenX, step.screenY, step.keyFirst);
    EXPECT_TRUE(TakeUntil(step.event)) << step.event << " after " << (seen.empty() ? "nothing" : seen.back());
  }
  Xdotool("mouseup 1");
  EXPECT_TRUE(TakeUntil("release 319,20")) << "after " << seen.back();
  std::vector<std::string> buttons;
  std::copy_if(seen.begin(), seen.end(), std::back_inserter(buttons),
               [](const std::string& s) { return s.rfind("move", 0) != 0; });
  EXPECT_EQ(buttons, (std::vector<std::string>{"press 100,60", "release 319,20"}))
      << "no release before the button came up";
  // Nothing the pointer did not do comes after the release.
  seen.clear();
  PointAt(10, 10);
  EXPECT_TRUE(TakeUntil("move 10,10"));
  EXPECT_EQ(seen, (std::vector<std::string>{"move 10,10"}));
}

// While the pointer keeps moving its moves are read at most once per
// refresh, and only the last place counts; other input is not held back. A
// burst of moves with a key right after it, faster than a refresh: at most
// the first move (when it came after a pause) is seen before the key, and
// once after it, the last. The moves always end at the last place and the
// key comes once; a loaded machine may stretch xdotool's burst past a
// refresh, so the key's overtaking is asked of one of a few bursts.
TEST_F(SdlScreen, MovesThatKeepComingAreReadOncePerRefreshAndHoldNothingBack) {
  constexpr int Moves = 12, Bursts = 5;
  const std::string last = Seen("move", 10 + 5 * Moves, 20 + 3 * Moves);
  const auto isKey = [](const std::string& s) { return s.rfind("key", 0) == 0; };
  bool overtaken = false;
  for (int burst = 0; burst < Bursts && !overtaken; ++burst) {
    PointAt(10, 10);
    ASSERT_TRUE(TakeUntil("move 10,10")) << ::testing::PrintToString(seen);
    seen.clear();
    std::string moves;
    for (int i = 1; i <= Moves; ++i) moves += MoveCommand(10 + 5 * i, 20 + 3 * i);
    XdotoolMeanwhile(moves + "key a");
    ASSERT_TRUE(TakeUntil([&] {
      return std::count(seen.begin(), seen.end(), last) && std::find_if(seen.begin(), seen.end(), isKey) != seen.end();
    })) << (seen.empty() ? "nothing" : seen.back());
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), isKey), 1);
    const auto moved = std::find_if(seen.rbegin(), seen.rend(), [](const std::string& s) { return s.rfind("move", 0) == 0; });
    EXPECT_EQ(*moved, last);
    const auto key = std::find_if(seen.begin(), seen.end(), isKey);
    overtaken = key - seen.begin() <= 1 && std::vector<std::string>(key + 1, seen.end()) == std::vector<std::string>{last};
  }
  EXPECT_TRUE(overtaken) << "the key never came before the last move; last burst: " << ::testing::PrintToString(seen);
}

// A button right after moves (as xdotool makes them: the press before the
// moves' next read) comes where it was pressed, the move there right before
// it, and no move older than it comes after it.
TEST_F(SdlScreen, AButtonRightAfterMovesComesWhereItWasPressed) {
  struct Case {
    const char* button;
    std::vector<const char*> events;   // at the pressed place
  };
  const Case cases[] = {{"click 1", {"move", "press", "release"}},
                        {"click 3", {"move", "press", "release"}},
                        {"click 4", {"move", "wheel"}}};
  int place = 0;
  for (const Case& c : cases) {
    PointAt(10, 10);
    ASSERT_TRUE(TakeUntil("move 10,10"));
    seen.clear();
    const int fx = 100 + 20 * place, fy = 50 + 10 * place++;
    XdotoolMeanwhile(MoveCommand(fx - 40, fy - 30) + MoveCommand(fx - 20, fy - 10) + MoveCommand(fx, fy) + c.button);
    std::vector<std::string> expected;
    for (const char* what : c.events) expected.push_back(Seen(what, fx, fy));
    EXPECT_TRUE(TakeUntil(expected.back())) << c.button << ": " << (seen.empty() ? "nothing" : seen.back());
    // The moves before may come alone or together.
    const size_t shown = std::min(seen.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(seen.end() - shown, seen.end()), expected) << c.button;
  }
}

// A drag's moves come as they did before the moves had a connection of their
// own: all of them taken, the last before the release where it came up.
TEST_F(SdlScreen, ADragFollowsThePointerToTheRelease) {
  PointAt(40, 40);
  ASSERT_TRUE(TakeUntil("move 40,40"));
  seen.clear();
  std::string drag = "mousedown 1 ";
  for (int i = 1; i <= 8; ++i) drag += MoveCommand(40 + 10 * i, 40 + 5 * i);
  XdotoolMeanwhile(drag + "mouseup 1");
  ASSERT_TRUE(TakeUntil("release 120,80")) << (seen.empty() ? "nothing" : seen.back());
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front(), "press 40,40");
  EXPECT_EQ(seen[seen.size() - 2], "move 120,80");
  int step = 0;
  for (size_t i = 1; i + 1 < seen.size(); ++i) {
    int fx = 0, fy = 0;
    ASSERT_EQ(std::sscanf(seen[i].c_str(), "move %d,%d", &fx, &fy), 2) << seen[i];
    EXPECT_GT((fx - 40) / 10, step) << "in order along the drag: " << seen[i];
    step = (fx - 40) / 10;
    EXPECT_EQ(fy, 40 + 5 * step) << seen[i];
  }
}

// The X server draws the pointer from the image given last, scaled with its
// hot point, also when that image was given before (a pointer crossing zones
// of two aspects) and when more images came between than the screen keeps.
TEST_F(SdlScreen, TheServerDrawsThePointerImageGivenLast) {
  platform::screen::Backend* screen = platform::screen::Current();
  struct Image {
    std::vector<uint32_t> pixels;   // 2 x 2, 0xAARRGGBB
    int hotX, hotY;
  };
  std::vector<Image> images = {{{0xFFFF0000, 0, 0xFF00FF00, 0xFFFF0000}, 0, 0},
                               {{0xFF0000FF, 0xFF0000FF, 0, 0xFF0000FF}, 1, 1}};
  for (uint32_t i = 0; i < 8; ++i) images.push_back({std::vector<uint32_t>(4, 0xFF000000 | (i + 1) * 0x10), 1, 0});
  PointAt(50, 50);
  const auto show = [&](size_t index) {
    const Image& image = images[index];
    const platform::screen::PointerImage given{image.pixels.data(), 2, 2, image.hotX, image.hotY};
    ASSERT_TRUE(screen->SetPointerImage(&given));
    XServer::Pointer shown;
    const auto drawn = [&](int px, int py) {
      return x.PointerShown(px * Scale, py * Scale, shown) && shown.pixel == image.pixels[py * 2 + px];
    };
    EXPECT_TRUE(PumpUntil([&] { return drawn(0, 0) && drawn(1, 0) && drawn(0, 1) && drawn(1, 1); }))
        << "image " << index << ": the server shows " << std::hex << shown.pixel;
    EXPECT_EQ(shown.width, 2 * Scale);
    EXPECT_EQ(shown.hotX, image.hotX * Scale + Scale / 2);
    EXPECT_EQ(shown.hotY, image.hotY * Scale + Scale / 2);
  };
  for (const size_t index : {0, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 9, 1}) show(index);
}

// A warp puts the server's pointer on the middle of the frame pixel at the
// window's scale, and the move it makes on the server is no input: the key
// typed after it comes with no move, where the warp put the pointer.
TEST_F(SdlScreen, AWarpMovesThePointerOnTheServerAndIsNoInput) {
  PointAt(10, 10);
  MouseEvent e{};
  ASSERT_TRUE(PumpUntil([&] {
    MouseGetEvent(M_EVENT | M_POLL, &e);
    return e.x == 10 && e.y == 10;
  }));
  MouseWarp(200, 120);
  FILE* where = popen("xdotool getmouselocation", "r");
  ASSERT_NE(where, nullptr);
  int screenX = -1, screenY = -1;
  EXPECT_EQ(std::fscanf(where, "x:%d y:%d", &screenX, &screenY), 2);
  pclose(where);
  EXPECT_EQ(screenX, left + 200 * Scale + Scale / 2);
  EXPECT_EQ(screenY, top + 120 * Scale + Scale / 2);
  Xdotool("key a");
  EXPECT_TRUE(PumpUntil([&] {
    MouseGetEvent(M_EVENT | M_POLL, &e);
    return (e.flags & M_KEYPRESS) != 0;
  }));
  EXPECT_EQ(e.key, 'a');
  EXPECT_FALSE(e.flags & M_MOTION);
  EXPECT_EQ(e.x, 200);
  EXPECT_EQ(e.y, 120);
}

// Buttons 4 and 5 of the X server are the wheel: one notch away from the
// user and one towards, at the pointer.
TEST_F(SdlScreen, WheelButtonsArriveAsNotches) {
  PointAt(60, 40);
  Xdotool("click 4 click 4 click 5");
  std::vector<int> notches;
  MouseEvent e{};
  EXPECT_TRUE(PumpUntil([&] {
    while (MousePendingEvent()) {
      MouseGetEvent(M_EVENT | M_POLL, &e);
      if (e.flags & M_WHEEL) notches.push_back(e.wheel);
      EXPECT_FALSE(e.flags & M_BUTTON_CHANGE) << "the wheel is no button";
    }
    return notches.size() >= 3;
  }));
  EXPECT_EQ(notches, (std::vector<int>{1, 1, -1}));
  EXPECT_EQ(e.x, 60);
  EXPECT_EQ(e.y, 40);
}

// The whole contents of a file ("" when there is none).
std::string ReadFileText(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The window's clipboard is the X server's: what xclip put there is read in
// code page 437, and what the program sets is read back by xclip (which the
// window must answer while it runs).
TEST_F(SdlScreen, TheClipboardIsSharedWithOtherPrograms) {
  if (std::system("command -v xclip >/dev/null") != 0) GTEST_SKIP() << "xclip is not installed";
  ASSERT_EQ(std::system("printf 'Gr\303\274\303\237e \342\202\254' | xclip -selection clipboard"), 0);
  char text[32] = "";
  EXPECT_TRUE(PumpUntil([&] { return GrGetClipboardText(text, sizeof text) > 0; }));
  EXPECT_STREQ(text, "Gr\x81\xE1" "e ?");

  ASSERT_NE(GrSetClipboardText("\x82t\x82 \x01"), 0);
  const std::string out = std::filesystem::temp_directory_path() / ("orvex-clip-" + std::to_string(getpid()));
  ASSERT_EQ(std::system(("xclip -o -selection clipboard >" + out + " 2>/dev/null &").c_str()), 0);
  EXPECT_TRUE(PumpUntil([&] { return !ReadFileText(out).empty(); }));
  EXPECT_EQ(ReadFileText(out), "\xC3\xA9t\xC3\xA9 \xE2\x98\xBA");
  std::filesystem::remove(out);
}

// SDL's start may be told that no D-Bus session bus is to be had (none is
// named and none could be launched); the programs this one starts are told
// what it was told itself.
TEST_F(SdlScreen, TheEnvironmentIsLeftAsItWas) {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_EQ(bus ? std::optional<std::string>(bus) : std::nullopt, BusAtStart);
}

TEST_F(SdlScreen, ClosingTheWindowIsQuit) {
  x.AskToClose(window);
  // The close is told once the input queued before it has been taken.
  EXPECT_TRUE(PumpUntil([] {
    MouseGetEvent(M_EVENT | M_POLL, nullptr);
    return GrCloseRequested() != 0;
  }));
}

// Waits, reading the server and never running the program, until window
// pixel (x, y) is colour or 5 seconds have passed: what a frame asked of the
// server must reach it without the program doing anything more.
bool ServerShows(const XServer& x, unsigned long window, int px, int py, uint32_t colour) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (x.Pixel(window, px, py) != colour)
    if (std::chrono::steady_clock::now() > end) return false;
  return true;
}

// The ORVEX window once the server shows it, or 0 after 5 seconds.
unsigned long ShownWindow(const XServer& x) {
  unsigned long window = 0;
  PumpUntil([&] { return (window = x.FindWindow()) != 0 && x.Viewable(window); });
  return window;
}

// At scale 1 (a frame that fits the display only so) frames shown one right
// after another, with or without input read between them, each reach the
// server as composed: whole frames, then boxes of one, the rest of the window
// keeping the frame before.
TEST(SdlFrames, FramesShownBackToBackAllReachTheServer) {
  if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
  XServer x;
  ASSERT_TRUE(x.Open());
  setenv("ORVEX_SCREEN", "sdl", 1);
  constexpr int FrameWidth = 640, FrameHeight = 480;
  constexpr uint32_t Blue = 0x0000FF, White = 0xFFFFFF;
  ASSERT_TRUE(GrSetMode(GR_width_height_color_graphics, FrameWidth, FrameHeight, GrColor(16777216)));
  const unsigned long window = ShownWindow(x);
  ASSERT_NE(window, 0u) << "no ORVEX window";
  platform::screen::Backend* screen = platform::screen::Current();
  int left = 0, top = 0, windowWidth = 0, windowHeight = 0;
  x.Geometry(window, left, top, windowWidth, windowHeight);
  // A move over the window, taken as the program takes input.
  const auto takeInput = [&](int px, int py) {
    Xdotool("mousemove --sync " + std::to_string(left + px) + " " + std::to_string(top + py));
    platform::screen::Event e;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!screen->Poll(e) && std::chrono::steady_clock::now() < end) screen->Wait(20);
  };
  struct Box {
    int x, y, width, height;
    uint32_t colour;
    bool afterInput;
  };
  const Box frames[] = {{0, 0, FrameWidth, FrameHeight, Red, false}, {0, 0, FrameWidth, FrameHeight, Green, false},
                        {100, 50, 10, 10, Blue, true},               {630, 470, 10, 10, White, true},
                        {0, 0, 1, 1, Blue, false},                   {101, 51, 1, 1, Red, true}};
  for (const Box& b : frames) {
    if (b.afterInput) takeInput(300 + b.x / 10, 300 + b.y / 10);
    const platform::screen::Surface surface = screen->BeginFrame();
    ASSERT_NE(surface.pixels, nullptr);
    for (int y = b.y; y < b.y + b.height; ++y)
      std::fill_n(surface.pixels + static_cast<ptrdiff_t>(y) * surface.pitch + b.x, b.width, b.colour);
    screen->Changed(b.x, b.y, b.width, b.height);
    screen->Present();
    EXPECT_TRUE(ServerShows(x, window, b.x + b.width - 1, b.y + b.height - 1, b.colour)) << b.x << "," << b.y;
    EXPECT_EQ(x.Pixel(window, b.x, b.y), b.colour) << b.x << "," << b.y;
  }
  EXPECT_EQ(x.Pixel(window, 100, 50), Blue);
  EXPECT_EQ(x.Pixel(window, 101, 51), Red);
  EXPECT_EQ(x.Pixel(window, 110, 50), Green);
  EXPECT_EQ(x.Pixel(window, 1, 0), Green);
  GrSetMode(GR_80_25_text);
}

// A large change goes to the server in parts, the first while the rest is
// composed: the server shows the whole frame exactly after a frame changed
// everywhere (each pixel its own colour), and after repaints of it changed
// in all rows but a few and in a few rows only, at the frame's ends and on
// either side of the rows where the parts meet (two thirds down).
TEST(SdlFrames, AFrameSentInPartsReachesTheServerWhole) {
  if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
  XServer x;
  ASSERT_TRUE(x.Open());
  setenv("ORVEX_SCREEN", "sdl", 1);
  constexpr int FrameWidth = 640, FrameHeight = 480;
  ASSERT_TRUE(GrSetMode(GR_width_height_color_graphics, FrameWidth, FrameHeight, GrColor(16777216)));
  const unsigned long window = ShownWindow(x);
  ASSERT_NE(window, 0u) << "no ORVEX window";
  // Paints every pixel, those of the rows named (all when none is) with
  // colours of seed, the others with colours of otherSeed.
  const auto paint = [&](uint32_t seed, const std::vector<int>& rows, uint32_t otherSeed) {
    std::vector<uint32_t> frame;
    for (int y = 0; y < FrameHeight; ++y) {
      const bool named = rows.empty() || std::count(rows.begin(), rows.end(), y) > 0;
      for (int x = 0; x < FrameWidth; ++x) {
        const uint32_t colour = ((y * FrameWidth + x) * 2654435761u + (named ? seed : otherSeed)) >> 8;
        GrPlot(x, y, colour);
        frame.push_back(colour);
      }
    }
    return frame;
  };
  const auto shown = [&] { return x.Pixels(window, 0, 0, FrameWidth, FrameHeight); };
  std::vector<uint32_t> frame = paint(1, {}, 0);
  EXPECT_TRUE(PumpUntil([&] { return shown() == frame; })) << "the first frame";
  frame = paint(12345, {}, 0);
  EXPECT_TRUE(PumpUntil([&] { return shown() == frame; })) << "changed everywhere";
  const std::vector<int> fewRows = {0, 1, 200, 318, 319, 320, 321, 479};
  std::vector<int> allButFew;
  for (int y = 0; y < FrameHeight; ++y)
    if (std::count(fewRows.begin(), fewRows.end(), y) == 0) allButFew.push_back(y);
  frame = paint(777, allButFew, 12345);
  EXPECT_TRUE(PumpUntil([&] { return shown() == frame; })) << "changed in all rows but a few";
  frame = paint(999, fewRows, 777);
  EXPECT_TRUE(PumpUntil([&] { return shown() == frame; })) << "changed in a few rows";
  GrSetMode(GR_80_25_text);
}

// A frame at scale 1 is composed into a surface of the screen's own or
// SDL's; a resize may replace that surface, and the whole frame is shown
// again, centred in the window, black around it, or its middle when the
// window is smaller. A window mapped again is shown again without anything
// new composed.
TEST(SdlWindowSurface, AResizedWindowShowsTheWholeFrameAgain) {
  if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
  XServer x;
  ASSERT_TRUE(x.Open());
  setenv("ORVEX_SCREEN", "sdl", 1);
  constexpr int FrameWidth = 640, FrameHeight = 480, LargerWidth = 1000, LargerHeight = 700;
  constexpr int SmallerWidth = 500, SmallerHeight = 400;
  ASSERT_TRUE(GrSetMode(GR_width_height_color_graphics, FrameWidth, FrameHeight, GrColor(16777216)));
  GrFilledBox(0, 0, FrameWidth - 1, FrameHeight - 1, Green);
  GrFilledBox(100, 50, 149, 99, Red);
  const unsigned long window = ShownWindow(x);
  ASSERT_NE(window, 0u) << "no ORVEX window";
  ASSERT_TRUE(PumpUntil([&] { return x.Pixel(window, 100, 50) == Red; }));
  const auto resize = [&](int width, int height) {
    Xdotool("windowsize --sync " + std::to_string(window) + " " + std::to_string(width) + " " +
            std::to_string(height));
  };

  // Inside the screen, whose pixels alone can be read.
  Xdotool("windowmove --sync " + std::to_string(window) + " 0 0");
  resize(LargerWidth, LargerHeight);
  int left = (LargerWidth - FrameWidth) / 2, top = (LargerHeight - FrameHeight) / 2;
  EXPECT_TRUE(PumpUntil([&] { return x.Pixel(window, left + 100, top + 50) == Red; }));
  EXPECT_EQ(x.Pixel(window, left + 149, top + 99), Red);
  EXPECT_EQ(x.Pixel(window, left, top), Green);
  EXPECT_EQ(x.Pixel(window, left + FrameWidth - 1, top + FrameHeight - 1), Green);
  EXPECT_EQ(x.Pixel(window, left - 1, top), Black);
  EXPECT_EQ(x.Pixel(window, left + FrameWidth, top + FrameHeight), Black);

  // A later change is shown by itself in the new surface.
  GrFilledBox(300, 200, 309, 209, Red);
  EXPECT_TRUE(PumpUntil([&] { return x.Pixel(window, left + 309, top + 209) == Red; }));
  EXPECT_EQ(x.Pixel(window, left + 310, top + 209), Green);

  Xdotool("windowunmap --sync " + std::to_string(window));
  Xdotool("windowmap --sync " + std::to_string(window));
  EXPECT_TRUE(PumpUntil([&] { return x.Pixel(window, left + 100, top + 50) == Red; })) << "mapped again";
  EXPECT_EQ(x.Pixel(window, left - 1, top), Black);

  resize(SmallerWidth, SmallerHeight);
  left = (SmallerWidth - FrameWidth) / 2;
  top = (SmallerHeight - FrameHeight) / 2;
  EXPECT_TRUE(PumpUntil([&] { return x.Pixel(window, left + 100, top + 50) == Red; }));
  EXPECT_EQ(x.Pixel(window, left + 99, top + 50), Green);
  EXPECT_EQ(x.Pixel(window, 0, 0), Green);
  EXPECT_EQ(x.Pixel(window, SmallerWidth - 1, SmallerHeight - 1), Green);
  GrSetMode(GR_80_25_text);
}

// SDL's accelerated window surface, when the environment asks for it, puts
// a window of its own renderer's in place of the window on the server at the
// first frame: the frame is shown there, and the pointer's moves and a click
// over it arrive at the frame's positions.
TEST(SdlAcceleratedSurface, TheWindowItMakesShowsTheFrameAndTakesInput) {
  if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
  XServer x;
  ASSERT_TRUE(x.Open());
  setenv("ORVEX_SCREEN", "sdl", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "1", 1);
  constexpr int FrameWidth = 640, FrameHeight = 480;
  ASSERT_TRUE(GrSetMode(GR_width_height_color_graphics, FrameWidth, FrameHeight, GrColor(16777216)));
  unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
  GrFilledBox(0, 0, FrameWidth - 1, FrameHeight - 1, Black);
  GrFilledBox(100, 50, 149, 99, Red);
  MouseEventEnable(1, 1);
  MouseInit();
  // The first frames, which replace the window, before the window is looked for.
  for (int i = 0; i < 3; ++i) MouseWaitEvent(20);
  const unsigned long window = ShownWindow(x);
  ASSERT_NE(window, 0u) << "no ORVEX window";
  EXPECT_TRUE(PumpUntil([&] { return x.Pixel(window, 120, 70) == Red; }));
  int left = 0, top = 0, windowWidth = 0, windowHeight = 0;
  x.Geometry(window, left, top, windowWidth, windowHeight);

  Xdotool("mousemove --sync " + std::to_string(left + 300) + " " + std::to_string(top + 200));
  EXPECT_TRUE(PumpUntil([&] {
    MouseEvent state{};
    MouseGetEvent(M_MOTION | M_POLL, &state);
    return state.x == 300 && state.y == 200;
  }));
  const MouseEvent press = LeftClick();
  EXPECT_EQ(press.x, 300);
  EXPECT_EQ(press.y, 200);
  GrSetMode(GR_80_25_text);
}

// Where the test reads the program's standard error.
void ReportOnStandardError(const char* message) {
  const std::string line = std::string("reported: ") + message + "\n";
  if (write(STDERR_FILENO, line.data(), line.size()) < 0) _exit(102);
}

std::string ReadAll(int descriptor) {
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(descriptor, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

// A program whose X server goes away ends with status 1, its report naming
// the display, rather than waiting for the server's answers for ever. The
// program is a child on a server of its own, which the test stops. A frame
// of the server's size is shown at scale 1 from memory shared with the
// server, a smaller one scaled through SDL's window surface.
void ExpectEndWhenTheServerGoesAway(int frameWidth, int frameHeight) {
  int displayPipe[2], readyPipe[2], errorPipe[2];
  ASSERT_EQ(pipe(displayPipe), 0);
  ASSERT_EQ(pipe(readyPipe), 0);
  ASSERT_EQ(pipe(errorPipe), 0);
  const pid_t server = fork();
  if (server == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);   // nothing is left behind when the test is stopped
    dup2(displayPipe[1], 3);
    execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten", "tcp", nullptr);
    _exit(127);
  }
  close(displayPipe[1]);
  char number[16] = "";
  ASSERT_GT(read(displayPipe[0], number, sizeof number - 1), 0) << "no X server of its own";
  const std::string display = ":" + std::to_string(std::atoi(number));
  const pid_t program = fork();
  if (program == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(errorPipe[1], STDERR_FILENO);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("ORVEX_SCREEN", "sdl", 1);
    platform::screen::SetLossReport(ReportOnStandardError);
    if (!GrSetMode(GR_width_height_color_graphics, frameWidth, frameHeight, GrColor(16777216))) _exit(100);
    if (write(readyPipe[1], "r", 1) != 1) _exit(101);
    for (int turn = 0;; ++turn) {
      GrFilledBox(0, 0, 9, 9, turn % 2 ? Red : Green);
      MouseWaitEvent(20);
    }
  }
  close(readyPipe[1]);
  close(errorPipe[1]);
  char ready = 0;
  ASSERT_EQ(read(readyPipe[0], &ready, 1), 1);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  int status = 0;
  ASSERT_EQ(waitpid(program, &status, 0), program);   // for ever without the fix: the test's time limit
  const std::string messages = ReadAll(errorPipe[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << messages;
  EXPECT_NE(messages.find("reported: display " + display + " lost: the connection to its X server broke"),
            std::string::npos)
      << messages;
}

TEST(SdlDisplayLoss, AProgramWhoseServerGoesAwayEnds) {
  for (const auto& [width, height] : {std::pair{Width, Height}, std::pair{640, 480}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    ExpectEndWhenTheServerGoesAway(width, height);
  }
}

// A recording of a session in the window, then its replay on the headless
// screen, whose capture shows what the window showed at the mark.
TEST(SdlRecording, RecordedSessionReplaysHeadlessWithItsCapture) {
  if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
  // The screen is chosen once per process, so the recording must be asked
  // for when the process starts (ctest does).
  const char* recording = std::getenv("ORVEX_RECORD");
  if (!recording) GTEST_SKIP() << "ORVEX_RECORD is not set: run this test through ctest";
  const std::filesystem::path session(recording);
  ASSERT_EQ(chdir(session.parent_path().c_str()), 0);
  std::filesystem::remove("session-1.png");
  setenv("ORVEX_SCREEN", "sdl", 1);
  XServer x;
  ASSERT_TRUE(x.Open());

  // The program: a box in a colour of its own for each key, until closed.
  auto program = [](const std::function<void()>& whileRunning) {
    ASSERT_TRUE(GrSetMode(GR_width_height_color_graphics, Width, Height, GrColor(16777216)));
    GrFilledBox(0, 0, Width - 1, Height - 1, Black);
    MouseEventEnable(1, 1);
    MouseInit();
    std::string keys;
    for (int turn = 0; turn < 500 && !GrCloseRequested(); ++turn) {
      if (turn == 5) whileRunning();
      MouseWaitEvent(20);
      MouseEvent e;
      MouseGetEvent(M_EVENT | M_POLL, &e);
      if (e.flags & M_KEYPRESS) GrFilledBox(10, 10, 59, 59, e.key == 'a' ? Red : Green);
    }
    EXPECT_TRUE(GrCloseRequested());
    GrSetMode(GR_80_25_text);
  };

  program([&] {
    int left, top, width, height;
    const unsigned long window = x.FindWindow();
    ASSERT_NE(window, 0u);
    x.Geometry(window, left, top, width, height);
    Xdotool("mousemove --sync " + std::to_string(left + 300) + " " + std::to_string(top + 300));
    Xdotool("key a");
    Xdotool("click 5 click --repeat 2 --delay 80 1");
    Xdotool("sleep 0.3 key F12 sleep 0.1 key b sleep 0.3");
    x.AskToClose(window);
  });
  std::ifstream file(session);
  std::stringstream contents;
  contents << file.rdbuf();
  const std::string text = contents.str();
  EXPECT_NE(text.find("\nkey a\n"), std::string::npos) << text;
  const size_t wheel = text.find("\nwheel -1\n");
  EXPECT_NE(wheel, std::string::npos) << text;
  const size_t second = text.find("press left", text.find("press left", wheel) + 1);
  EXPECT_NE(second, std::string::npos) << "both presses of the double click\n" << text;
  EXPECT_NE(text.find("\ncapture session-1.png\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("F12"), std::string::npos) << "the mark key does not reach the program\n" << text;
  EXPECT_NE(text.find("\nquit\n"), std::string::npos) << text;

  ASSERT_NE(platform::screen::UseHeadless(session), nullptr) << platform::screen::LastError();
  program([] {});
  const PngImage shot = ReadPng("session-1.png");
  ASSERT_EQ(shot.width, Width);
  EXPECT_EQ(shot.At(30, 30), Red) << "the frame as it was at the mark, after 'a' and before 'b'";
  EXPECT_EQ(shot.At(200, 150), Black);
}

}  // namespace
