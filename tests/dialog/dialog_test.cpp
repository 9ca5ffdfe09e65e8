// Dialogs, static texts and gauges on the running toolkit, the register of
// the gadget classes and a dialog with every gadget through an object file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include "gadget_scene.h"
#include "gadgets/box.h"
#include "gadgets/button.h"
#include "gadgets/dialog.h"
#include "gadgets/formdlg.h"
#include "gadgets/gauge.h"
#include "gadgets/stattext.h"
#include "gadgets/wframe.h"
#include "graphics/fontsys.h"

namespace {

// A dialog at (100, 80), 300 x 220, on the desktop.
class DialogScene : public GadgetScene {
 protected:
  // Makes the dialog without showing it, so that a test can still change it or add gadgets before
  // Show.
  void SetUp() override {
    GadgetScene::SetUp();
    Dialog = new TDialog(100, 80, 300, 220, "Dialog");
  }
  // Inserting comes first, as only a dialog on the desktop is painted. Gadgets added before this
  // call appear in the same Paint.
  void Show() {
    Desktop->Insert(Dialog);
    Paint();
  }
  // The dialog's background colour, seen wherever a gadget paints nothing.
  static GrColor Back() { return GroupColor(1, 2); }

  // From Show on the dialog hangs in the desktop's tree. A test that unlinks it has to delete it
  // itself.
  TDialog* Dialog = nullptr;
};

// ---- Dialog ---------------------------------------------------------------------

TEST_F(DialogScene, ADialogShowsGroupOneOnceInsertedAndCannotBeResized) {
  // Group 3 is set on purpose before the dialog is inserted, to show that inserting puts group 1
  // in its place.
  Dialog->SetColorGroup(3);
  Show();
  EXPECT_EQ(Dialog->ColorGroup, 1);
  EXPECT_EQ(Pixel(100 + 150, 80 + 150), Back());
  EXPECT_EQ(Pixel(100 + 20, 80 + 10), GroupColor(1, 1)) << "the title bar of the active dialog";

  // Never inserted, so it shows what the constructor alone sets up. The rectangle is 200 x 100;
  // the inside leaves 5 pixels at the left, right and bottom and 25 at the top, which gives (5,
  // 25) to (194, 94).
  TDialog made(TRect(10, 10, 209, 109), "Made with a rectangle");
  EXPECT_TRUE(made.Where == TRect(10, 10, 209, 109));
  EXPECT_EQ(made.GetOptions(OfStdWindow), 0);
  TWindowFrame* frame = dynamic_cast<TWindowFrame*>(made.Son());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Son(), nullptr) << "no corners";
  EXPECT_TRUE(made.Inside == TRect(5, 25, 194, 94));
}

// ---- Static text ----------------------------------------------------------------

TEST_F(DialogScene, AStaticTextIsCutToItsWidthAndDrawnAtFourFour) {
  const char* label = "A label far too long for its zone";
  TStaticText* text = new TStaticText(20, 40, 100, 24, label);
  // A null text is allowed: the zone paints nothing, and the last check finds the dialog's
  // background in every pixel of it.
  TStaticText* empty = new TStaticText(20, 80, 100, 24, nullptr);
  Dialog->Insert(text);
  Dialog->Insert(empty);
  Show();

  // The checks on the kept length make sure that something was cut and something was left. What is
  // left must be the start of the label.
  const size_t kept = std::strlen(text->Text);
  ASSERT_GT(kept, 0u);
  ASSERT_LT(kept, std::strlen(label));
  EXPECT_EQ(std::string(label, kept), text->Text);
  // The text starts at x 4, so 96 of the 100 pixels are free for it. What was kept fits, and one
  // letter more would not: the cut is as late as it can be.
  EXPECT_LE(FontSystem->WidthStr(text->Text), 100 - 4);
  EXPECT_GT(FontSystem->WidthStr(std::string(label, kept + 1).c_str()), 100 - 4);

  const TRect r = OnScreen(text);
  const GrColor ink = SysColorValue(0);
  // Proves that letters are there at all; without it, the two counts of 0 below would also hold
  // for an empty zone.
  EXPECT_GT(Count(r._P1._X, r._P1._Y, r._P2._X, r._P2._Y, ink), 50);
  EXPECT_EQ(Count(r._P1._X, r._P1._Y, r._P1._X + 3, r._P2._Y, ink), 0) << "nothing left of x 4";
  EXPECT_EQ(Count(r._P1._X, r._P1._Y, r._P2._X, r._P1._Y + 3, ink), 0) << "nothing above y 4";
  // Ink and background together fill the whole zone, so there is no third colour and no box behind
  // the letters.
  EXPECT_EQ(Count(r._P1._X, r._P1._Y, r._P2._X, r._P2._Y, ink) +
                Count(r._P1._X, r._P1._Y, r._P2._X, r._P2._Y, Back()),
            r.L() * r.H())
      << "a label paints only its letters";

  const TRect e = OnScreen(empty);
  EXPECT_EQ(Count(e._P1._X, e._P1._Y, e._P2._X, e._P2._Y, Back()), e.L() * e.H());
}

