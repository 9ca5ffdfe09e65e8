// MessageBox and InputBox end to end on the headless screen: the answers by
// key and by mouse, the wrapped and centred layout, the input box's text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gadget_fixture.h"
#include "gadgets/button.h"
#include "gadgets/dialog.h"
#include "gadgets/inputline.h"
#include "gadgets/stattext.h"
#include "graphics/fontsys.h"
#include "tools/msgbox.h"

namespace {

constexpr int32_t CmLook = 710;  // the alarm's: look at the box while it runs

// Takes CmLook and keeps what the front window holds at that moment.
class TLooker : public TObject {
 public:
  // Returns 0 for other commands, so that they go on to the log behind it. CmLook is used up even
  // when no dialog is in front.
  int HandleCommand(int32_t command, char, short, int32_t, void*) override {
    if (command != CmLook) return 0;
    TDialog* box = dynamic_cast<TDialog*>(Desktop->Son()->Last());
    if (!box) return 1;
    // Everything is copied, because the tests read it after the call has returned and the box is
    // gone.
    Where = box->Where;
    // One looker serves several boxes in a test, so the lists must not grow from one to the next.
    Lines.clear();
    Buttons.clear();
    for (TObject* son = box->Son(); son; son = son->Next()) {
      if (TStaticText* text = dynamic_cast<TStaticText*>(son)) Lines.push_back(text->Text);
      if (TStdButton* button = dynamic_cast<TStdButton*>(son)) Buttons.push_back(button->Text);
      // Set only when the box has an input line; after a message box the older value remains.
      if (TInputLine* line = dynamic_cast<TInputLine*>(son)) LineFocused = line->Focus() != 0;
    }
    return 1;
  }
  TRect Where;
  std::vector<std::string> Lines, Buttons;
  bool LineFocused = false;
};

class Boxes : public GadgetFixture {
 protected:
  void SetUp() override {
    GadgetFixture::SetUp();
    Looker = new TLooker;
    Shell->Insert(Looker);  // before the log, which takes every command
  }
  // Looks at the box once it is up, then plays script.
  void Plan(const char* script) {
    // Must be called before the box opens, since the call returns only with the answer. The alarm
    // is due at once and the script waits 100 first, so the look happens before a key can close
    // the box. One call serves one box.
    SetAlarm(CmLook, 0, nullptr);
    Play((std::string("wait 100\n") + script).c_str());
  }
  TLooker* Looker = nullptr;
};

TEST_F(Boxes, AMessageBoxAnswersByKeyAndByMouse) {
  struct {
    int buttons;
    const char* script;
    int32_t answer;
  } const cases[] = {
      {MbOk, "key Enter", CmOk},
      {MbOk, "key Esc", CmOk},
      {MbOk, "type o", CmOk},
      {MbOkCancel, "key Enter", CmOk},
      {MbOkCancel, "key Esc", CmCancel},
      {MbOkCancel, "type c", CmCancel},
      {MbOkCancel, "key Tab\nkey Space", CmCancel},
      {MbYesNo, "key Enter", CmYes},
      {MbYesNo, "key Esc", CmNo},
      {MbYesNo, "type y", CmYes},
      {MbYesNo, "type N", CmNo},
      {MbYesNoCancel, "key Esc", CmCancel},
      {MbYesNoCancel, "type n", CmNo},
      {MbYesNo, "quit", CmCancel},
  };
  // Esc answers with the mildest button of the row: Cancel if there is one, else No, or OK when it
  // stands alone. A close of the display gives CmCancel even for MbYesNo, so callers must expect
  // an answer that has no button.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " on row " + std::to_string(c.buttons));
    Plan(c.script);
    EXPECT_EQ(MessageBox("Save the changes?", "Question", c.buttons), c.answer);
  }
  // First and last window are the same only when a single one is left on the desktop.
  EXPECT_EQ(Desktop->Son()->Last(), Desktop->Son()) << "the box is gone";
}

