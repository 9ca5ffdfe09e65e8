// The field editor on the capture console: editing keys, the bounds of the
// text, the scrolling view, Escape and the end of input, the insert toggle,
// and the validators.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "capture.h"
#include "setup/main.h"
#include "setup/saisie.h"

namespace con = platform::console;

namespace {

const std::string Home = ExtendedKey(0x47);
const std::string Left = ExtendedKey(0x4B);
const std::string Right = ExtendedKey(0x4D);
const std::string End = ExtendedKey(0x4F);
const std::string Ins = ExtendedKey(0x52);
const std::string Del = ExtendedKey(0x53);
const std::string F1 = ExtendedKey(0x3B);
const std::string Esc = "\x1b";
const std::string Bs = "\b";

constexpr int Row = 10;

struct Edit {
  std::string text;   // after editing
  int beeps;
};

// Edits initial in a field of at most length characters that starts at column
// of row 10, in a buffer of exactly the bytes the text may need.
Edit EditField(const std::string& initial, char length, int column, const std::string& keys,
               Validation valide = ValideAll) {
  con::UseCapture(keys);
  std::vector<char> buffer(std::max<size_t>(length, initial.size()) + 1, '\0');
  std::copy(initial.begin(), initial.end(), buffer.begin());
  con::GotoXY(column, Row);
  const int beepsBefore = BeepCount;
  Saisie(buffer.data(), length, valide);
  return {buffer.data(), BeepCount - beepsBefore};
}

TEST(Saisie, EditingKeys) {
  struct Case {
    const char* name;
    std::string initial, keys;
    Validation valide;
    std::string text;
    int beeps;
  };
  // The insert toggle starts off: overwrite mode, which appends at the end.
  const Case cases[] = {
      {"typing appends", "ab", "cd\r", ValideAll, "abcd", 0},
      {"overwrite at home", "abc", Home + "XY\r", ValideAll, "XYc", 0},
      {"Insert key: insert mode", "abc", Ins + Home + "XY\r", ValideAll, "XYabc", 0},
      {"left, left, backspace", "abcd", Left + Left + Bs + "\r", ValideAll, "acd", 0},
      {"delete under the cursor", "abcd", Home + Right + Del + "\r", ValideAll, "acd", 0},
      {"delete at the end beeps", "ab", Del + "\r", ValideAll, "ab", 1},
      {"backspace at the start beeps", "ab", Home + Bs + "\r", ValideAll, "ab", 1},
      {"no move past either end", "ab", Right + Home + Left + "X" + End + "Y\r", ValideAll, "XbY", 0},
      {"other extended keys ignored", "ab", F1 + "\r", ValideAll, "ab", 0},
      {"refused character beeps", "", "a\x01" "C:\r", ValideLecteur, "A:", 2},
      {"escape restores, editing goes on", "hello", "xyz" + Esc + "!\r", ValideAll, "hello!", 0},
      {"escape after deleting", "hello", Bs + Bs + Bs + Esc + "\r", ValideAll, "hello", 0},
      {"end of input restores", "hello", Home + "xyz", ValideAll, "hello", 0},
      {"end of input inside an extended key", "hello", "x" + std::string(1, '\0'), ValideAll,
       "hello", 0},
  };
  for (const Case& c : cases) {
    const Edit edit = EditField(c.initial, 20, 1, c.keys, c.valide);
    EXPECT_EQ(edit.text, c.text) << c.name;
    EXPECT_EQ(edit.beeps, c.beeps) << c.name;
  }
}

TEST(Saisie, TextBounds) {
  struct Case {
    const char* name;
    std::string initial;
    char length;
    std::string keys, text;
    int beeps;
  };
  const Case cases[] = {
      {"eleven typed, ten kept", "", 10, "abcdefghijk\r", "abcdefghij", 1},
      {"full in insert mode too", "abcdefghij", 10, Ins + Home + "x\r", "abcdefghij", 1},
      {"overwrite in a full text", "abcdefghij", 10, Home + "x\r", "xbcdefghij", 0},
      {"a longer text is cut", "abcdefgh", 4, "\r", "abcd", 0},
      {"escape restores the cut text", "abcdefgh", 4, Bs + Esc + "\r", "abcd", 0},
      {"empty field", "", 0, "ab\r", "", 2},
  };
  for (const Case& c : cases) {
    const Edit edit = EditField(c.initial, c.length, 1, c.keys);
    EXPECT_EQ(edit.text, c.text) << c.name;
    EXPECT_EQ(edit.beeps, c.beeps) << c.name;
  }
}

// LMax 10 in a visible width of 5 (the field starts at column 75): the view
// moves five characters at a time when the cursor passes one of its edges.
TEST(Saisie, ViewScrollsByFive) {
  struct Case {
    std::string initial, keys;
    int dep, pos;
    std::string shown;
  };
  const Case cases[] = {
      {"", "abcde\r", 0, 5, "abcde"},
      {"", "abcdef\r", 5, 6, "f    "},
      {"", "abcdefghijk\r", 5, 10, "fghij"},
      {"abcdefghij", "\r", 10, 10, "     "},   // entry goes to the end
      {"abcdefghij", Home + "\r", 0, 0, "abcde"},
      {"abcdefghij", Home + Right + Right + Right + Right + Right + "\r", 0, 5, "abcde"},
      {"abcdefghij", Home + Right + Right + Right + Right + Right + Right + "\r", 5, 6, "fghij"},
      {"abcdefghij", Left + Left + Left + Left + Left + "\r", 5, 5, "fghij"},
      {"abcdefghij", Left + Left + Left + Left + Left + Left + "\r", 0, 4, "abcde"},
      {"abcdefg", Bs + Bs + Bs + "\r", 2, 4, "cd   "},
  };
  for (const Case& c : cases) {
    const Edit edit = EditField(c.initial, 10, 75, c.keys);
    const std::string label = "\"" + c.initial + "\" then " + std::to_string(c.keys.size()) + " key bytes";
    EXPECT_EQ(L, 5) << label;
    EXPECT_EQ(Dep, c.dep) << label;
    EXPECT_EQ(Pos, c.pos) << label;
    EXPECT_EQ(TextAt(75, Row, 5), c.shown) << label;
    for (int column = 75; column < 80; ++column) EXPECT_EQ(CellAt(column, Row).attr, 112) << label;
    EXPECT_EQ(con::WhereX(), X + Pos - Dep) << label;
    EXPECT_EQ(con::TextAttribute(), 7) << label;
  }
}

// Fields narrower than the scroll step (near the right edge) keep the cursor
// inside the field, whatever the keys.
TEST(Saisie, NarrowFieldKeepsTheCursorInside) {
  const std::string walks[] = {"abcdefghij", "abcdefghij" + Left + Left + Left, "abcdefghij" + Home,
                               "abcdefghij" + Home + Right + Right + Right + End,
                               "abcdefghij" + Bs + Bs + Bs + Bs};
  for (int column : {76, 78, 79, 80}) {
    for (const std::string& keys : walks) {
      EditField("", 10, column, keys + "\r");
      EXPECT_EQ(L, 80 - column);
      EXPECT_LE(Dep, Pos) << "column " << column;
      EXPECT_LE(Pos - Dep, L) << "column " << column;
      EXPECT_EQ(con::WhereX(), X + Pos - Dep) << "column " << column;
    }
  }
}

// The console keeps the insert toggle: an Insert key in one field still
// holds in the next.
TEST(Saisie, InsertToggleOutlivesTheField) {
  con::UseCapture(Ins + "\r" + Home + "X\r");
  char first[11] = "abc";
  char second[11] = "abc";
  Saisie(first, 10, ValideAll);
  EXPECT_EQ(Insertion, 1);
  Saisie(second, 10, ValideAll);
  EXPECT_EQ(Insertion, 1);
  EXPECT_STREQ(second, "Xabc");
}

TEST(Validators, AcceptAndConvert) {
  struct Case {
    const char* name;
    Validation valide;
    int in;
    BOOLEAN accepted;
    int out;
  };
  const Case cases[] = {
      {"All", ValideAll, 31, FALSE, 31},       {"All", ValideAll, ' ', TRUE, ' '},
      {"All", ValideAll, 'a', TRUE, 'a'},      {"All", ValideAll, 0xE1, TRUE, 0xE1},
      {"Path", ValidePath, 'a', TRUE, 'A'},    {"Path", ValidePath, 'z', TRUE, 'Z'},
      {"Path", ValidePath, '/', TRUE, '/'},    {"Path", ValidePath, 31, FALSE, 31},
      {"Lecteur", ValideLecteur, 'a', TRUE, 'A'}, {"Lecteur", ValideLecteur, 'B', TRUE, 'B'},
      {"Lecteur", ValideLecteur, ':', TRUE, ':'}, {"Lecteur", ValideLecteur, 'C', FALSE, 'C'},
      {"Lecteur", ValideLecteur, 'c', FALSE, 'C'}, {"Lecteur", ValideLecteur, '1', FALSE, '1'},
  };
  for (const Case& c : cases) {
    int ch = c.in;
    EXPECT_EQ(c.valide(ch), c.accepted) << c.name << " " << c.in;
    EXPECT_EQ(ch, c.out) << c.name << " " << c.in;
  }
}

}  // namespace