// ---- Gauge ----------------------------------------------------------------------

// A gauge 104 x 24 at (20, 40) in the dialog.
class GaugeScene : public DialogScene {
 protected:
  // The bevel takes 2 pixels on each side, so a gauge 104 wide has 100 columns inside, one for
  // each per cent. Box is taken after Show, when the gauge has its final place on the screen.
  void SetUp() override {
    DialogScene::SetUp();
    Gauge = new TGauge(20, 40, 104, 24);
    Dialog->Insert(Gauge);
    Show();
    Box = OnScreen(Gauge);
  }
  // Columns x1..x2 (gauge coordinates) of the row 3 pixels under the inner top, in one colour.
  int RowCount(int x1, int x2, GrColor c) {
    // Row 3 of the gauge lies inside the bevel and above the digits of the number, so every pixel
    // in it belongs to the done part or to the rest. Both end columns count.
    return Count(Box._P1._X + x1, Box._P1._Y + 3, Box._P1._X + x2, Box._P1._Y + 3, c);
  }
  TGauge* Gauge = nullptr;
  TRect Box;
};

TEST_F(GaugeScene, TheDonePartGrowsFromTheLeftUnderACentredNumber) {
  const GrColor done = GroupColor(1, 1), rest = GroupColor(1, 2), number = GroupColor(1, 3);
  // For 50, columns 2 to 51 are done and 52 to 101 are the rest. At 0 the done range is 2 to 1 and
  // at 100 the rest is 102 to 101: empty ranges that must count 0.
  struct {
    int value;
    int doneColumns;  // x 2 .. doneColumns + 1
  } cases[] = {{0, 0}, {50, 50}, {100, 100}};
  for (const auto& c : cases) {
    Gauge->SetValue(c.value);
    Paint();
    // The first count covers the whole row, the second only its left part. When both agree, no
    // done pixel lies further right.
    EXPECT_EQ(RowCount(2, 101, done), c.doneColumns) << c.value;
    EXPECT_EQ(RowCount(2, c.doneColumns + 1, done), c.doneColumns) << c.value;
    EXPECT_EQ(RowCount(c.doneColumns + 2, 101, rest), 100 - c.doneColumns) << c.value;
    // The sunken bevel: shade top-left, light bottom-right.
    EXPECT_EQ(Pixel(Box._P1._X, Box._P1._Y), GroupColor(1, 1)) << c.value;
    EXPECT_EQ(Pixel(Box._P2._X, Box._P2._Y), GroupColor(1, 3)) << c.value;
    // The search stays inside the bevel, because the bevel's light edge has the same colour as the
    // number.
    const auto columns =
        Columns(Box._P1._X + 2, Box._P1._Y + 2, Box._P2._X - 2, Box._P2._Y - 2, number);
    ASSERT_GE(columns.first, 0) << c.value;
    EXPECT_NEAR((columns.first + columns.second) / 2.0, Box._P1._X + 52, 2.0) << c.value;
    // The number is drawn in bold, so its width is measured in bold too. The regular face is put
    // back at once, as the next Paint and the check at the end count on it.
    FontSystem->ChooseFace(FaceBold);
    const int width = FontSystem->WidthStr((std::to_string(c.value) + " %").c_str());
    FontSystem->ChooseFace(FaceRegular);
    EXPECT_NEAR(columns.second - columns.first + 1, width, 2) << c.value;
  }
  EXPECT_EQ(FontSystem->Options.txo_xalign, GR_ALIGN_DEFAULT) << "the alignment is put back";
  EXPECT_EQ(FontSystem->Options.txo_font, FontSystem->Fonts[FaceRegular]);
}

