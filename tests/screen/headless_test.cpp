// The headless screen under the graphics layer: scripted input reaches the
// program in order and on time, captures are taken once the program is idle
// and hold the shown frame with its cursor, a replay ends with Quit.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/clock/clock.h"
#include "platform/gr/gr.h"
#include "platform/screen/headless.h"
#include "platform/screen/screen.h"
#include "png_reader.h"
#include "scratch.h"

namespace {

namespace screen = platform::screen;

constexpr int Width = 64, Height = 48;
constexpr uint32_t Red = 0xFF0000, Green = 0x00FF00, Grey = 0x808080;

class HeadlessReplay : public ::testing::Test {
 protected:
  void SetUp() override { platform::clock::UseTestClock(0); }
  void TearDown() override {
    GrSetMode(GR_80_25_text);
    platform::clock::UseRealClock();
  }

  std::string WriteScript(const std::string& text) {
    const std::string path = dir.File("session.txt");
    std::ofstream(path) << text;
    return path;
  }

  void StartGraphics() {
    ASSERT_TRUE(GrSetMode(GR_width_height_color_graphics, Width, Height, GrColor(16777216)));
    GrFilledBox(0, 0, Width - 1, Height - 1, Grey);
    MouseEventEnable(1, 1);
    MouseInit();
  }

  // A small program: paints a box in a colour of its own for each key, until
  // the screen is closed. Returns the keys it saw, each followed by what
  // noteAtKey (when given) says at that moment.
  std::string RunProgram(const std::function<std::string()>& noteAtKey = {}) {
    std::string keys;
    for (int turn = 0; turn < 100 && !GrCloseRequested(); ++turn) {
      MouseWaitEvent(1000);
      MouseEvent event;
      MouseGetEvent(M_EVENT | M_POLL, &event);
      if (!(event.flags & M_KEYPRESS)) continue;
      keys += static_cast<char>(event.key);
      if (noteAtKey) keys += noteAtKey();
      GrFilledBox(40, 30, 59, 43, event.key == 'a' ? Red : Green);
    }
    return keys;
  }

  testing_support::ScratchDirectory dir;
};

TEST_F(HeadlessReplay, CaptureHoldsTheFrameAfterTheInputBeforeIt) {
  const std::string shot = dir.File("shot.png");
  ASSERT_NE(screen::UseHeadless(WriteScript("move 20 15\nkey a\ncapture " + shot + "\nkey b\n")), nullptr);
  StartGraphics();
  MouseDisplayCursor();

  EXPECT_EQ(RunProgram(), "ab");
  EXPECT_TRUE(GrCloseRequested()) << "the end of the script closes the screen";

  const PngImage image = ReadPng(shot);
  ASSERT_EQ(image.width, Width);
  ASSERT_EQ(image.height, Height);
  EXPECT_EQ(image.At(50, 35), Red) << "the answer to 'a' is in the capture, not the one to 'b'";
  EXPECT_EQ(image.At(5, 5), Grey);
  int cursorPixels = 0;
  for (int y = 14; y < 14 + 16; ++y)
    for (int x = 19; x < 19 + 12; ++x) cursorPixels += image.At(x, y) != Grey;
  EXPECT_GT(cursorPixels, 20) << "the cursor at (20, 15) is composited into the capture";
  EXPECT_EQ(GrPixel(21, 17), Grey) << "but never drawn into the frame";
}

// A script's clipboard line takes effect in its place: the keys before it
// are handled with the clipboard as it was.
TEST_F(HeadlessReplay, AClipboardLineTakesEffectAfterTheInputBeforeIt) {
  ASSERT_NE(screen::UseHeadless(WriteScript("key a\nclipboard one\nkey b\n")), nullptr);
  StartGraphics();
  const std::string seen = RunProgram([] {
    char text[16] = "";
    GrGetClipboardText(text, sizeof text);
    return "[" + std::string(text) + "]";
  });
  EXPECT_EQ(seen, "a[]b[one]");
}

TEST_F(HeadlessReplay, WaitsPassOnTheTestClock) {
  ASSERT_NE(screen::UseHeadless(), nullptr);
  StartGraphics();
  std::string error;
  ASSERT_TRUE(screen::Headless()->Play("wait 500\nkey a\nwait 20\nkey b", error)) << error;

  EXPECT_TRUE(MouseWaitEvent(10000));
  EXPECT_EQ(platform::clock::Milliseconds(), 500) << "the wait ends when the key is due, not at its deadline";
  MouseEvent event;
  MouseGetEvent(M_KEYPRESS | M_POLL, &event);
  EXPECT_EQ(event.key, 'a');

  EXPECT_FALSE(MouseWaitEvent(5)) << "nothing is due within 5 ms";
  EXPECT_EQ(platform::clock::Milliseconds(), 505);
  EXPECT_TRUE(MouseWaitEvent(10000));
  EXPECT_EQ(platform::clock::Milliseconds(), 520);
}

TEST_F(HeadlessReplay, ButtonsComeWhereThePointerIs) {
  ASSERT_NE(screen::UseHeadless(), nullptr);
  StartGraphics();
  std::string error;
  ASSERT_TRUE(screen::Headless()->Play("move 3 4\nwait 10\nclick left", error)) << error;
  MouseEvent event;
  MouseGetEvent(M_MOTION | M_POLL, &event);
  EXPECT_EQ(event.x, 3);
  MouseWarp(30, 20);   // the program moves the pointer before the click
  EXPECT_TRUE(MouseWaitEvent(100));
  MouseGetEvent(M_LEFT_DOWN | M_POLL, &event);
  EXPECT_EQ(event.flags & M_LEFT_DOWN, M_LEFT_DOWN);
  EXPECT_EQ(event.x, 30);
  EXPECT_EQ(event.y, 20);
}

TEST_F(HeadlessReplay, BadScriptFileLeavesNoScreen) {
  const std::string path = WriteScript("move 1 2\nkey Nope\n");
  EXPECT_EQ(screen::UseHeadless(path), nullptr);
  EXPECT_EQ(screen::LastError(), path + ":2: unknown key \"Nope\"");
  EXPECT_EQ(screen::UseHeadless(dir.File("missing.txt")), nullptr);
  EXPECT_EQ(screen::LastError(), dir.File("missing.txt") + ": No such file or directory");
}

TEST_F(HeadlessReplay, CaptureIntoAMissingDirectoryFailsCleanly) {
  ASSERT_NE(screen::UseHeadless(), nullptr);
  StartGraphics();
  std::string error;
  EXPECT_FALSE(screen::Headless()->Capture(dir.File("no/such/dir/shot.png"), error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
