// Input lines in a dialog on the headless screen: editing keys, selection,
// the clipboard, the validator, the mouse, sideways scrolling, the label's
// hot key, the data record, the stream form and damaged records, and the
// look in the three colour modes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gadget_fixture.h"
#include "gadgets/button.h"
#include "gadgets/dialog.h"
#include "gadgets/inputline.h"
#include "gadgets/stattext.h"
#include "graphics/fontsys.h"

namespace {

// A dialog at (100, 80) holding one input line at (20, 40), 200 wide, for
// 40 characters; the line has the focus.
class InputLines : public GadgetFixture {
 protected:
  // GadgetFixture gets the number of colours. Tests of this class run with the default of 32000;
  // InputLineModes passes its parameter instead.
  explicit InputLines(int colors = 32000) : GadgetFixture(colors) {}
  void SetUp() override {
    GadgetFixture::SetUp();
    Dialog = new TDialog(100, 80, 400, 200, "Input");
    Line = new TInputLine(20, 40, 200, 40);
    Dialog->Insert(Line);
    Desktop->Insert(Dialog);
    Paint();
  }
  std::string Text() const { return Line->Data; }
  // Anchor and CurPos are the two ends of the selection and may stand in either order, so the
  // smaller is the start and their distance the length. After "abcdef" and two Shift+Left, Anchor
  // is 6 and CurPos 4, which gives "ef"; equal ends give an empty string.
  std::string Selected() const {
    const int from = std::min(Line->Anchor, Line->CurPos);
    return std::string(Line->Data + from, std::max(Line->Anchor, Line->CurPos) - from);
  }
  // Screen x of the boundary before character pos (the line not scrolled).
  int XBefore(int pos) const {
    // The text begins 4 pixels inside the field, and the first pos characters are measured as one
    // string. That many bytes are copied without a look for the terminator, so pos must not exceed
    // the length of the text.
    const TRect r = OnScreen(Line);
    return r._P1._X + 4 + FontSystem->WidthStr(std::string(Line->Data, pos).c_str());
  }
  int MidY() const { return OnScreen(Line)._P1._Y + InputLineHeight / 2; }

  TDialog* Dialog = nullptr;
  TInputLine* Line = nullptr;
};

TEST_F(InputLines, KeysEditTheTextAtTheCaret) {
  struct {
    const char* what;
    const char* script;
    const char* text;
    // Counted in bytes of Data, so a letter that takes two bytes of UTF-8 in the script counts
    // once: the last case ends at 4, not 6.
    int caret;
    const char* selected;
  } const cases[] = {
      {"typing", "type hello world", "hello world", 11, ""},
      {"left and insert", "type helo\nkey Left\ntype l", "hello", 4, ""},
      {"home and end", "type bc\nkey Home\ntype a\nkey End\ntype d", "abcd", 4, ""},
      {"backspace and del", "type abcd\nkey Left\nkey Left\nkey Backspace\nkey Del", "ad", 1, ""},
      {"backspace at the start, del at the end", "type ab\nkey Del\nkey Home\nkey Backspace", "ab",
       0, ""},
      {"words", "type one two  three\nkey Ctrl+Left\nkey Ctrl+Left\ntype X", "one Xtwo  three", 5,
       ""},
      {"word right", "type one two three\nkey Home\nkey Ctrl+Right\ntype X", "one Xtwo three", 5,
       ""},
      {"ctrl+backspace", "type one two\nkey Ctrl+Backspace", "one ", 4, ""},
      {"overwrite", "type abcd\nkey Home\nkey Ins\ntype XY\nkey End\ntype Z", "XYcdZ", 5, ""},
      {"shift selects", "type abcdef\nkey Shift+Left\nkey Shift+Left", "abcdef", 4, "ef"},
      {"shift+home", "type abcdef\nkey Left\nkey Shift+Home", "abcdef", 0, "abcde"},
      {"ctrl+shift+left", "type one two\nkey Ctrl+Shift+Left", "one two", 4, "two"},
      {"typing replaces the selection", "type abcdef\nkey Shift+Left\nkey Shift+Left\ntype X",
       "abcdX", 5, ""},
      {"backspace deletes the selection", "type abcdef\nkey Home\nkey Shift+Right\nkey Backspace",
       "bcdef", 0, ""},
      {"a move ends the selection", "type abc\nkey Shift+Left\nkey Left", "abc", 1, ""},
      {"ctrl+a", "type abc\nkey Ctrl+a", "abc", 3, "abc"},
      {"code page 437", "type d\xc3\xa9j\xc3\xa0", "d\x82j\x85", 4, ""},
  };
  // All cases share one line, so its text is emptied before each. The cases after "overwrite" type
  // only at the end or over a selection and so do not depend on whether Ins is still in force; a
  // new case that inserts in the middle belongs before it. In "words" the caret goes from 14 to 9
  // and then to 4, where X makes it 5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Line->SetText("");
    Run(c.script);
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(Line->CurPos, c.caret);
    EXPECT_EQ(Selected(), c.selected);
  }
}