TEST_F(GaugeScene, SetValueIgnoresOutOfRangeAndUnchangedValues) {
  Gauge->SetValue(30);
  // Uses up the redraw that the change to 30 asked for; what is pending later can then only come
  // from the calls in the loop.
  Paint();
  for (int value : {101, -1, 30, 1000}) {
    Gauge->SetValue(value);
    EXPECT_EQ(Gauge->CurrentValue, 30) << value;
    EXPECT_TRUE(NothingPending()) << value;
  }
  Gauge->SetValue(100);
  EXPECT_EQ(Gauge->CurrentValue, 100);
  // Going from 30 to 100 must ask for one single redraw, of the part inside the bevel, since the
  // bevel itself does not change with the value.
  TScreenZone* pending = Desktop->ToDrawZones->Son();
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(pending->Next(), nullptr);
  EXPECT_TRUE(pending->Where ==
              TRect(Box._P1._X + 2, Box._P1._Y + 2, Box._P2._X - 2, Box._P2._Y - 2))
      << "only the inside of the bevel";
}

// ---- Register and object files ---------------------------------------------------

TEST_F(GadgetScene, TheGadgetClassesTakeTheirNumbersInOrder) {
  std::fflush(RegisterLog->FileHandle);  // the log stays open for the run
  const std::string log = testing_support::FileBytes(Scratch.File("REGISTER.LOG"));
  const char* classes[] = {"TAtom",       "TObject",        "TZone",        "TDesktop",
                           "TWindow",     "TMappingObject", "TWindowFrame", "TWindowFrameCorner",
                           "TWindowBack", "TStdWindow",     "TDialog",      "TTitleBar",
                           "TStdDesktop", "TDeskWin",       "TDeskFrame",   "TButton",
                           "TStdButton",  "TStaticText",    "TGroupBox",    "TItemBox",
                           "TCheckBox",   "TRadioBox",      "TMenuChoice",  "TMenu",
                           "TGauge",
                           // the later classes; the application registers the
                           // tool windows before them
                           "TInputLine", "TScrollBar", "TListBox", "TFormDialog"};
  std::string expected = "ORVEX Object Register\r\n\r\n";
  // A class's number is its place in the list, written with four hexadecimal digits: TDialog at 10
  // gives "000A - TDialog". A class registered earlier or later shifts all the numbers after it,
  // and object files store these numbers.
  for (int i = 0; i < int(std::size(classes)); i++) {
    char line[40];
    std::snprintf(line, sizeof line, "%04X - %s\r\n", i, classes[i]);
    expected += line;
  }
  EXPECT_EQ(log, expected);
  EXPECT_EQ(REGTGAUGE, 24);
  EXPECT_EQ(REGTDIALOG, 10);
  EXPECT_EQ(REGTFORMDIALOG, 28);

  const std::string debug = testing_support::FileBytes(Scratch.File("DEBUG.TXT"));
  EXPECT_NE(debug.find("  GRAPHICS...  OK.\r\n  GADGETS...   Initialized\r\n"), std::string::npos)
      << debug;

  // The desktop prototype does not take the place of the desktop in use.
  TDesktop* inUse = Desktop;
  InitGadgets();  // a second set of prototypes, numbered from 28
  EXPECT_EQ(Desktop, inUse);
}

