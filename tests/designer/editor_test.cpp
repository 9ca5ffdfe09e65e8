// The designer's editor through its own calls, on the headless screen: what
// each edit does to the form, undo and redo of every edit, the form's files,
// and the export as C++.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor.h"
#include "export.h"
#include "exported_form.h"
#include "formfile.h"
#include "gadget_fixture.h"
#include "gadgets/box.h"
#include "gadgets/button.h"
#include "gadgets/dialog.h"
#include "gadgets/formdlg.h"
#include "gadgets/gauge.h"
#include "gadgets/listbox.h"
#include "gadgets/stattext.h"
#include "gadgets/titlebar.h"
#include "kinds.h"
#include "mecanism/atom.h"

namespace {

// The new form stands at (150, 60); its inside starts at (5, 25).
constexpr int FormX = 150, FormY = 60;

// Converts a point given relative to the form into the screen point that Press, Drag and PlaceAt
// take: OnForm(100, 10) is screen (250, 70). It holds only while the form still stands where
// NewForm puts it; once a test has moved the form, the result points somewhere else.
TPoint OnForm(int x, int y) { return TPoint(FormX + x, FormY + y); }

bool Same(TPoint a, TPoint b) { return a._X == b._X && a._Y == b._Y; }

// Gives each test an editor of its own that already holds a new, empty form. The editor works on
// the screen and desktop of the base fixture, so it is made after the base SetUp and destroyed
// before the base TearDown.
class DesignerTest : public GadgetFixture {
 protected:
  DesignerTest() : GadgetFixture(256) {}
  void SetUp() override {
    GadgetFixture::SetUp();
    Editor = std::make_unique<TFormEditor>();
    Editor->NewForm();
  }
  void TearDown() override {
    // Reset by hand, because the member would otherwise be destroyed with the fixture object,
    // after the base TearDown has already run.
    Editor.reset();
    GadgetFixture::TearDown();
  }

  // Goes through the same two steps as a user: pick a kind, then click on the form. One pick
  // serves for one placement, so each call picks again. The result is null where the editor
  // refuses the point, and a valid one dangles once Undo rebuilds the form.
  TZone* Place(int kind, int x, int y) {
    Editor->Pick(kind);
    return Editor->PlaceAt(OnForm(x, y));
  }
  // A left drag on the screen from one point to another.
  void DragFrom(TPoint from, TPoint to) {
    // A failed ASSERT leaves only this helper, not the test that called it; the checks after the
    // drag then report the gadget as not moved.
    ASSERT_TRUE(Editor->Press(from));
    Editor->Drag(to);
    Editor->Release(to);
  }
  // Lists the class names depth first. Every level of recursion puts two more blanks before what
  // it got from below, so a son has two and a grandson four. Comparing two lists therefore
  // compares nesting and order as well as classes.
  static std::vector<std::string> Classes(TObject* object) {
    std::vector<std::string> names = {object->Ident};
    for (TObject* son = object->Son(); son; son = son->Next())
      for (const std::string& name : Classes(son)) names.push_back("  " + name);
    return names;
  }
  std::string File(const char* name) { return Scratch.File(name); }
  // A read error is not reported here; it can only show in the comparison the caller makes with
  // the bytes.
  static TBytes FileBytes(const std::string& path) {
    TBytes bytes;
    std::string error;
    ReadFileBytes(path, bytes, error);
    return bytes;
  }

  std::unique_ptr<TFormEditor> Editor;
};

// ---- Placing -----------------------------------------------------------------------

TEST_F(DesignerTest, PlacesOnTheGridInTheFormAndInsideGroupBoxes) {
  // Both coordinates go to the nearest multiple of 8: 21 becomes 24 and 43 becomes 40. The corners
  // of a TRect are inclusive, hence 159 and 79 below for a box of 160 x 80.
  TZone* group = Place(KindGroupBox, 21, 43);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Father(), Editor->Form());
  EXPECT_TRUE(group->Where == TRect(24, 40, 24 + 159, 40 + 79));
  EXPECT_EQ(Editor->Selected(), group);
  EXPECT_EQ(Editor->Picked(), -1) << "one placement per pick";