TEST_F(InputLines, TheLineHoldsAtMostMaxLengthAndTheValidatorRefusesCharacters) {
  TInputLine* small = new TInputLine(20, 80, 100, 4);
  TStdButton* yes = new TStdButton(250, 40, 80, 700, 0, BoCaseBlind, "&Yes", nullptr);
  Dialog->Insert(yes);
  // The line goes in after the button because the gadget inserted last has the focus, and the keys
  // below are meant for it without a Select.
  Dialog->Insert(small);
  // Only "abcd" fits. X and Y then replace a and b, so the length stays 4 and the limit is not in
  // the way.
  Run("type abcdef\nkey Home\nkey Ins\ntype XY");
  EXPECT_EQ(std::string(small->Data), "XYcd") << "overwrite still works when full";

  small->SetText("");
  small->SetValidator(new TFilterValidator("0123456789"));
  // The letter y and the blank are refused, the digits stay. The y is also the hot key of the
  // button, so it must end at the line and not be offered to the dialog.
  Run("type 1y2 3");
  EXPECT_EQ(std::string(small->Data), "123");
  EXPECT_TRUE(Commands().empty()) << "a refused letter is not the button's hot key";

  // The whole text: refused by a validator of the application.
  struct Even : TValidator {
    int IsValid(const char* text) override { return std::strlen(text) % 2 == 0; }
  };
  // The text is still "123", whose odd length fails the new validator. The 4 typed next makes it
  // "1234", which is even and just fits the limit of 4.
  small->SetValidator(new Even);
  EXPECT_FALSE(small->Valid());
  Run("type 4");
  EXPECT_TRUE(small->Valid());
}

