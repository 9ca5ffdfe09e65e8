// The setup program's screens on the capture console: the frame, the
// introduction, the three questions, the answer field, the whole run against a
// real ORVEX.CFG, and the closing message.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "capture.h"
#include "mecanism/setup.h"
#include "platform/clock/clock.h"
#include "setup/main.h"

namespace con = platform::console;
namespace fs = std::filesystem;

namespace {

constexpr int WindowTop = 8;   // screen row of the output window's first row
constexpr uint8_t Work = 27;
constexpr uint8_t Answer = 59;

struct Text {
  int column, row;   // in the output window
  std::string text;
};

void ExpectWindowTexts(const std::vector<Text>& texts) {
  for (const Text& t : texts) {
    // Both counts start at 1: window row 1 is screen row 8, and row 11 is screen row 18. Columns
    // need no shift.
    const int row = WindowTop + t.row - 1;
    EXPECT_EQ(TextAt(t.column, row, t.text.size()), t.text) << "at " << t.column << "," << t.row;
    // Only the colours of the text's first cell are compared.
    EXPECT_EQ(CellAt(t.column, row).attr, Work) << "at " << t.column << "," << t.row;
  }
}

// The record is global and keeps what an earlier test stored, so tests that show or compare it set
// it first.
void SetSettings(int16_t x, int16_t y, int16_t colors) {
  ::SetUp.ScreenX = x;
  ::SetUp.ScreenY = y;
  ::SetUp.ScreenColors = colors;
}

TEST(SetupFrame, BannerRulesVersionAndWorkArea) {
  con::UseCapture();
  Screen();
  // The banner is 29 columns wide in the middle of 80: 25 blank columns, then 26 to 54, then 26
  // blank ones.
  for (int row = 1; row <= 5; ++row) {
    EXPECT_EQ(TextAt(1, row, 25), std::string(25, ' ')) << "row " << row;
    EXPECT_EQ(TextAt(55, row, 26), std::string(26, ' ')) << "row " << row;
    EXPECT_NE(TextAt(26, row, 29), std::string(29, ' ')) << "row " << row;
  }
  EXPECT_EQ(TextAt(26, 1, 29), std::string(29, '\xCD'));
  EXPECT_EQ(TextAt(26, 5, 29), std::string(29, '\xCD'));
  EXPECT_NE(con::RowText(2).find("O \xF9 R \xF9 V \xF9 E \xF9 X"), std::string::npos);

  // The rule fills the whole row: 6 + 15 + 59 = 80 characters.
  EXPECT_EQ(con::RowText(7), std::string(6, '\xC4') + " SETUP Program " + std::string(59, '\xC4'));
  EXPECT_EQ(con::RowText(24), std::string(80, '\xC4'));
  EXPECT_EQ(TextAt(1, 25, 6), "V2.00\xE1");
  EXPECT_NE(CellAt(44, 25).ch, ' ');
  EXPECT_EQ(CellAt(80, 25).ch, ' ') << "the credit must not reach the last cell";
  EXPECT_EQ(CellAt(1, 25).attr, 7);
  EXPECT_EQ(CellAt(26, 1).attr, 7);
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(CellAt(column, 7).attr, Work);
    EXPECT_EQ(CellAt(column, 24).attr, Work);
  }
  for (int row = 8; row <= 23; ++row) {
    EXPECT_EQ(con::RowText(row), std::string(80, ' ')) << "row " << row;
    EXPECT_EQ(CellAt(1, row).attr, Work);
    EXPECT_EQ(CellAt(80, row).attr, Work);
  }

  con::GotoXY(1, 1);
  con::Write("*");
  EXPECT_EQ(CellAt(1, WindowTop).ch, '*') << "positions are relative to the window of rows 8 to 23";
}

TEST(SetupIntroduction, TextsThenOneWholeKey) {
  // Alt+B (0 then scan code 0x30, the digit 0) at the introduction must not
  // answer Abort to the first question.
  con::UseCapture(ExtendedKey(0x30) + "1");
  platform::clock::UseTestClock();
  SetSettings(800, 600, 256);
  Screen();
  Present();
  ExpectWindowTexts({
      {1, 1, "  This program is used in order to setup ORVEX's configuration."},
      {1, 2, "  You will be able to specify those parameters : "},
      {1, 3, "      \xF9 Screen resolution"},
      {1, 4, "      . Screen colors"},
      {1, 7, "  Press any key to continue..."},
  });
  // The "1" still waiting must be the key that this question reads. FALSE means not aborted, and
  // ScreenX moves from the preset 800 to 640.
  EXPECT_EQ(AskGraphReso(), FALSE);
  // A test body is a member of a class derived from testing::Test, whose SetUp method would hide
  // the record without the leading colons.
  EXPECT_EQ(::SetUp.ScreenX, 640);
}