  // The point is (37, 62) on the form, which snaps to (40, 64). Stored relative to the group box
  // at (24, 40) that is (16, 24), the position checked below.
  TZone* first = Place(KindCheckBox, 24 + 13, 40 + 22);
  TZone* second = Place(KindCheckBox, 24 + 13, 40 + 45);
  TZone* radio = Place(KindRadioBox, 24 + 90, 40 + 45);
  for (TZone* box : {first, second, radio}) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Father(), group) << "placed inside the group box";
  }
  EXPECT_TRUE(Same(first->Where._P1, TPoint(16, 24)));
  EXPECT_EQ(static_cast<TCheckBox*>(first)->Mask, 1);
  EXPECT_EQ(static_cast<TCheckBox*>(second)->Mask, 2) << "the next free bit";
  // Radio boxes are numbered apart from check boxes: this one gets 1 although two check boxes
  // stand before it in the same group.
  EXPECT_EQ(static_cast<TRadioBox*>(radio)->Value, 1);

  auto* button = static_cast<TStdButton*>(Place(KindButton, 200, 200));
  auto* other = static_cast<TStdButton*>(Place(KindButton, 100, 200));
  EXPECT_EQ(button->Command, FirstButtonCommand);
  EXPECT_EQ(other->Command, FirstButtonCommand + 1);

  // The gauge is picked once for both refusals. The first point has y 10, above the inside that
  // starts at y 25; the second is a bare screen point, left of and above the form.
  Editor->Pick(KindGauge);
  EXPECT_EQ(Editor->PlaceAt(OnForm(100, 10)), nullptr) << "the title bar is not the inside";
  EXPECT_EQ(Editor->PlaceAt(TPoint(10, 10)), nullptr) << "outside the form";
  EXPECT_STREQ(Editor->Form()->Son()->Last()->Ident, IDENTTZONE) << "the editor's zone stays in front";
}

// ---- Mouse ---------------------------------------------------------------------------

TEST_F(DesignerTest, DragsMoveAndHandlesResizeOnTheGrid) {
  TZone* button = Place(KindButton, 40, 40);
  ASSERT_TRUE(button->Where == TRect(40, 40, 119, 62));
  DragFrom(OnForm(50, 50), OnForm(50 + 13, 50 + 3));
  EXPECT_TRUE(Same(button->Where._P1, TPoint(56, 40))) << "53 snaps to 56, 43 to 40";

  Editor->SnapToGrid = false;
  // The drag is 3 to the right and 5 down, so (56, 40) becomes (59, 45). With the grid on, the
  // same drag would end on multiples of 8.
  DragFrom(OnForm(60, 45), OnForm(63, 50));
  EXPECT_TRUE(Same(button->Where._P1, TPoint(59, 45))) << "without the grid, as dragged";
  Editor->SnapToGrid = true;

  // The right handle sits one pixel outside the right edge, at mid-height.
  const TRect before = button->Where;
  // The button now spans x 59 to 138, so the handle is at x 139 and the drag of 30 takes the edge
  // to 169. The pointer also goes far below the button, which must not change its height.
  DragFrom(OnForm(before._P2._X + 1, (before._P1._Y + before._P2._Y) / 2),
           OnForm(before._P2._X + 31, before._P2._Y + 40));
  EXPECT_EQ(button->Where._P2._X + 1, 168) << "169 snaps to 168";
  EXPECT_EQ(button->Where.H(), StdButtonHeight) << "a button keeps its height";

  TZone* gauge = Place(KindGauge, 40, 120);
  // The corner handle is dragged by (16, 24). The new gauge is 120 x 20, so its far edges go from
  // (160, 140) to (176, 164). 176 is on the grid and 164, halfway between two grid lines, goes up
  // to 168: 176 - 40 = 136 and 168 - 120 = 48.
  DragFrom(OnForm(gauge->Where._P2._X + 1, gauge->Where._P2._Y + 1),
           OnForm(gauge->Where._P2._X + 17, gauge->Where._P2._Y + 25));
  EXPECT_EQ(gauge->Where.L(), 136);
  EXPECT_EQ(gauge->Where.H(), 48);
  EXPECT_TRUE(gauge->Inside == TRect(0, 0, 135, 47)) << "the inside follows the size";

  // Nothing selected: the form's own corner handle resizes it, its title bar moves it.
  Editor->Select(nullptr);
  const TRect form = Editor->Form()->Where;
  // The drag is (40, 14), so 320 x 240 would become 360 x 254, and 254 snaps to 256. For the form
  // it is the size that snaps and not the far edge, since its origin (150, 60) is itself off the
  // grid.
  DragFrom(TPoint(form._P2._X - 6, form._P2._Y - 6), TPoint(form._P2._X + 34, form._P2._Y + 8));
  EXPECT_EQ(Editor->Form()->Where.L(), 360);
  EXPECT_EQ(Editor->Form()->Where.H(), 256);
  // OnForm still fits here because the resize left the origin alone. After this drag it no longer
  // does, so the move comes last in the test.
  DragFrom(OnForm(100, 10), OnForm(110, 30));
  EXPECT_TRUE(Same(Editor->Form()->Where._P1, TPoint(160, 80)));
}