TEST_F(Boxes, AMessageBoxIsWrappedSizedToFitAndCentred) {
  const char* text =
      "The file could not be written because the disk is full. Free some room and try "
      "again, or choose another disk.\nNothing was lost.";
  Plan("key Enter");
  MessageBox(text, "Writing", MbYesNoCancel);
  const TRect box = Looker->Where;
  EXPECT_GT(Looker->Lines.size(), 2u) << "wrapped";
  EXPECT_EQ(Looker->Lines.back(), "Nothing was lost.") << "a line end starts a line";
  std::string joined;
  // The lines are joined with blanks again, because the wrapping may split the words searched for
  // below.
  for (const std::string& line : Looker->Lines) {
    EXPECT_LE(FontSystem->WidthStr(line.c_str()), 420);
    joined += line + (line.back() == '.' && &line == &Looker->Lines.back() ? "" : " ");
  }
  EXPECT_NE(joined.find("disk is full."), std::string::npos);
  EXPECT_EQ(Looker->Buttons, (std::vector<std::string>{"&Yes", "&No", "&Cancel"}));
  // The middle of a screen of 640 by 480; one pixel is allowed for the rounding of the halves.
  EXPECT_LE(std::abs((box._P1._X + box._P2._X) / 2 - 320), 1) << "centred";
  EXPECT_LE(std::abs((box._P1._Y + box._P2._Y) / 2 - 240), 1);
  EXPECT_LT(box.L(), 480);

  std::string endless;
  for (int i = 0; i < 100; i++) endless += "A line of its own.\n";
  Plan("key Enter");
  MessageBox(endless.c_str(), "Long", MbOk);
  // Lines that do not fit the height are left out rather than pushing the buttons off the screen.
  EXPECT_LT(Looker->Lines.size(), 100u);
  EXPECT_GE(Looker->Where._P1._Y, 0);
  EXPECT_LE(Looker->Where._P2._Y, 479) << "the buttons stay on the screen";

  Plan("key Enter");
  MessageBox("Done.", nullptr, MbOk);
  EXPECT_EQ(Looker->Lines, std::vector<std::string>{"Done."});
  EXPECT_LT(Looker->Where.L(), 150) << "a short text, a small box";

  // A click on a button answers too: No is the middle one of three.
  Plan("key Esc");
  MessageBox("Save the changes?", "Question", MbYesNoCancel);
  // The box above was opened only to learn its place. The same text and buttons give the same box
  // again, so a script made from these numbers hits the button in the second call.
  const TRect r = Looker->Where;
  char script[100];
  std::snprintf(script, sizeof script, "move %d %d\nclick left", (r._P1._X + r._P2._X) / 2,
                r._P2._Y - 5 - 12 - 11);
  Play(script);
  EXPECT_EQ(MessageBox("Save the changes?", "Question", MbYesNoCancel), CmNo);
}

TEST_F(Boxes, AnInputBoxChangesTheTextOnlyOnOk) {
  // 10 characters and the terminator: the length passed to InputBox does not count the zero.
  char text[11] = "abc";
  Plan("type de\nkey Enter");
  EXPECT_EQ(InputBox("Rename", "&New name:", text, 10), CmOk);
  EXPECT_STREQ(text, "abcde") << "the caret after the given text";
  EXPECT_TRUE(Looker->LineFocused);
  EXPECT_EQ(Looker->Lines, std::vector<std::string>{"&New name:"});

  Plan("type xyz\nkey Esc");
  EXPECT_EQ(InputBox("Rename", "&New name:", text, 10), CmCancel);
  EXPECT_STREQ(text, "abcde");

  // Five digits fill "abcde" up to 10 characters and the rest is dropped. Tab leaves the line,
  // Alt+n returns to it, and the full line has no room for the "!".
  Plan("type 0123456789\nkey Tab\nkey Alt+n\ntype !\nkey Enter");
  EXPECT_EQ(InputBox("Rename", "&New name:", text, 10), CmOk);
  EXPECT_STREQ(text, "abcde01234") << "at most maxLength; the label's key gives the line back";

  Plan("key Enter");
  EXPECT_EQ(InputBox(nullptr, nullptr, text, 10), CmOk) << "no title, no label";
  // A missing buffer or a negative length is answered with CmCancel without waiting for input, so
  // no script is planned for these two calls.
  EXPECT_EQ(InputBox("Rename", "Name", nullptr, 10), CmCancel);
  EXPECT_EQ(InputBox("Rename", "Name", text, -1), CmCancel);
}

}  // namespace