// The atoms of a tree, depth first.
void Flatten(TAtom* atom, std::vector<TAtom*>& atoms) {
  // A father comes before his sons, so two trees of the same shape give lists in which equal
  // positions hold matching atoms.
  atoms.push_back(atom);
  for (TAtom* son = atom->Son(); son; son = son->Next()) Flatten(son, atoms);
}

// Writes the dialog, reads it back and compares the two trees atom by atom, then writes the copy
// and compares the bytes. The second pass reaches fields that the atom by atom checks do not look
// at.
TEST_F(DialogScene, ADialogWithEveryGadgetComesBackFromAnObjectFile) {
  Dialog->Insert(new TStdButton(10, 30, 80, 5000, 0, 0, "&Apply", nullptr));
  TGroupBox* group = new TGroupBox(10, 60, 150, 80, "Options");
  group->Insert(new TCheckBox(10, 20, 120, 0, 4, "&Sound"));
  group->Insert(new TRadioBox(10, 40, 120, 0, 7, "&Loud"));
  Dialog->Insert(group);
  Dialog->Insert(new TStaticText(10, 150, 150, 20, "Static"));
  TGauge* gauge = new TGauge(10, 180, 150, 20);
  gauge->SetValue(70);
  Dialog->Insert(gauge);
  Show();
  Dialog->UnLink();  // off the desktop, unselected, as the reader makes it

  TAtom* copy = WrittenAndRead(Dialog);
  ASSERT_EQ(Error, 0);
  ASSERT_NE(copy, nullptr);
  // Kept aside, because the second WrittenAndRead replaces Bytes.
  const std::string bytes = Bytes;

  std::vector<TAtom*> before, after;
  Flatten(Dialog, before);
  Flatten(copy, after);
  ASSERT_EQ(before.size(), after.size());
  std::vector<std::string> idents;
  for (size_t i = 0; i < before.size(); i++) {
    idents.push_back(after[i]->Ident);
    EXPECT_EQ(typeid(*after[i]), typeid(*before[i])) << i;
    EXPECT_EQ(after[i]->Register, before[i]->Register) << i;
    // The cast holds for every atom in this tree, as the class names checked below are all zones.
    TZone* a = static_cast<TZone*>(after[i]);
    TZone* b = static_cast<TZone*>(before[i]);
    EXPECT_TRUE(a->Where == b->Where && a->Inside == b->Inside) << i << " " << a->Ident;
    EXPECT_EQ(a->Options, b->Options) << i << " " << a->Ident;
    EXPECT_EQ(a->Status, b->Status) << i << " " << a->Ident;
  }
  EXPECT_EQ(idents, (std::vector<std::string>{"TDialog", "TWindowFrame", "TTitleBar", "TWindowBack",
                                              "TStdButton", "TGroupBox", "TCheckBox", "TRadioBox",
                                              "TStaticText", "TGauge"}));
  EXPECT_EQ(static_cast<TWindow*>(copy)->ColorGroup, 1);
  // The positions are those in the list above: the static text is at 8 and the gauge at 9.
  EXPECT_STREQ(static_cast<TStaticText*>(after[8])->Text, "Static");
  EXPECT_EQ(static_cast<TGauge*>(after[9])->CurrentValue, 0) << "a gauge's value is not stored";

  // Every field of every class is written again as it was read.
  delete WrittenAndRead(copy);
  EXPECT_EQ(Bytes, bytes);
  ASSERT_GE(bytes.size(), 2u);
  // The class number comes first in the file, low byte first. The length 2 is needed because the
  // string holds a zero byte.
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x0A\x00", 2)) << "TDialog is class 10";
  delete copy;
  // Unlinked above, so the desktop no longer deletes it.
  delete Dialog;
}

}  // namespace