// ---- Keys ------------------------------------------------------------------------------

TEST_F(DesignerTest, ArrowsNudgeAndTabWalksTheGadgetsInOrder) {
  TZone* group = Place(KindGroupBox, 16, 40);
  TZone* box = Place(KindCheckBox, 32, 64);
  TZone* button = Place(KindButton, 16, 160);
  Editor->Select(nullptr);
  // Tab goes depth first: the group, the box inside it, then the button, and from the last gadget
  // round to the first again.
  const std::vector<TZone*> order = {group, box, button, group};
  for (TZone* expected : order) {
    EXPECT_EQ(Editor->Key(KbTab), 1);
    EXPECT_EQ(Editor->Selected(), expected);
  }
  Editor->Select(nullptr);
  Editor->Key(KbShiftTab);
  EXPECT_EQ(Editor->Selected(), button) << "Shift+Tab from the form: the last gadget";
  // Walking backwards also leaves the check box selected, and the nudges below act on that
  // selection.
  Editor->Key(KbShiftTab);
  EXPECT_EQ(Editor->Selected(), box);

  // Undo rebuilds the form: the selection is asked for again after it.
  const TPoint start = box->Where._P1;
  // Each row holds a key and the displacement it must give. The first four move by one pixel even
  // though the grid is on; the last four move by a whole grid step of 8.
  struct {
    int key, dx, dy;
  } nudges[] = {{0x4D00, 1, 0}, {0x4B00, -1, 0}, {0x5000, 0, 1}, {0x4800, 0, -1},
                {0xCA00, 8, 0}, {0xCB00, -8, 0}, {0xC900, 0, 8}, {0xC800, 0, -8}};
  for (auto& n : nudges) {
    Editor->Key(n.key);
    EXPECT_TRUE(Same(Editor->Selected()->Where._P1, TPoint(start._X + n.dx, start._Y + n.dy)))
        << std::hex << n.key;
    // Takes the nudge back, so that every row starts from the same place. The selection has to
    // survive the rebuild, or the next key would have no check box to move.
    Editor->Undo();
    EXPECT_TRUE(Same(Editor->Selected()->Where._P1, start)) << std::hex << n.key;
  }

  // The group is fetched anew: the pointers kept from placing went stale with the first Undo. It
  // is the first gadget in the order that Tab follows.
  Editor->Select(Editor->Gadgets().front());
  Editor->Key(0x5300);   // Del
  ASSERT_EQ(Editor->Gadgets().size(), 1u) << "the group goes with its boxes";
  EXPECT_EQ(Editor->Gadgets().front()->Register, REGTSTDBUTTON);
  EXPECT_EQ(Editor->Selected(), nullptr);
}

// ---- Undo ---------------------------------------------------------------------------

TEST_F(DesignerTest, EveryEditIsUndoneAndRedone) {
  // states[i] holds the form's bytes after i edits, with the untouched new form at 0. Undo and
  // redo are both checked against this list.
  std::vector<TBytes> states = {Editor->Bytes()};
  // Runs one edit and records the result. The check that the bytes differ matters: an edit that
  // did nothing would let the comparisons after undo and redo pass without proving anything.
  auto edit = [&](auto&& change) {
    change();
    states.push_back(Editor->Bytes());
    EXPECT_NE(states.back(), states[states.size() - 2]) << "edit " << states.size() - 1;
  };
  edit([&] { Place(KindGroupBox, 16, 40); });
  edit([&] { Place(KindRadioBox, 32, 64); });
  // The radio box was placed at (32, 64), so the press lands on it and not on the group around it.
  // It stays selected for the nudge, the new caption and the deletion that follow.
  edit([&] { DragFrom(OnForm(40, 68), OnForm(48, 76)); });
  edit([&] { Editor->Key(0xCA00); });
  edit([&] {
    SetCaption(Editor->Selected(), "&Second");
    // The caption was set on the gadget directly; Changed makes it a step that a single Undo takes
    // back.
    Editor->Changed();
  });
  edit([&] { Editor->Key(0x5300); });
  edit([&] {
    // A null gadget means the form itself, here made 400 x 300 at (100, 50).
    Editor->SetBounds(nullptr, TRect(100, 50, 100 + 399, 50 + 299));
    Editor->Changed();
  });
  edit([&] {
    Editor->SetTitle("Options");
    Editor->Changed();
  });
  // Goes back one edit at a time, down to the new form in states[0]. There Undo has nothing left
  // and the form counts as unmodified again.
  for (size_t i = states.size() - 1; i > 0; i--) {
    ASSERT_TRUE(Editor->Undo());
    EXPECT_EQ(Editor->Bytes(), states[i - 1]) << "undo to state " << i - 1;
  }
  EXPECT_FALSE(Editor->Undo());
  EXPECT_FALSE(Editor->Modified());
  for (size_t i = 1; i < states.size(); i++) {
    ASSERT_TRUE(Editor->Redo());
    EXPECT_EQ(Editor->Bytes(), states[i]) << "redo to state " << i;
  }
  EXPECT_FALSE(Editor->Redo());
  EXPECT_EQ(Editor->Title(), "Options");
}