// One question screen: ask draws it, reads the answer and returns TRUE for an abort; texts holds
// what must stand in the output window afterwards.
struct Question {
  // Becomes part of the test's name, so it must be unique and keep to letters and digits.
  const char* name;
  BOOLEAN (*ask)();
  std::vector<Text> texts;
};

// GoogleTest finds this by argument type and prints the name in its messages; otherwise it would
// dump the bytes of the struct.
void PrintTo(const Question& question, std::ostream* out) { *out << question.name; }

class SetupQuestion : public testing::TestWithParam<Question> {};

// Each question drawn over the frame, answered 1: the texts at their places
// in the work area's colours, the answer in the answer field's colours at the
// cursor that "Your choice : " left, and light grey afterwards.
TEST_P(SetupQuestion, LayoutAndAnswerField) {
  con::UseCapture("1");
  platform::clock::UseTestClock();
  SetSettings(800, 600, 256);
  Screen();
  EXPECT_EQ(GetParam().ask(), FALSE);
  ExpectWindowTexts(GetParam().texts);
  const int answerRow = WindowTop + 10;
  // The prompt is 14 characters long and starts at column 5, so it ends at column 18 and the
  // answer stands at 19.
  EXPECT_EQ(TextAt(5, answerRow, 15), "Your choice : 1");
  EXPECT_EQ(CellAt(19, answerRow).attr, Answer);
  // The answer field is one cell wide; the next cell has kept the work area's colours.
  EXPECT_EQ(CellAt(20, answerRow).attr, Work);
  EXPECT_EQ(con::TextAttribute(), 7);
}

// The expected texts quote the 800x600 and 256 that the test above presets, so the two must change
// together. Answering 1 to the first question stores 640x480, yet the screen already drawn still
// shows the old size.
INSTANTIATE_TEST_SUITE_P(
    Screens, SetupQuestion,
    testing::Values(
        Question{"Resolution", AskGraphReso,
                 {{2, 2, "The actual graphical resolution is : 800x600"},
                  {2, 3, "Choose the new graphical resolution..."},
                  {5, 5, "0. Abort   "},
                  {5, 7, "1. 640x480  (with all drivers)"},
                  {5, 8, "2. 800x600  (with SVGA driver)"},
                  {5, 9, "3. 1024x768 (with SVGA driver and a big screen (>14'))"}}},
        Question{"Colors", AskGraphColors,
                 {{2, 2, "The actual graphical colors is : 256 colors"},
                  {2, 3, "Choose the new graphical colors..."},
                  {5, 5, "0. Abort   "},
                  {5, 7, "1. 16       (with all drivers)"},
                  {5, 8, "2. 256      (with SVGA driver)"},
                  {5, 9, "3. 32000    (with SVGA driver)"}}},
        Question{"Confirmation", Confirme,
                 {{2, 2, "You choose the following parameters..."},
                  {5, 4, "Graphical resolution       : 800x600"},
                  {5, 5, "Graphical colors           : 256"},
                  {2, 6, "Please confirm before saving..."},
                  {5, 8, "0. Abort"},
                  {5, 9, "1. Exit and save new parameters"}}}),
    [](const testing::TestParamInfo<Question>& info) { return std::string(info.param.name); });

// GoogleTest lists the parameterised tests under Screens/SetupQuestion, so this plain test can use
// the bare suite name without mixing two fixtures in one suite.
TEST(SetupQuestion, AnswersSetTheRecordOrAbort) {
  struct Case {
    BOOLEAN (*ask)();
    const char* key;
    BOOLEAN aborted;
    int16_t x, y, colors;
  };
  // Each case starts from 800x600 in 256 colours. An abort must leave all three values alone, a
  // resolution answer changes only x and y, a colour answer only colors, and Confirme none of
  // them.
  const Case cases[] = {
      {AskGraphReso, "0", TRUE, 800, 600, 256},    {AskGraphReso, "1", FALSE, 640, 480, 256},
      {AskGraphReso, "2", FALSE, 800, 600, 256},   {AskGraphReso, "3", FALSE, 1024, 768, 256},
      {AskGraphColors, "0", TRUE, 800, 600, 256},  {AskGraphColors, "1", FALSE, 800, 600, 16},
      {AskGraphColors, "3", FALSE, 800, 600, 32000}, {Confirme, "0", TRUE, 800, 600, 256},
      {Confirme, "1", FALSE, 800, 600, 256},       {Confirme, "2", TRUE, 800, 600, 256},
  };
  for (const Case& c : cases) {
    // Confirme's Max is 1: its "2" is refused, and the input then ends (Abort).
    con::UseCapture(c.key);
    platform::clock::UseTestClock();
    SetSettings(800, 600, 256);
    Screen();
    EXPECT_EQ(c.ask(), c.aborted) << "key " << c.key;
    EXPECT_EQ(::SetUp.ScreenX, c.x) << "key " << c.key;
    EXPECT_EQ(::SetUp.ScreenY, c.y) << "key " << c.key;
    EXPECT_EQ(::SetUp.ScreenColors, c.colors) << "key " << c.key;
  }
}