TEST_F(InputLines, CopyCutAndPasteGoThroughTheClipboard) {
  TInputLine* other = new TInputLine(20, 80, 200, 30);
  Dialog->Insert(other);
  // Inserting the second line took the focus from the first.
  Line->Select();
  struct {
    const char* what;
    const char* script;
    const char* first;
    const char* second;
  } const cases[] = {
      {"ctrl+c, ctrl+v", "type hello\nkey Shift+Home\nkey Ctrl+c\nkey Tab\nkey Ctrl+v\nkey Ctrl+v",
       "hello", "hellohello"},
      {"ctrl+x", "type hello\nkey Shift+Left\nkey Shift+Left\nkey Ctrl+x\nkey Tab\nkey Ctrl+v",
       "hel", "lo"},
      {"shift+del, shift+ins", "type abc\nkey Shift+Left\nkey Shift+Del\nkey Tab\nkey Shift+Ins",
       "ab", "c"},
      {"ctrl+ins", "type abc\nkey Ctrl+a\nkey Ctrl+Ins\nkey Tab\nkey Shift+Ins", "abc", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Line->SetText("");
    other->SetText("");
    // The case before left the focus on the other line through its Tab; without this the script
    // would type there.
    Line->Select();
    Run(c.script);
    EXPECT_EQ(Text(), c.first);
    EXPECT_EQ(std::string(other->Data), c.second);
  }
  // Text another program copied: converted to code page 437, its first line.
  Line->SetText("");
  Line->Select();
  Run("clipboard caf\xc3\xa9 au lait\nkey Ctrl+v");
  EXPECT_EQ(Text(), "caf\x82 au lait");

  // What the line cannot hold is left out.
  TInputLine* tiny = new TInputLine(20, 120, 100, 3);
  Dialog->Insert(tiny);
  // The clipboard still holds the text of the step above. The new line has the focus from its
  // insertion and takes the first 3 characters.
  Run("key Shift+Ins");
  EXPECT_EQ(std::string(tiny->Data), "caf");
}

TEST_F(InputLines, TheMousePlacesTheCaretDragsASelectionAndADoubleClickTakesAWord) {
  Line->SetText("alpha beta gamma");
  // The focus is taken away first, so that only the click can have given it back.
  Line->UnSelect();
  char script[200];
  std::snprintf(script, sizeof script, "move %d %d\nclick left", XBefore(8), MidY());
  Run(script);
  EXPECT_TRUE(Line->Focus()) << "a click gives the focus";
  EXPECT_EQ(Line->CurPos, 8);
  EXPECT_FALSE(Line->HasSelection());

  // The words start at 0, 6 and 11. The drag goes from 6 to 10, and the extra pixel puts each
  // point just inside the character after the boundary.
  std::snprintf(script, sizeof script, "move %d %d\npress left\nmove %d %d\nrelease left",
                XBefore(6) + 1, MidY(), XBefore(10) + 1, MidY());
  Run(script);
  EXPECT_EQ(Selected(), "beta") << Line->Anchor << " " << Line->CurPos;

  // Anchor stays at 6 from the drag and only the caret moves, to 13, so the selection grows from
  // "beta" to "beta ga".
  std::snprintf(script, sizeof script, "move %d %d\npress Shift+left\nrelease left", XBefore(13),
                MidY());
  Run(script);
  EXPECT_EQ(Selected(), "beta ga") << "shift and a click extend the selection";

  // Two clicks in a row: the shell turns the second press into a double click.
  std::snprintf(script, sizeof script, "wait 450\nmove %d %d\nclick left\nclick left",
                XBefore(13), MidY());   // not a pair with the click before
  Run(script);
  EXPECT_EQ(Selected(), "gamma");
  std::snprintf(script, sizeof script, "wait 450\nmove %d %d\nclick left\nclick left",
                XBefore(5) + 1, MidY());
  Run(script);
  EXPECT_EQ(Selected(), " ") << "between words: the blank";
}

TEST_F(InputLines, ALongTextScrollsSidewaysAndStaysInsideTheField) {
  // 39 characters: within the limit of 40, so that nothing is dropped, but too wide for the field
  // of 200 pixels.
  const std::string text = "The quick brown fox jumps over the lazy";
  Run(("type " + text).c_str());
  ASSERT_EQ(Text(), text);
  EXPECT_GT(Line->FirstPos, 0) << "the end is shown, with the caret";
  const TRect r = OnScreen(Line);
  const GrColor back = NoSysColor[Line->GetColor(3)];
  const GrColor ink = NoSysColor[Line->GetColor(0)];
  EXPECT_GT(Count(r._P1._X + 3, r._P1._Y + 3, r._P2._X - 3, r._P2._Y - 3, ink), 30);
  // Nothing but the field's own colours between the bevels, nothing of it outside.
  const GrColor mark = NoSysColor[Line->GetColor(1)];
  const int inner = (r.L() - 6) * (r.H() - 6);
  // The two counts must add up to the whole inner area, so a single pixel of a third colour, such
  // as that of a selection, fails the test.
  EXPECT_EQ(Count(r._P1._X + 3, r._P1._Y + 3, r._P2._X - 3, r._P2._Y - 3, back) +
                Count(r._P1._X + 3, r._P1._Y + 3, r._P2._X - 3, r._P2._Y - 3, ink),
            inner);
  EXPECT_EQ(Count(r._P2._X + 1, r._P1._Y, r._P2._X + 40, r._P2._Y, ink), 0);
  // Count includes both corners, so equal y values mean one row of pixels, here the one just
  // outside the area counted above.
  EXPECT_GT(Count(r._P1._X + 2, r._P1._Y + 2, r._P2._X - 2, r._P1._Y + 2, mark), r.L() - 6)
      << "the focus mark";

  Run("key Home");
  EXPECT_EQ(Line->FirstPos, 0);
  // The three keys remove "lazy", "the " and "over ". What is left fits the field, so FirstPos
  // must return to 0 although the caret is still at the end.
  Run("key End\nkey Ctrl+Backspace\nkey Ctrl+Backspace\nkey Ctrl+Backspace");
  EXPECT_EQ(Line->FirstPos, 0) << "a shorter text is shown from its start again";
}

TEST_F(InputLines, ALabelsHotKeyGivesTheFocusToTheLineAfterIt) {
  TStaticText* label = new TStaticText(20, 80, 60, 20, "&Name:", TRUE);
  TInputLine* name = new TInputLine(80, 80, 150, 20);
  TStdButton* button = new TStdButton(250, 80, 80, 700, 0, 0, "Go", nullptr);
  // The order matters: the hot key passes the focus to the gadget inserted after the label.
  Dialog->Insert(label);
  Dialog->Insert(name);
  Dialog->Insert(button);
  Dialog->Invalidate();
  EXPECT_STREQ(label->Text, "&Name:");
  ASSERT_TRUE(button->Focus());
  Run("type n");
  EXPECT_TRUE(name->Focus()) << "the letter, when the focused gadget leaves it";
  Line->Select();
  Run("type n");
  EXPECT_EQ(Text(), "n") << "a line with the focus takes its letters";
  // With Alt the hot key works even while a line has the focus. The field then holds just "x", so
  // neither n was entered as text.
  Run("key Alt+n\ntype x");
  EXPECT_TRUE(name->Focus());
  EXPECT_EQ(std::string(name->Data), "x");
  // Drawn with the letter underlined and without the mark.
  const TRect r = OnScreen(label);
  const GrColor ink = NoSysColor[0];
  // Measured without the mark. If the '&' were drawn, the text would be wider and leave ink to the
  // right of this width, where the second count expects none.
  int width = FontSystem->WidthSysStr("&Name:");
  EXPECT_GT(Count(r._P1._X + 4, r._P1._Y + 4, r._P1._X + 4 + width, r._P2._Y, ink), 20);
  EXPECT_EQ(Count(r._P1._X + 5 + width, r._P1._Y, r._P2._X, r._P2._Y, ink), 0);

  // A plain static text keeps its '&'.
  TStaticText plain(0, 0, 100, 20, "A & B");
  EXPECT_EQ(plain.HotKey(), 0);
  EXPECT_EQ(plain.GetOptions(OfTakesKeys), 0);
}

TEST_F(InputLines, TheRecordIsMaxLengthPlusOneBytesTerminated) {
  EXPECT_EQ(Line->DataSize(), 41);
  // The line is the only gadget in the dialog, so the record of the dialog is that of the line.
  EXPECT_EQ(Dialog->DataSize(), 41);
  char record[41];
  std::memset(record, 'x', sizeof record);  // not terminated: cut at 40
  Dialog->SetData(record);
  EXPECT_EQ(Text(), std::string(40, 'x'));
  EXPECT_EQ(Line->CurPos, 40);
  Line->SetText("abc");
  // Filled with another letter first, so that the zero at index 40 shows that the record is
  // written to its end and not just up to the terminator after "abc".
  std::memset(record, 'y', sizeof record);
  Dialog->GetData(record);
  EXPECT_STREQ(record, "abc");
  EXPECT_EQ(record[40], '\0');
}

TEST_F(InputLines, TheStreamFormKeepsTheTextAndDamagedRecordsAreRefused) {
  Line->SetText("kept text");
  TAtom* read = WrittenAndRead(Line);
  ASSERT_NE(read, nullptr) << Error;
  TInputLine* back = dynamic_cast<TInputLine*>(read);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->MaxLength, 40);
  EXPECT_STREQ(back->Data, "kept text");
  EXPECT_TRUE(back->Where == Line->Where);
  EXPECT_EQ(back->DataSize(), 41);
  delete back;

  // The record after TZone's: MaxLength (4 bytes), then the text.
  const std::string good = Bytes;
  // Counted back from the end: 9 bytes for "kept text", 2 before them and 4 for MaxLength, 15 in
  // all. A text of another length needs another number here.
  const size_t maxAt = good.size() - 4 - 2 - 9;
  // Writes the bytes to a scratch file and reads an object from it. The result is the error if no
  // object came back, and 0 if one did, so that a damaged record that is accepted fails the
  // comparison.
  auto damaged = [&](std::string bytes) {
    const std::string file = Scratch.File("DAMAGED.BIN");
    std::FILE* f = std::fopen(file.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    Error = 0;
    TDisk in(file.c_str(), DiskRead);
    TAtom* object = ReadObject(&in);
    // Kept before Error is cleared, so that a failure provoked here does not leak into later
    // checks.
    const int error = Error;
    Error = 0;
    delete object;
    return object == nullptr ? error : 0;
  };
  struct {
    const char* what;
    size_t at;
    // Replaces as many bytes as it holds, so the rest of the record stays in place. The length of
    // 4 is given because zero bytes would end a plain literal. Low byte first, the values are -1,
    // 65536 and 5, the last being less than the 9 characters stored.
    std::string bytes;
  } const cases[] = {
      {"negative length", maxAt, std::string("\xff\xff\xff\xff", 4)},
      {"length beyond the bound", maxAt, std::string("\x00\x00\x01\x00", 4)},
      {"text longer than the length", maxAt, std::string("\x05\x00\x00\x00", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    bytes.replace(c.at, c.bytes.size(), c.bytes);
    EXPECT_EQ(damaged(bytes), ErrDamagedObject);
  }
  EXPECT_NE(damaged(good.substr(0, good.size() - 3)), 0) << "a short file";
}

// The look in each colour mode: field, text, selection and caret.
class InputLineModes : public InputLines, public ::testing::WithParamInterface<int> {
 protected:
  InputLineModes() : InputLines(GetParam()) {}
};

TEST_P(InputLineModes, TheFieldShowsTextSelectionAndCaret) {
  Run("type Some text\nkey Shift+Left\nkey Shift+Left");
  const TRect r = OnScreen(Line);
  const int x1 = r._P1._X + 3, y1 = r._P1._Y + 3, x2 = r._P2._X - 3, y2 = r._P2._Y - 3;
  EXPECT_GT(Count(x1, y1, x2, y2, NoSysColor[Line->GetColor(3)]), 1000) << "the field";
  EXPECT_GT(Count(x1, y1, x2, y2, NoSysColor[Line->GetColor(0)]), 40) << "the text";
  // The focus mark and the bevel use this colour too, but both lie outside the area, which starts
  // 3 pixels in; what is counted comes from the selected "xt".
  EXPECT_GT(Count(x1, y1, x2, y2, NoSysColor[Line->GetColor(1)]), 40) << "the selection";
  EXPECT_EQ(Pixel(r._P1._X, r._P1._Y), NoSysColor[Line->GetColor(1)]) << "the sunken bevel";
}

INSTANTIATE_TEST_SUITE_P(ColourModes, InputLineModes, ::testing::Values(16, 256, 32000));

}  // namespace