// ---- Files --------------------------------------------------------------------------

TEST_F(DesignerTest, SavedFormsReopenAsTheyWereAndSaveToTheSameBytes) {
  Place(KindGroupBox, 16, 40);
  Place(KindCheckBox, 32, 64);
  Place(KindOk, 16, 200);
  Editor->SetTitle("Print");
  Editor->SetColorGroup(3);
  // One call covers both the title and the colour group set above.
  Editor->Changed();
  std::string error;
  ASSERT_FALSE(Editor->Save(error)) << "untitled: Save needs a name";
  ASSERT_TRUE(Editor->SaveAs(File("a.dlg"), error)) << error;
  EXPECT_FALSE(Editor->Modified());
  const TBytes saved = FileBytes(File("a.dlg"));

  // A second editor lives beside the first, so what it shows can only come from the file. Being
  // local, it is gone before TearDown destroys the other one.
  TFormEditor other;
  ASSERT_TRUE(other.Open(File("a.dlg"), error)) << error;
  EXPECT_EQ(other.Title(), "Print") << "the title is kept in the file";
  EXPECT_EQ(other.Form()->ColorGroup, 3);
  EXPECT_EQ(other.Gadgets().size(), 3u);
  EXPECT_EQ(Classes(other.Form()), Classes(Editor->Form()));
  ASSERT_TRUE(other.SaveAs(File("b.dlg"), error)) << error;
  EXPECT_EQ(FileBytes(File("b.dlg")), saved);
  other.Nudge(0, 0);
  EXPECT_FALSE(other.Modified()) << "no change, no difference";
}

// The file comes from WriteObject and not from the editor. Opening, moving and saving it must keep
// the class TDialog, the tree and the colour byte, without turning it into the kind of form
// NewForm makes.
TEST_F(DesignerTest, AFileAnApplicationWroteKeepsItsTree) {
  auto* dialog = new TDialog(20, 30, 300, 200, "Written by code");
  auto* group = new TGroupBox(10, 30, 200, 60, "Paper");
  group->Insert(new TRadioBox(10, 20, 90, 0, 1, "A&4"));
  dialog->Insert(group);
  dialog->Insert(new TStaticText(10, 100, 100, 24, "Label"));
  dialog->Insert(new TOkButton(10, 150));
  {
    // The inner block ends the life of the disk object, so the file is closed before its bytes are
    // read below.
    TDisk disk(File("app.obj").c_str(), DiskWrite);
    WriteObject(&disk, dialog);
  }
  // Noted now, because the dialog is deleted before the saved file is compared with it.
  const std::vector<std::string> tree = Classes(dialog);
  delete dialog;
  const TBytes written = FileBytes(File("app.obj"));

  std::string error;
  ASSERT_TRUE(Editor->Open(File("app.obj"), error)) << error;
  EXPECT_EQ(Editor->Form()->Register, REGTDIALOG);
  EXPECT_FALSE(Editor->TitleKept());
  // Makes a real change, so that the last check, bytes unlike those first written, shows that Save
  // did write the file.
  Editor->Nudge(1, 0);
  ASSERT_TRUE(Editor->Save(error)) << error;
  TDisk disk(File("app.obj").c_str(), DiskRead);
  TAtom* again = ReadObject(&disk);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Classes(static_cast<TObject*>(again)), tree);
  EXPECT_EQ(static_cast<TWindow*>(again)->ColorGroup, 0) << "the dialog's colour byte as written";
  delete again;
  EXPECT_NE(FileBytes(File("app.obj")), written);
}

