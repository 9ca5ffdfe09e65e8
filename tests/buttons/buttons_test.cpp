// Buttons in a standard window: press and release, act on press and
// auto-repeat on the test clock, keyboard activation and hot keys, focus and
// disabled state, caption layout, the stream form.
#include <gtest/gtest.h>

#include <cstring>
#include <typeinfo>

#include "drawings/drawings.h"
#include "gadget_fixture.h"
#include "gadgets/button.h"
#include "gadgets/stdwin.h"
#include "graphics/fontsys.h"

namespace {

class Buttons : public GadgetFixture {
 protected:
  void SetUp() override {
    GadgetFixture::SetUp();
    Window = new TStdWindow(100, 100, 300, 200, "Buttons", FALSE);
    Desktop->Insert(Window);
  }
  // A standard button at window position (20, 40), screen (120, 140)-(199, 162).
  TStdButton* Add(int options, const char* text = "Press", int32_t command = 700) {
    // The scan code is passed as 0, which leaves the hot key to be taken from the caption: "&Yes"
    // gives 'Y'. The height is not a parameter; the button comes out 23 pixels high.
    TStdButton* button = new TStdButton(20, 40, 80, command, 0, options, text, nullptr);
    Window->Insert(button);
    Paint();
    return button;
  }
  // Both the command number and the sender must match, so a command posted on behalf of another
  // gadget is not counted, even if it has the same number.
  int CommandsFrom(TButton* button) {
    int n = 0;
    for (const TLogged& c : Commands()) n += c.Command == button->Command && c.InfoPtr == button;
    return n;
  }
  TStdWindow* Window = nullptr;
};

// Without BoActOnPress the place of the release decides and leaving in between does no harm. With
// it the command goes out at the press, so a release outside cannot take it back.
TEST_F(Buttons, AReleaseOverTheButtonSendsItsCommand) {
  struct {
    const char* what;
    int options;
    const char* script;
    int commands;
  } const cases[] = {
      {"click", 0, "move 150 150\npress left\nrelease left\n", 1},
      {"released outside", 0, "move 150 150\npress left\nmove 20 20\nrelease left\n", 0},
      {"out and back in", 0, "move 150 150\npress left\nmove 20 20\nmove 150 150\nrelease left\n", 1},
      {"act on press, released outside", BoActOnPress,
       "move 150 150\npress left\nmove 20 20\nrelease left\n", 1},
      {"created disabled", BoCreateDisabled, "move 150 150\npress left\nrelease left\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TStdButton* button = Add(c.options);
    // The case before may have left the pointer at (150, 150), and a script that starts by going
    // there would then cause no movement at all.
    Run("move 10 10\n");   // a zone learns that the pointer is over it when it moves
    Run(c.script);
    EXPECT_EQ(CommandsFrom(button), c.commands);
    // Together with the count above, this shows that no other gadget posted anything.
    EXPECT_EQ(int(Commands().size()), c.commands);
    EXPECT_EQ(button->GetStatus(SfPressed), 0);
    // All cases put their button at the same place, so the old one must be gone before the next is
    // added, and its commands must leave the log.
    delete button;
    Commands().clear();
  }
}

TEST_F(Buttons, APressShowsTheSunkLookUntilTheReleaseWherever) {
  TStdButton* button = Add(0);
  // Row 140 is the button's top edge, and one pixel in from the left avoids the corner.
  EXPECT_EQ(Pixel(121, 140), GroupColor(0, 3)) << "raised: light top edge";
  Run("move 150 150\npress left\n");
  EXPECT_NE(button->GetStatus(SfPressed), 0);
  EXPECT_EQ(Pixel(121, 140), GroupColor(0, 1)) << "sunk: dark top edge";
  // The release happens away from the button, yet the button must still get it, or it would stay
  // sunk.
  Run("move 20 20\nrelease left\n");
  EXPECT_EQ(Pixel(121, 140), GroupColor(0, 3));
}

// The clock counts hundredths of a second while the script waits in milliseconds, so 700 is 70
// ticks. The commands fall at about 0, 31, 47 and 63; the next would be due at 79, after the
// release, which makes four.
TEST_F(Buttons, ButtonOptionsTwoAndFourSendAtThePressThenAfterThirtyThenEveryFifteen) {
  TStdButton* button = Add(BoActOnPress | BoAutoRepeat | BoCaseBlind, "&No");
  const long start = GetTime();
  Run("move 150 150\npress left\nwait 700\nrelease left\n");
  ASSERT_EQ(CommandsFrom(button), 4);
  const std::vector<TLogged>& c = Commands();
  EXPECT_EQ(c[0].Time, start);
  // An alarm goes off once more than its delay has passed, so a delay of 30 is seen as more than
  // 30 and at most 31 ticks. The same holds for 15 below.
  EXPECT_GT(c[1].Time - c[0].Time, 30);
  EXPECT_LE(c[1].Time - c[0].Time, 31);
  for (int i = 2; i < 4; i++) {
    EXPECT_GT(c[i].Time - c[i - 1].Time, 15);
    EXPECT_LE(c[i].Time - c[i - 1].Time, 16);
  }
  EXPECT_LT(c[3].Time, start + 70) << "none at the release";
}

TEST_F(Buttons, LeavingTheButtonStopsTheRepeatForTheRestOfThePress) {
  TStdButton* button = Add(BoActOnPress | BoAutoRepeat);
  // In the first 40 ticks commands go out at 0 and about 31; the next is due near 47, but the
  // pointer leaves before that. Coming back with the button still held must not start the repeat
  // again.
  Run("move 150 150\npress left\nwait 400\nmove 20 20\nwait 300\nmove 150 150\nwait 300\n"
      "release left\n");
  EXPECT_EQ(CommandsFrom(button), 2) << "at the press and 0.30 s later";
  // The alarm is cancelled outright, not just ignored while the pointer is outside.
  EXPECT_EQ(AlarmComm, 0);
}

TEST_F(Buttons, AButtonDeletedWhileItRepeatsLeavesNoAlarmBehind) {
  // Without BoActOnPress the press sends no command, but it still sets the repeat alarm.
  TStdButton* button = Add(BoAutoRepeat);
  Run("move 150 150\npress left\n");
  EXPECT_EQ(AlarmComm, CmRepeat);
  EXPECT_EQ(AlarmPtr, button);
  // The alarm holds a bare pointer to the button. If the destructor did not clear it, the alarm
  // would later go to freed memory.
  delete button;
  EXPECT_EQ(AlarmComm, 0);
}

TEST_F(Buttons, AHotKeyMatchesItsCaseUnlessTheButtonIsCaseBlind) {
  struct {
    int options;
    const char* key;
    int commands;
  } const cases[] = {{0, "y", 0}, {0, "Y", 1}, {BoCaseBlind, "y", 1}, {BoCaseBlind, "Y", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "options " << c.options << ", key " << c.key);
    TStdButton* button = Add(c.options, "&Yes");
    EXPECT_EQ(button->ScanCode, 'Y');
    // The window must be selected for keys to come to it, and the button must not be, so that what
    // the key does is owed to the hot key alone and not to the selection.
    Window->Select();
    button->UnSelect();
    Run((std::string("key ") + c.key + "\n").c_str());
    EXPECT_EQ(CommandsFrom(button), c.commands);
    delete button;
    Commands().clear();
  }
}

// OK, Cancel and a selected "&Yes": the space bar is the selected button's,
// Enter and Escape reach OK and Cancel whichever gadget is selected.
TEST_F(Buttons, SpaceActivatesTheSelectedButtonEnterAndEscapeTheirOwn) {
  // OK lies at the same place as the button that Add makes below. This does not matter here,
  // because the test uses just the keyboard and reads no pixels.
  TOkButton* ok = new TOkButton(20, 40);
  TCancelButton* cancel = new TCancelButton(90, 40);
  Window->Insert(ok);
  Window->Insert(cancel);
  TStdButton* yes = Add(0, "&Yes", 701);
  EXPECT_STREQ(ok->Text, "OK");
  EXPECT_EQ(ok->ScanCode, KbEnter);
  EXPECT_EQ(cancel->ScanCode, KbEscape);
  // The button inserted last has become the selected one. The Space case relies on it, so the test
  // stops here if that changes.
  ASSERT_NE(yes->GetStatus(SfSelected), 0);
  struct {
    const char* key;
    TButton* button;
  } const cases[] = {{"Space", yes}, {"Enter", ok}, {"Esc", cancel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const long before = GetTime();
    Run((std::string("key ") + c.key + "\n").c_str());
    // Fatal, since the lines below read entry 0 of the log.
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].Command, c.button->Command);
    EXPECT_EQ(Commands()[0].InfoPtr, c.button);
    // A key has no release to wait for, so the button is shown pressed for KeyboardPressTime and
    // the command follows after that. By then the button must be up again.
    EXPECT_GE(Commands()[0].Time - before, KeyboardPressTime) << "shown sunk meanwhile";
    EXPECT_EQ(c.button->GetStatus(SfPressed), 0);
    Commands().clear();
  }
}

TEST_F(Buttons, TabSkipsADisabledButtonAndTheFocusMarkFollows) {
  // In a window at x = 100 the three buttons start at 120, 210 and 300 on the screen, the left
  // edges used by the pixel checks below.
  TStdButton* a = new TStdButton(20, 40, 80, 1, 0, 0, "A", nullptr);
  TStdButton* b = new TStdButton(110, 40, 80, 2, 0, BoCreateDisabled, "B", nullptr);
  TStdButton* c = new TStdButton(200, 40, 80, 3, 0, 0, "C", nullptr);
  for (TStdButton* button : {a, b, c}) Window->Insert(button);
  EXPECT_NE(b->GetStatus(SfDisabled), 0);
  // The disabled option is turned into the SfDisabled status and does not stay among the options.
  EXPECT_EQ(b->ButtonOptions, 0);
  a->Select();
  Run("key Tab\n");
  EXPECT_NE(c->GetStatus(SfSelected), 0);
  EXPECT_EQ(b->GetStatus(SfSelected), 0);
  // The focus mark runs 4 pixels inside the selected button only.
  EXPECT_EQ(Pixel(300 + 4, 140 + 11), GroupColor(0, 1));
  // The button that lost the selection must be repainted too, so its mark gives way to the
  // background. Row 11 is the middle one of the 23.
  EXPECT_EQ(Pixel(120 + 4, 140 + 11), GroupColor(0, 2));
  Run("key Tab\n");
  EXPECT_NE(a->GetStatus(SfSelected), 0) << "wraps round to the first";
  EXPECT_EQ(Pixel(120 + 4, 140 + 11), GroupColor(0, 1));
  EXPECT_EQ(Pixel(300 + 4, 140 + 11), GroupColor(0, 2));
}

TEST_F(Buttons, CaptionsAreLaidOutToFitAndNameTheirKey) {
  TStdButton* none = new TStdButton(20, 40, 80, 1, 0x3B00, 0, nullptr, nullptr);
  // With no caption there is nothing to take a hot key from, and the scan code given to the
  // constructor stays as it is.
  Window->Insert(none);
  EXPECT_EQ(none->Text, nullptr);
  EXPECT_EQ(none->ScanCode, 0x3B00);

  const char* caption = "A &caption much too long";
  TStdButton* icon = new TStdButton(20, 70, 80, 2, 0, 0, caption, new TSysIcone(16, 11, ICO_OK));
  Window->Insert(icon);
  Paint();
  // The full caption is kept beside the shortened one, so that the button can be written out with
  // its text whole.
  EXPECT_STREQ(icon->ParamText, caption);
  ASSERT_NE(icon->Text, nullptr);
  EXPECT_LT(strlen(icon->Text), strlen(caption));
  EXPECT_EQ(strncmp(icon->Text, caption, strlen(icon->Text)), 0) << "cut at the end";
  // 80 less a margin of 4 on both sides, less the icon's 16 and a gap of 4, leaves 52 pixels for
  // the text.
  const int available = 80 - 8 - (16 + 4);
  EXPECT_LE(FontSystem->WidthSysStr(icon->Text), available);
  EXPECT_GE(icon->dXT, 4);
  // The icon stands 4 pixels from the right edge, at 60, and is centred in the height of 23 with
  // (23 - 11) / 2 = 6 rows above it.
  EXPECT_EQ(icon->dXM, 80 - 16 - 4);
  EXPECT_EQ(icon->dYM, (23 - 11) / 2);
  // The hot key keeps the case it has in the caption, and the cut comes after the "&c", so it is
  // still found.
  EXPECT_EQ(icon->ScanCode, 'c');
}

TEST_F(Buttons, AStandardButtonIsWrittenAndReadBackFieldByField) {
  TStdButton* button = new TStdButton(10, 20, 90, 0x01020304, 0, BoCaseBlind | BoCreateDisabled,
                                      "&Save", new TSysIcone(16, 11, ICO_OK));
  TAtom* read = WrittenAndRead(button);
  ASSERT_EQ(Error, 0);
  // After the zone's 46 bytes: Command, ScanCode, ButtonOptions, the caption,
  // the icon flag and the icon's own record.
  const std::string expected = std::string("\x04\x03\x02\x01", 4) + std::string("S\0\0\0", 4) +
                               std::string("\x08\0\0\0", 4) + std::string("\x05\0&Save", 7) +
                               std::string("\x01\x10\0\0\0\x0B\0\0\0", 9) +
                               std::string(ICO_OK, sizeof ICO_OK);
  // Numbers are stored low byte first, so 0x01020304 becomes 04 03 02 01. Command, scan code and
  // options take 4 bytes each, the caption 2 for its length and 5 for its text, the flag 1, width
  // and height 4 each: 28 bytes before the icon's pixels. Changing this layout makes existing
  // streams unreadable.
  ASSERT_EQ(Bytes.size(), 46 + expected.size());
  EXPECT_EQ(Bytes.substr(46), expected);

  TStdButton* copy = dynamic_cast<TStdButton*>(read);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Command, 0x01020304);
  EXPECT_EQ(copy->ScanCode, 'S');
  EXPECT_EQ(copy->ButtonOptions, BoCaseBlind);
  EXPECT_NE(copy->GetStatus(SfDisabled), 0) << "the disabled state travels in the status";
  EXPECT_STREQ(copy->ParamText, "&Save");
  // The stream holds the full caption, and the displayed text has to come out of it just as it did
  // for the original.
  EXPECT_STREQ(copy->Text, button->Text);
  ASSERT_NE(copy->Mapp, nullptr);
  EXPECT_EQ(copy->Mapp->Width, 16);
  EXPECT_EQ(copy->Mapp->Height, 11);
  // The part of the record checked above has no field for these positions, so they must be worked
  // out again from the caption, the icon and the size.
  EXPECT_EQ(copy->dXT, button->dXT);
  EXPECT_EQ(copy->dXM, button->dXM);
  EXPECT_EQ(copy->dYM, button->dYM);
  // Neither button was inserted in a window, so the test has to delete both.
  delete copy;
  delete button;
}

TEST_F(Buttons, AnOkButtonReadBackIsAStandardButton) {
  TOkButton ok(5, 5);
  TAtom* read = WrittenAndRead(&ok);
  ASSERT_EQ(Error, 0);
  ASSERT_NE(read, nullptr);
  // The exact type is compared because a dynamic_cast to TStdButton would also accept an object of
  // a class derived from it. What made the button an OK button, its command, key, text and icon,
  // is ordinary data in the record.
  EXPECT_EQ(typeid(*read), typeid(TStdButton));
  TStdButton* copy = static_cast<TStdButton*>(read);
  EXPECT_EQ(copy->Register, REGTSTDBUTTON);
  EXPECT_EQ(copy->Command, CmOk);
  EXPECT_EQ(copy->ScanCode, KbEnter);
  EXPECT_STREQ(copy->Text, "OK");
  ASSERT_NE(copy->Mapp, nullptr);
  Window->Insert(copy);
  Paint();
  // The window is at 100 and the button at 5, so its top left corner is (105, 105) and this pixel
  // lies one to the right on the top edge.
  EXPECT_EQ(Pixel(106, 105), GroupColor(0, 3)) << "drawn raised at its place";
}

}  // namespace
