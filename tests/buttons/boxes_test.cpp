// Group, check and radio boxes in a standard window: values held by the
// group, data transfer, drawing, keys, the disabled state, the stream form.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gadget_fixture.h"
#include "gadgets/box.h"
#include "gadgets/stdwin.h"
#include "graphics/fontsys.h"

namespace {

// A radio box that counts its redraws.
class TCountedRadio : public TRadioBox {
 public:
  // The width is fixed at 120, so each radio box leaves the same room for its caption and the
  // tests vary just its place, options and value.
  TCountedRadio(int x, int y, int options, int value, const char* text)
      : TRadioBox(x, y, 120, options, value, text) {}
  // Counts first, then passes the call on: the pixel checks look at these same boxes, so they must
  // still be painted as plain radio boxes are.
  void Draw(TRect& area) override {
    ++Draws;
    TRadioBox::Draw(area);
  }
  int Draws = 0;
};

// A window at (100, 100) with a group of two check boxes (masks 1 and 2) and a
// group of three radio boxes (1, 2, and 4 disabled and case-blind).
class Boxes : public GadgetFixture {
 protected:
  // Builds from the inside outwards: boxes into groups, groups into the window, the window into
  // the desktop. The final Paint gives each test an up-to-date screen to read pixels from before
  // it acts.
  void SetUp() override {
    GadgetFixture::SetUp();
    Window = new TStdWindow(100, 100, 320, 260, "Boxes", FALSE);
    Checks = new TGroupBox(15, 35, 140, 70, "Checks");
    CheckA = new TCheckBox(10, 20, 120, 0, 1, "Check &A");
    CheckB = new TCheckBox(10, 40, 120, 0, 2, "Check &B");
    Radios = new TGroupBox(165, 35, 140, 100, "Radios");
    One = new TCountedRadio(10, 20, 0, 1, "&One");
    Two = new TCountedRadio(10, 40, 0, 2, "&Two");
    // The two options end up in different places: the tests find the disabled one in the status as
    // SfDisabled, and just BoCaseBlind left in ButtonOptions.
    Four = new TCountedRadio(10, 60, BoCreateDisabled | BoCaseBlind, 4, "&Four");
    Checks->Insert(CheckA);
    Checks->Insert(CheckB);
    for (TRadioBox* box : {One, Two, Four}) Radios->Insert(box);
    Window->Insert(Checks);
    Window->Insert(Radios);
    Desktop->Insert(Window);
    Paint();
  }
  // Dark pixels of a check mark, or light pixels of a radio dot, inside the
  // marker of a box.
  int MarkPixels(TItemBox* box, int entry) {
    // Count takes in both corners, so +3 to +12 is a square of 10 by 10 pixels. The inset of 3
    // keeps the marker's border out, whose pixels could otherwise pass for a mark of the same
    // colour.
    const TRect r = OnScreen(box);
    return Count(r._P1._X + 3, r._P1._Y + 3, r._P1._X + 12, r._P1._Y + 12, GroupColor(0, entry));
  }
  // A check mark is looked for in palette entry 0 and a radio dot in entry 3. Any pixel of that
  // colour counts as set, so the exact shape of the mark may change without breaking the tests.
  bool Checked(TCheckBox* box) { return MarkPixels(box, 0) > 0; }
  bool Chosen(TRadioBox* box) { return MarkPixels(box, 3) > 0; }
  // Builds script text and runs nothing, so several clicks can be joined into one Run. The point
  // lies 5 pixels inside the top left corner, and the position is taken when the text is built.
  std::string ClickOn(TZone* zone) {
    const TRect r = OnScreen(zone);
    return "move " + std::to_string(r._P1._X + 5) + " " + std::to_string(r._P1._Y + 5) +
           "\nclick left\n";
  }
  // To be called right before the action under test, since the paints done in SetUp and earlier
  // steps have already raised the counters.
  void ResetDraws() {
    for (TCountedRadio* box : {One, Two, Four}) box->Draws = 0;
  }