TEST_F(DesignerTest, FilesItCannotEditAreRefusedWithTheirReasonAndLeftAlone) {
  Place(KindButton, 16, 40);
  std::string error;
  ASSERT_TRUE(Editor->SaveAs(File("good.dlg"), error));
  const TBytes good = FileBytes(File("good.dlg"));
  TBytes colour = good;   // the window's colour group byte, before the title "Dialog"
  // Counted from the end of the file, so the place is right only as long as the form keeps the
  // title "Dialog"; a longer title would move the byte.
  colour[colour.size() - 9] = 9;
  TBytes twice = good;
  twice.insert(twice.end(), good.begin(), good.end());
  // A gauge on its own: class 24, no sons, status 8, options 0, two rectangles.
  TBytes gauge = {24, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0};
  // The two rectangles are four 4-byte numbers each, 32 bytes in all, left at zero.
  gauge.resize(gauge.size() + 32, 0);
  struct {
    const char* name;
    TBytes bytes;
    // A part of the message to look for. The empty one of the cut file is found in every message,
    // so that case checks only the refusal and its effects.
    const char* reason;
  } cases[] = {
      {"empty.dlg", {}, "read in a disk file"},
      {"cut.dlg", TBytes(good.begin(), good.begin() + good.size() / 2), ""},
      {"gauge.dlg", gauge, "no dialog or window"},
      {"twice.dlg", twice, "more than one object"},
      {"class.dlg", {0x7f, 0x7f, 0, 0, 0, 0}, "Damaged object file"},
      {"colour.dlg", colour, "Damaged object file"},
  };
  // All cases go through the same editor, so each Open also shows that the refusal before it left
  // the editor usable. Error must be 0 again, since the toolkit's calls share that variable.
  for (auto& c : cases) {
    std::string path = File(c.name);
    ASSERT_TRUE(WriteFileBytes(path, c.bytes, error));
    error.clear();
    EXPECT_FALSE(Editor->Open(path, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(FileBytes(path), c.bytes) << c.name << " untouched";
    EXPECT_EQ(Editor->FileName(), "") << c.name << ": a new untitled form";
    EXPECT_TRUE(Editor->Gadgets().empty()) << c.name;
    EXPECT_EQ(Error, 0) << c.name;
  }
  EXPECT_FALSE(Editor->Open(File("missing.dlg"), error));
  EXPECT_FALSE(error.empty());
}

// ---- Export -----------------------------------------------------------------------------

// The form of exported_form.cpp, made with the editor.
void MakeExportedForm(TFormEditor& editor, std::function<TZone*(int, int, int)> place) {
  // The placing comes in as a function because Place is a protected member of the fixture. The
  // order of the calls is part of the result: the export inserts the gadgets in this order, and
  // the numbers 100, 101 and 102 go to the button, the list box and the scroll bar in turn.
  TZone* group = place(KindGroupBox, 16, 40);
  place(KindCheckBox, 32, 64);
  place(KindRadioBox, 32, 88);
  place(KindStaticText, 200, 40);
  place(KindGauge, 200, 80);
  TZone* button = place(KindButton, 200, 120);
  button->SetStatus(SfDisabled);
  place(KindOk, 16, 200);
  place(KindCancel, 96, 200);
  SetCaption(place(KindInputLine, 16, 144), "Name");
  static_cast<TListBox*>(place(KindListBox, 184, 144))->SetSelected(1);
  place(KindVScrollBar, 296, 40);
  // The group is enlarged to 168 x 96 only after its boxes are in it; they keep their places, (16,
  // 24) and (16, 48) from its corner.
  editor.SetBounds(group, TRect(16, 40, 16 + 167, 40 + 95));
  editor.SetTitle("Exported \"form\"");
  editor.Changed();
}

// Checks the export twice. Its text must equal exported_form.cpp, and that file, compiled into
// this test, must build a form with the same bytes as the one in the editor. The first check alone
// would not show that the code does what it says.
TEST_F(DesignerTest, TheExportBuildsTheSameForm) {
  MakeExportedForm(*Editor, [this](int kind, int x, int y) { return Place(kind, x, y); });
  const std::string text = Editor->ExportCpp("BuildExportedForm");
  std::ifstream in(ORVEX_EXPORTED_FORM);
  const std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, kept) << "exported_form.cpp is the export of this form; if the export "
                           "changed on purpose, write it there:\n"
                        << text;

  // The form is put on the desktop before its bytes are taken, and its colour group is read only
  // after that, because inserting a dialog can change the group.
  TWindow* built = BuildExportedForm();
  Desktop->Insert(built);
  EXPECT_EQ(FormBytes(built, built->ColorGroup), Editor->Bytes());
  delete built;
}

}  // namespace