// What the answer field shows while AskDigit pauses after a refused key.
std::string shownDuringPauses;
// Adds one character per pause, so the string lists in order what the field showed. The cell is
// where the prompt written at window position (5, 11) ends.
void RecordAnswerField(long) { shownDuringPauses += static_cast<char>(CellAt(19, WindowTop + 10).ch); }

TEST(SetupAnswerField, RefusedKeysAreShownThenThePlaceholderComesBack) {
  // Four refusals come before the accepted 2: a digit above the maximum of 3, a letter, Escape,
  // and an extended key whose scan code 0x30 equals the character '0'.
  con::UseCapture(std::string("9x\x1b") + ExtendedKey(0x30) + "2");
  platform::clock::UseTestClock();
  shownDuringPauses.clear();
  platform::clock::SetWaitHook(RecordAnswerField);
  Screen();
  // AskDigit draws its field at the cursor, so the prompt must be written first, at the place the
  // hook reads.
  con::GotoXY(5, 11);
  con::Write("Your choice : ");
  const char digit = AskDigit(3);
  // The hook is global; left in place, it would go on recording during later tests.
  platform::clock::SetWaitHook(nullptr);
  // The result is the number 2, not the character '2'.
  EXPECT_EQ(digit, 2);
  // The extended key shows nothing: the placeholder written before it stays.
  EXPECT_EQ(shownDuringPauses, "9x\x1b_");
  EXPECT_EQ(TextAt(19, WindowTop + 10, 2), "2 ");
  EXPECT_EQ(CellAt(19, WindowTop + 10).attr, Answer);
}

TEST(SetupAnswerField, EndOfInputAnswersAbort) {
  con::UseCapture("7");
  platform::clock::UseTestClock();
  Screen();
  // The 7 is above the maximum and refused, then the input runs out. A typed 0 gives the same
  // result, so KeyInputEnded tells the two apart.
  EXPECT_EQ(AskDigit(3), 0);
  EXPECT_TRUE(con::KeyInputEnded());
}