  TStdWindow* Window = nullptr;
  TGroupBox* Checks = nullptr;
  TCheckBox* CheckA = nullptr;
  TCheckBox* CheckB = nullptr;
  TGroupBox* Radios = nullptr;
  TCountedRadio* One = nullptr;
  TCountedRadio* Two = nullptr;
  TCountedRadio* Four = nullptr;
};

// The two masks combine by bits: clicking both boxes gives 1 | 2 = 3, setting the data to 2 leaves
// B alone marked, and clicking B again takes 2 away and leaves 0.
TEST_F(Boxes, CheckBoxesToggleTheirBitsOfTheGroupValue) {
  EXPECT_EQ(Checks->DataSize(), int(sizeof(int)));
  Run((ClickOn(CheckA) + ClickOn(CheckB)).c_str());
  EXPECT_EQ(Checks->Value, 3);
  EXPECT_TRUE(Checked(CheckA));
  EXPECT_TRUE(Checked(CheckB));
  int data = 0;
  Checks->GetData(&data);
  EXPECT_EQ(data, 3);
  data = 2;
  Checks->SetData(&data);
  // The marks are read from the screen, so the new value has to be painted before they are looked
  // at.
  Paint();
  EXPECT_FALSE(Checked(CheckA));
  EXPECT_TRUE(Checked(CheckB));
  Run(ClickOn(CheckB).c_str());
  EXPECT_EQ(Checks->Value, 0);
  EXPECT_FALSE(Checked(CheckB));
  EXPECT_TRUE(Commands().empty()) << "boxes post no command";
}

TEST_F(Boxes, ChoosingARadioBoxRedrawsItAndThePreviousOneOnly) {
  // A radio box is marked when the group's value equals its own, not when a bit is shared. 7 holds
  // the bits of 1, 2 and 4, so a test by mask would light all three.
  int data = 7;   // no box stands for it
  Radios->SetData(&data);
  Paint();
  EXPECT_FALSE(Chosen(One) || Chosen(Two) || Chosen(Four));
  ResetDraws();
  Run(ClickOn(One).c_str());
  EXPECT_EQ(Radios->Value, 1);
  EXPECT_TRUE(Chosen(One));
  EXPECT_GT(One->Draws, 0);
  // Counters start at 0 and just grow, so a sum of 0 proves that neither box was redrawn. No box
  // held the old value 7, which leaves no previous box to repaint.
  EXPECT_EQ(Two->Draws + Four->Draws, 0);

  ResetDraws();
  Run(ClickOn(Two).c_str());
  EXPECT_EQ(Radios->Value, 2);
  EXPECT_FALSE(Chosen(One));
  EXPECT_TRUE(Chosen(Two));
  // One has to be painted again to lose its dot, as it held the old value 1. Four stands for
  // neither 1 nor 2 and must stay untouched.
  EXPECT_GT(One->Draws, 0);
  EXPECT_EQ(Four->Draws, 0);

  // Called directly, without mouse or key. The group already holds 2, so nothing changes and
  // nothing may be left waiting to be handled.
  Two->Action();
  EXPECT_TRUE(NothingPending()) << "the chosen box chosen again";
  EXPECT_TRUE(Commands().empty());
}

TEST_F(Boxes, ADisabledRadioBoxIsNeitherChosenNorReached) {
  EXPECT_NE(Four->GetStatus(SfDisabled), 0);
  EXPECT_EQ(Four->ButtonOptions, BoCaseBlind);
  EXPECT_EQ(Four->ScanCode, 'F');
  // Tries the mouse and both cases of the hot key in one script. Four ignores case, so either key
  // would choose it if it were enabled, and the value would become 4 instead of the initial 0.
  Run((ClickOn(Four) + "key f\nkey F\n").c_str());
  EXPECT_EQ(Radios->Value, 0);
  // The counterpart of the check above: a hot key does reach a box of this group, so the 0 came
  // from the disabled state and not from a lost key.
  Run("key T\n");
  EXPECT_EQ(Radios->Value, 2) << "an enabled box's hot key";

  // Up and Down move among the enabled boxes of the group, wrapping round.
  Radios->Select();
  // The group must be selected in the window, and One within the group, for the arrows to start
  // from a known box. Down goes to Two, the next Down passes over Four and wraps to One, and Up
  // wraps backwards past Four to Two.
  One->Select();
  Run("key Down\n");
  EXPECT_NE(Two->GetStatus(SfSelected), 0);
  Run("key Down\n");
  EXPECT_NE(One->GetStatus(SfSelected), 0);
  Run("key Up\n");
  EXPECT_NE(Two->GetStatus(SfSelected), 0);
  // Selected by hand, it still ignores the space bar.
  Four->Select();
  // The 2 left by the T key must survive, and the box must not even be left looking pressed.
  Run("key Space\n");
  EXPECT_EQ(Radios->Value, 2);
  EXPECT_EQ(Four->GetStatus(SfPressed), 0);
}

// Selection has two levels: the window has a selected group and each group has a selected box.
// Space goes down both levels to the box, while Tab acts on the upper one and moves from group to
// group.
TEST_F(Boxes, SpaceChoosesTheSelectedBoxAndTabLeavesTheGroup) {
  Radios->Select();
  One->Select();
  Run("key Space\n");
  EXPECT_EQ(Radios->Value, 1);
  Run("key Tab\n");
  EXPECT_NE(Checks->GetStatus(SfSelected), 0);
  EXPECT_EQ(Radios->GetStatus(SfSelected), 0);
  EXPECT_NE(One->GetStatus(SfSelected), 0) << "the group keeps its own selection";
  // Names the target of the space bar explicitly, so that the result does not depend on which
  // check box the group had selected.
  CheckA->Select();
  Run("key Space\n");
  EXPECT_EQ(Checks->Value, 1);
  EXPECT_EQ(Radios->Value, 1);
}

TEST_F(Boxes, ACaptionIsCutBeforeItsHotKeyIsLookedFor) {
  // The box is 60 wide and the marker takes 20, which leaves 40 pixels for the caption. The cut
  // removes the "&Z", and so no hot key is set that the user could not see.
  TCheckBox* cut = new TCheckBox(10, 50, 60, 0, 4, "Much too long &Z");
  Checks->Insert(cut);
  ASSERT_NE(cut->Text, nullptr);
  EXPECT_EQ(strchr(cut->Text, '&'), nullptr);
  EXPECT_LE(FontSystem->WidthSysStr(cut->Text), 60 - 20);
  EXPECT_EQ(cut->ScanCode, 0);
  // A caption that fits keeps its hot key.
  EXPECT_EQ(CheckA->ScanCode, 'A');
}

// In window coordinates the groups lie at (15, 35) and below; a title cuts
// the engraved line at the top, an untitled group shows it whole.
TEST_F(Boxes, AGroupBoxIsAnEngravedFrameCutByItsTitle) {
  TGroupBox* plain = new TGroupBox(15, 150, 140, 60, nullptr);
  TGroupBox* empty = new TGroupBox(15, 220, 0, 0, "Empty");
  Window->Insert(plain);
  Window->Insert(empty);
  // The whole window is marked for repainting, so the pixels read below come from a fresh paint
  // that includes both new groups.
  Window->Invalidate();
  Paint();
  EXPECT_EQ(plain->Text, nullptr);
  EXPECT_STREQ(Checks->Text, " Checks ");
  const TRect p = OnScreen(plain);
  // The engraving is two rows deep, dark in row 6 and light right below in row 7, which is what
  // makes the line look sunk.
  EXPECT_EQ(Pixel(p._P1._X + 12, p._P1._Y + 6), GroupColor(0, 1));
  EXPECT_EQ(Pixel(p._P1._X + 12, p._P1._Y + 7), GroupColor(0, 3));
  EXPECT_EQ(Pixel(p._P2._X, p._P2._Y), GroupColor(0, 3));
  // Rows 0 to 5 above the line hold nothing but background. Both corners are counted, so the area
  // is 140 by 6, or 840 pixels.
  EXPECT_EQ(Count(p._P1._X, p._P1._Y, p._P2._X, p._P1._Y + 5, GroupColor(0, 2)), 140 * 6);
  const TRect c = OnScreen(Checks);
  EXPECT_EQ(Pixel(c._P1._X + 12, c._P1._Y + 6), GroupColor(0, 2)) << "the title's back";
  EXPECT_GT(Count(c._P1._X + 10, c._P1._Y, c._P1._X + 60, c._P1._Y + 12, GroupColor(0, 0)), 0);
  // The empty group starts at 100 + 15 = 115 and 100 + 220 = 320 on the screen, so this point
  // would lie 5 pixels along its top row.
  EXPECT_EQ(Pixel(120, 320), GroupColor(0, 2)) << "nothing where the empty group is";
}

TEST_F(Boxes, AGroupValueFollowsTheDataOfItsSons) {
  TGroupBox outer(0, 0, 100, 100, nullptr);
  TGroupBox* inner = new TGroupBox(5, 5, 50, 50, nullptr);
  outer.Insert(inner);
  outer.Value = 5;
  inner->Value = 9;
  // A group's data is that of its sons followed by its own value. With one son that makes two
  // ints, the inner 9 first and the outer 5 last, and SetData hands them out in the same order.
  ASSERT_EQ(outer.DataSize(), 2 * int(sizeof(int)));
  int data[2] = {0, 0};
  outer.GetData(data);
  EXPECT_EQ(data[0], 9);
  EXPECT_EQ(data[1], 5);
  // The array is truly const and the cast just satisfies the parameter type, so SetData may read
  // it but must not write to it.
  const int set[2] = {1, 2};
  outer.SetData(const_cast<int*>(set));
  EXPECT_EQ(inner->Value, 1);
  EXPECT_EQ(outer.Value, 2);
}

TEST_F(Boxes, ARadioGroupIsWrittenAndReadBackWithoutItsValue) {
  // A value other than 0 is set before writing, so the 0 found in the copy shows that the stream
  // does not carry it.
  Radios->Value = 2;
  TAtom* read = WrittenAndRead(Radios);
  ASSERT_EQ(Error, 0);
  TGroupBox* group = dynamic_cast<TGroupBox*>(read);
  ASSERT_NE(group, nullptr);
  EXPECT_STREQ(group->Text, " Radios ") << "padded once, not again";
  EXPECT_EQ(group->Value, 0);
  // In the order of insertion, which is also the order in which Son and Next give the boxes back.
  TRadioBox* want[] = {One, Two, Four};
  int n = 0;
  for (TAtom* son = group->Son(); son; son = son->Next(), n++) {
    SCOPED_TRACE(n);
    TRadioBox* box = dynamic_cast<TRadioBox*>(son);
    ASSERT_NE(box, nullptr);
    // Must stay fatal and ahead of the lines below, as a fourth son would index past the end of
    // want.
    ASSERT_LT(n, 3);
    // This is the number the box stands for, which is stored, unlike the group's current choice.
    EXPECT_EQ(box->Value, want[n]->Value);
    EXPECT_STREQ(box->Text, want[n]->Text);
    EXPECT_EQ(box->ScanCode, want[n]->ScanCode);
    EXPECT_EQ(box->ButtonOptions, want[n]->ButtonOptions);
    EXPECT_EQ(box->GetStatus(SfDisabled), want[n]->GetStatus(SfDisabled));
    EXPECT_NE(box->I1, nullptr);
    EXPECT_NE(box->I3, nullptr);
  }
  EXPECT_EQ(n, 3);
  // Two length bytes, low one first, then the 8 characters of the padded title: 2 + 8 = 10. The
  // length is passed explicitly because the string would otherwise end at the zero byte.
  const std::string title("\x08\0 Radios ", 10);
  EXPECT_NE(Bytes.find(title), std::string::npos);
  delete read;
}

TEST_F(Boxes, ACheckBoxReadBackKeepsItsMask) {
  TCheckBox* copy = dynamic_cast<TCheckBox*>(WrittenAndRead(CheckB));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Mask, 2);
  EXPECT_STREQ(copy->Text, "Check &B");
  EXPECT_EQ(copy->ScanCode, 'B');
  // The picture of the mark must be there again after reading, or the copy could not be drawn
  // checked.
  EXPECT_NE(copy->Check, nullptr);
  delete copy;
}

}  // namespace
