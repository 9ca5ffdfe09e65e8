// Text at the system's edges: UTF-8 to code page 437 and back, and the
// clipboard of the headless screen filled by a script and read back.
#include <gtest/gtest.h>

#include <string>

#include "common/clipboard.h"
#include "common/cp437.h"
#include "platform/clock/clock.h"
#include "platform/gr/gr.h"
#include "platform/screen/headless.h"
#include "platform/screen/screen.h"

namespace {

// Checks the code page 437 conversions in both directions on local buffers, then the clipboard
// calls that hand their results to the program in that code page. The clipboard tests share a
// fixture that sets the test clock, the headless screen, a 256-colour mode and the mouse, in that
// order. A script loaded with Play does nothing by itself: its lines take effect while the program
// waits in MouseWaitEvent, so each wait must come before the read that expects its result.
TEST(Cp437, Utf8BecomesCodePage437WithQuestionMarksForTheRest) {
  struct Case {
    const char* utf8;
    const char* cp437;
  };
  // Literals are split after a hex escape when a hex digit follows: "\xE1e" would be read as one
  // escape. A broken sequence costs one question mark, and the byte that broke it is kept, so C3
  // followed by "(" gives "?(".
  const Case cases[] = {
      {"plain ASCII ~", "plain ASCII ~"},
      {"Gr\xC3\xBC\xC3\x9F" "e", "Gr\x81\xE1" "e"},                  // Grüße
      {"\xC3\xA9t\xC3\xA9 \xC3\xA0 \xC3\x87" "a", "\x82t\x82 \x85 \x80" "a"},   // été à Ça
      {"\xE2\x82\xAC 5", "? 5"},                                     // € is not in the code page
      {"\xF0\x9F\x98\x80!", "?!"},                                   // an emoji
      {"a\tb\nc\rd", "a\tb\nc\rd"},                                  // line ends stay
      {"\xE2\x98\xBA\xE2\x8C\x82", "\x01\x7F"},                      // ☺ ⌂: glyphs of control bytes
      {"\x01" "x", "?x"},                                            // a control character
      {"\xC3(\x80z\xE2\x82", "?(?z?"},                               // malformed sequences
      {"\xE2\x95\x94\xE2\x95\x90\xC2\xA0", "\xC9\xCD\xFF"},          // ╔═ and no-break space
  };
  for (const Case& c : cases) {
    char out[64];
    const int length = Utf8ToCp437(c.utf8, out, sizeof out);
    EXPECT_EQ(std::string(out), c.cp437) << c.utf8;
    EXPECT_EQ(length, static_cast<int>(std::string(c.cp437).size())) << c.utf8;
  }
}

TEST(Cp437, EveryByteGoesToUtf8AndBack) {
  std::string all;
  // Starts at 1 because a zero byte would end the C string, hence the 255 expected below.
  for (int byte = 1; byte < 256; ++byte) all += static_cast<char>(byte);
  char utf8[1024], back[512];
  const int length = Cp437ToUtf8(all.c_str(), utf8, sizeof utf8);
  EXPECT_EQ(length, static_cast<int>(std::string(utf8).size()));
  EXPECT_EQ(Utf8ToCp437(utf8, back, sizeof back), 255);
  EXPECT_EQ(std::string(back), all);
  Cp437ToUtf8("\x81\xE1\x01\n", utf8, sizeof utf8);
  EXPECT_EQ(std::string(utf8), "\xC3\xBC\xC3\x9F\xE2\x98\xBA\n");
}

TEST(Cp437, OutputIsCutAtItsSizeAndAlwaysTerminated) {
  // Filled with x so that a missing terminator would show up in the comparison.
  char out[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(Utf8ToCp437("abcdef", out, sizeof out), 3);
  EXPECT_STREQ(out, "abc");
  // No UTF-8 character is cut: the second ü (2 bytes) does not fit in 4 - 1 - 2.
  EXPECT_EQ(Cp437ToUtf8("\x81\x81", out, sizeof out), 2);
  EXPECT_STREQ(out, "\xC3\xBC");
  // A size of 1 has room for the terminator alone; a size of 0 allows not even that, and both
  // return 0.
  EXPECT_EQ(Cp437ToUtf8("abc", out, 1), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(Utf8ToCp437("abc", out, 0), 0);
  EXPECT_EQ(Utf8ToCp437(nullptr, out, sizeof out), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(Cp437ToUtf8("abc", nullptr, 10), 0);
}

class HeadlessClipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::clock::UseTestClock(0);
    platform::screen::UseHeadless();
    ASSERT_TRUE(GrSetMode(GR_width_height_color_graphics, 320, 200, GrColor(256)));
    MouseInit();
  }
  // Later tests in the same process would otherwise run on a clock that stands still.
  void TearDown() override {
    GrSetMode(GR_80_25_text);
    platform::clock::UseRealClock();
  }
};

TEST_F(HeadlessClipboard, AScriptFillsItAtItsTimeAndTheProgramReadsCodePage437) {
  std::string error;
  ASSERT_TRUE(platform::screen::Headless()->Play("clipboard Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC\nwait 100\nkey a\nclipboard\n", error))
      << error;
  char text[32] = "unchanged";
  // Nothing has waited yet, so the script's first line is still pending; the old buffer contents
  // must be replaced by an empty string.
  EXPECT_EQ(GetClipboardText(text, sizeof text), 0);
  EXPECT_STREQ(text, "");
  MouseWaitEvent(10);   // the program waits for input: the line takes effect
  EXPECT_EQ(GetClipboardText(text, sizeof text), 7);
  EXPECT_STREQ(text, "Gr\x81\xE1" "e ?");
  // Longer than the script's wait of 100, so the key has arrived when the poll below asks for it.
  MouseWaitEvent(1000);
  MouseEvent e;
  MouseGetEvent(M_KEYPRESS | M_POLL, &e);
  EXPECT_EQ(e.key, 'a');
  EXPECT_EQ(GetClipboardText(text, sizeof text), 7) << "the line after the key waits for it to be handled";
  MouseWaitEvent(10);
  EXPECT_EQ(GetClipboardText(text, sizeof text), 0) << "an empty clipboard line empties it";
}

TEST_F(HeadlessClipboard, TextSetByTheProgramIsHeldAsUtf8) {
  EXPECT_NE(SetClipboardText("\x82t\x82"), 0);
  std::string utf8;
  ASSERT_TRUE(platform::screen::Headless()->GetClipboard(utf8));
  EXPECT_EQ(utf8, "\xC3\xA9t\xC3\xA9");
  // Room for two characters and the terminator: the result counts the bytes copied, not the three
  // held.
  char text[3];
  EXPECT_EQ(GetClipboardText(text, sizeof text), 2);
  EXPECT_STREQ(text, "\x82t");
  EXPECT_EQ(SetClipboardText(nullptr), 0);
}

}  // namespace