// A 396-byte ORVEX.CFG whose every byte says where it came from: a font name
// of ours, 800x600 in 256 colours, DOS 5.0 and a patterned drive table.
std::vector<unsigned char> CustomRecord() {
  std::vector<unsigned char> bytes(SetUpFileSize);
  // The step of 7 is odd, so the pattern takes all 256 values before it repeats, and a shifted or
  // overwritten byte shows up. Byte 32 is 225; byte 37 would be 260 and is cut to 4.
  for (int i = 0; i < SetUpFileSize; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
  // Numbers are stored low byte first: bytes 22 to 27 hold 0x0320 = 800, 0x0258 = 600 and 0x0100 =
  // 256.
  const unsigned char head[32] = {'S', 'Y', 'S', 'F', 'O', 'N', 'T', 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  0,   0,   0,   0,   0,   0,   0x20, 0x03, 0x58, 0x02, 0x00, 0x01,
                                  5,   0,   0,   0};
  std::copy(std::begin(head), std::end(head), bytes.begin());
  return bytes;
}

// Gives each test a new directory that holds its own ORVEX.CFG. A test that wants an existing file
// calls WriteConfig first, then Run, then compares what ReadConfig returns.
class SetupRun : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array. If it fails,
    // the assertion also keeps the test body from running.
    char name[] = "/tmp/orvex-setup-test-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    // The last argument replaces the value left by the test before, whose directory is gone.
    setenv("ORVEXPATH", dir_.c_str(), 1);
    setenv("ORVEXDEBUG", (dir_ / "DEBUG.TXT").c_str(), 1);
    platform::clock::UseTestClock();
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path ConfigFile() const { return dir_ / "ORVEX.CFG"; }
  void WriteConfig(const std::vector<unsigned char>& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before Run starts.
    std::ofstream(ConfigFile(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A file that cannot be opened reads as an empty vector.
  std::vector<unsigned char> ReadConfig() const {
    std::ifstream in(ConfigFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The first key leaves the introduction and the following ones answer the resolution, the
  // colours and the confirmation. The result is 0 after a save and 1 after an abort.
  int Run(const std::string& keys) {
    con::UseCapture(keys);
    return RunSetup((dir_ / "orvex-setup").c_str());
  }

  fs::path dir_;
};

TEST_F(SetupRun, Answers331StoreTrueColour1024x768AndKeepTheRest) {
  WriteConfig(CustomRecord());
  EXPECT_EQ(Run("x331"), 0);
  std::vector<unsigned char> expected = CustomRecord();
  const unsigned char chosen[6] = {0x00, 0x04, 0x00, 0x03, 0x00, 0x7D};   // 1024, 768, 32000
  // Only bytes 22 to 27 may differ from the file written before; the comparison below covers the
  // other 390 as well.
  std::copy(std::begin(chosen), std::end(chosen), expected.begin() + 22);
  EXPECT_EQ(ReadConfig(), expected);
  // The confirmation showed the choices of the two questions before it.
  ExpectWindowTexts({{5, 4, "Graphical resolution       : 1024x768 "},
                     {5, 5, "Graphical colors           : 32000 "}});
}

// Abort at each question, or input ending anywhere before the last answer:
// the program ends as aborted and ORVEX.CFG stays as start-up left it.
TEST_F(SetupRun, AbortOrEndOfInputWritesNothing) {
  // A 0 aborts at the first, second or third question. The other inputs run out at the
  // introduction or at a question; in "x99" both nines are refused at the first one.
  for (const char* keys : {"x0", "x10", "x110", "", "x", "x3", "x33", "x99"}) {
    WriteConfig(CustomRecord());
    EXPECT_EQ(Run(keys), 1) << "keys \"" << keys << "\"";
    EXPECT_EQ(ReadConfig(), CustomRecord()) << "keys \"" << keys << "\"";
  }
}

TEST_F(SetupRun, MissingFileIsCreatedWithDefaultsEvenWhenAborted) {
  EXPECT_EQ(Run("x0"), 1);
  const std::vector<unsigned char> bytes = ReadConfig();
  ASSERT_EQ(bytes.size(), static_cast<size_t>(SetUpFileSize));
  // Building the string stops at the first zero byte, so this also checks that the name is
  // terminated.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "HELV14");
  const std::vector<unsigned char> size(bytes.begin() + 22, bytes.begin() + 28);
  // Low byte first again: 0x0280 = 640, 0x01E0 = 480 and 0x0010 = 16.
  EXPECT_EQ(size, (std::vector<unsigned char>{0x80, 0x02, 0xE0, 0x01, 0x10, 0x00}));
  // The first question showed them as the actual settings.
  EXPECT_NE(con::RowText(WindowTop + 1).find("is : 640x480"), std::string::npos);
}

TEST_F(SetupRun, AFailedSaveIsAFatalErrorNotANormalEnd) {
  fs::create_directory(ConfigFile());   // no file can replace a directory
  // The run happens in a child process that has to exit by itself with code 1. If Run merely
  // returned, even with 1, the check would fail, which separates a fatal error from an abort.
  EXPECT_EXIT(Run("x331"), testing::ExitedWithCode(1), "");
}

// Runs as the child process exits and copies its capture to stderr, the stream that EXPECT_EXIT
// matches. The parent has no other view of the child's screen.
void DumpCapture() {
  fprintf(stderr, "[%s|%s]", con::CapturedStdOut().c_str(), con::RowText(1).c_str());
}

TEST(SetupQuit, ClearsTheWholeScreenPrintsTheMessageAndExitsZero) {
  const struct {
    int aborted;
    const char* message;
  } cases[] = {{1, "ORVEX SETUP Program Aborted."}, {0, "ORVEX SETUP Termined normally."}};
  for (const auto& c : cases) {
    // Row 1 must hold the message and nothing but blanks after it: 28 characters and 52 spaces for
    // the aborted case. Leftovers of the frame drawn by Screen would break the match.
    const std::string row1 = c.message + std::string(80 - std::string(c.message).size(), ' ');
    // DumpCapture is registered before Quit because Quit does not return. The brackets and the bar
    // it prints are escaped in the pattern, where they would otherwise be operators.
    EXPECT_EXIT(
        {
          con::UseCapture();
          Screen();
          std::atexit(DumpCapture);
          Quit(c.aborted);
        },
        testing::ExitedWithCode(0), "\\[" + std::string(c.message) + "\n\n\\|" + row1 + "\\]")
        << c.message;
  }
}

}  // namespace
