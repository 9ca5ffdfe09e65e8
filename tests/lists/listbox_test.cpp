// List boxes: the selection with keys, type-ahead and the mouse, scrolling
// through their own bar, the data record, the stream form, the drawing, and
// a long list that costs what is visible.
#include <gtest/gtest.h>

#include <string>

#include "list_scene.h"
#include "platform/clock/clock.h"

namespace {

using ListBoxes = ListScene;

// Each key starts from the state the one before it left, so the rows depend on their order. The
// first Down turns "nothing selected" (-1) into item 0, and Up at item 0 stays there. PgDn moves
// by one full view: from 0 to item `rows`, which lies just below the view, so the top moves to 1.
// With 50 items the last possible top is 50 - rows, where End and a further Down both stay. PgUp
// then selects 49 - rows, one above that top, and the view follows by a single row.
TEST_F(ListBoxes, KeysMoveTheSelectionAndKeepItInView) {
  AddItems(50);
  const int rows = List->VisibleRows();
  ASSERT_GT(rows, 3);
  EXPECT_EQ(List->Selected(), -1);
  struct {
    const char* key;
    int selected, top;
  } keys[] = {{"Down", 0, 0},          {"Down", 1, 0},
              {"Up", 0, 0},            {"Up", 0, 0},
              {"PgDn", rows, 1},       {"End", 49, 50 - rows},
              {"Down", 49, 50 - rows}, {"PgUp", 49 - rows, 49 - rows},
              {"Home", 0, 0}};
  for (const auto& k : keys) {
    Run((std::string("key ") + k.key + "\n").c_str());
    EXPECT_EQ(List->Selected(), k.selected) << k.key;
    EXPECT_EQ(List->TopIndex(), k.top) << k.key;
    EXPECT_EQ(List->ScrollBar->Value, k.top) << k.key;
  }
  Run("key Enter\n");
  EXPECT_EQ(CommandsOf(CmList, List), 1);
  // The other bar takes the focus, so this Down has to pass the list by.
  Horizontal->Select();
  Run("key Down\n");
  EXPECT_EQ(List->Selected(), 0) << "no keys without the focus";
}

TEST_F(ListBoxes, EnterWithoutASelectionIsLeftToTheOthers) {
  AddItems(3);
  Run("key Enter\n");
  EXPECT_EQ(CommandsOf(CmList, List), 0);
}

TEST_F(ListBoxes, TypedLettersSelectTheNextItemThatBeginsWithThem) {
  for (const char* item : {"apple", "Banana", "blueberry", "cherry", "Avocado", "blackberry"})
    List->AddItem(item);
  // The cases run in order, and each search starts from the selection left before it. "b" goes 1,
  // 2, 5 and then wraps to 1; "a" from 1 finds Avocado at 4 before apple, so case does not matter.
  // "bl" from 0 passes Banana on its first letter and moves to 2 on its second. "z" matches
  // nothing and leaves 5 selected.
  struct {
    const char* typed;
    long pauseMs;   // before the letters
    int selected;
  } cases[] = {
      {"b", 0, 1},      {"b", 2000, 2},   {"b", 2000, 5},  {"b", 2000, 1},
      {"a", 2000, 4},   {"A", 2000, 0},   {"bl", 2000, 2}, {"bla", 2000, 5},
      {"z", 2000, 5},   {"ch", 2000, 3},
  };
  for (const auto& c : cases) {
    // Two seconds end the prefix typed before; without them the letters would add up to one longer
    // prefix, as the two of "bl" do.
    platform::clock::Advance(c.pauseMs);
    Run((std::string("type ") + c.typed + "\n").c_str());
    EXPECT_EQ(List->Selected(), c.selected) << c.typed;
  }
}

TEST_F(ListBoxes, AClickSelectsADragFollowsAndADoubleClickPostsTheCommand) {
  AddItems(40);
  // The focus is moved off the list first, otherwise the check after the click would pass without
  // the click doing anything.
  Horizontal->Select();
  Run(("move 200 " + std::to_string(RowY(2)) + "\nclick left\n").c_str());
  EXPECT_EQ(List->Selected(), 2);
  EXPECT_NE(List->GetStatus(SfSelected), 0) << "the click gives the list the focus";
  EXPECT_EQ(CommandsOf(CmList, List), 0);

  // The wait keeps this press from pairing with the click before it as a double click.
  Run(("wait 1000\npress left\nmove 200 " + std::to_string(RowY(4)) + "\nrelease left\n").c_str());
  EXPECT_EQ(List->Selected(), 4);
  // This point lies under the list's lower edge, where no row can be hit. The press selects row 4
  // again, then the two moves, one pixel apart in x, bring it to 5 and 6.
  const int below = OnScreen(List)._P2._Y + 20;
  Run(("wait 1000\npress left\nmove 200 " + std::to_string(below) + "\n").c_str());
  Run(("move 201 " + std::to_string(below) + "\nrelease left\n").c_str());
  EXPECT_EQ(List->Selected(), 6) << "one row further at each move below";

  Run(("wait 1000\nmove 200 " + std::to_string(RowY(1)) + "\nclick left\nclick left\n").c_str());
  EXPECT_EQ(List->Selected(), 1);
  EXPECT_EQ(CommandsOf(CmList, List), 1) << "the double click";
  Run("wait 1000\nclick left\n");
  EXPECT_EQ(CommandsOf(CmList, List), 1) << "a single click later";
}

TEST_F(ListBoxes, TheWheelAndTheBarScrollTheItems) {
  AddItems(100);
  // Two notches towards the user scroll 2 * 3 = 6 rows.
  Run(("move 200 " + std::to_string(RowY(1)) + "\nwheel -2\n").c_str());
  EXPECT_EQ(List->TopIndex(), 6);
  EXPECT_EQ(List->Selected(), -1) << "scrolling leaves the selection alone";
  // Five pixels above the bar's lower end is inside its high arrow, so the top goes from 6 to 7.
  // The click after it on row 0 must then select item 7, not item 0.
  Run(ClickAt(List->ScrollBar, 8, List->ScrollBar->Where.H() - 5).c_str());
  EXPECT_EQ(List->TopIndex(), 7);
  Run(("move 200 " + std::to_string(RowY(0)) + "\nclick left\n").c_str());
  EXPECT_EQ(List->Selected(), 7) << "the rows shown are the scrolled ones";
}

TEST_F(ListBoxes, TheBarFollowsTheListWhenTheWindowResizesIt) {
  AddItems(100);
  const int rows = List->VisibleRows();
  List->SetOptions(OfFollowRight | OfFollowBottom);
  // The arguments are changes of width and height, not a new size: two more row heights give two
  // more visible rows. The bar's place is in the list's own coordinates, along its right edge and
  // over its full height. Its maximum is the last possible top index, so it shrinks by as much as
  // the page grows.
  List->DoChangeSize(30, 2 * List->RowHeight());
  EXPECT_TRUE(List->ScrollBar->Where ==
              TRect(List->Where.L() - ScrollBarSize, 0, List->Where.L() - 1, List->Where.H() - 1));
  EXPECT_EQ(List->VisibleRows(), rows + 2);
  EXPECT_EQ(List->ScrollBar->Maximum, 100 - rows - 2);
  EXPECT_EQ(List->ScrollBar->PageSize, rows + 2);
}

TEST_F(ListBoxes, TheRecordIsTheSelectedIndex) {
  AddItems(30);
  EXPECT_EQ(List->DataSize(), 4);
  struct {
    int32_t given, selected;
  } cases[] = {{25, 25}, {-1, -1}, {30, -1}, {0, 0}, {-7, -1}};
  // An index outside the items clears the selection instead of being moved to the nearest item: 30
  // is one past the last of 30 items and reads back as -1, like -7.
  for (const auto& c : cases) {
    int32_t data = c.given;
    List->SetData(&data);
    List->GetData(&data);
    EXPECT_EQ(data, c.selected) << c.given;
  }
  // The last case left nothing selected, so this sets 25 anew; the two checks together say top <=
  // 25 < top + rows.
  List->SetData(&cases[0].given);
  EXPECT_LE(List->TopIndex(), 25);
  EXPECT_GT(List->TopIndex() + List->VisibleRows(), 25) << "scrolled into view";
}

TEST_F(ListBoxes, TheSelectionShowsTheFocusAndLongItemsStayInTheirRows) {
  List->AddItem(std::string(400, 'W').c_str());
  List->AddItem("two");
  EXPECT_EQ(std::string(List->Item(0)).size(), size_t(MaxListItemLength));
  EXPECT_EQ(List->Item(2), nullptr);
  List->SetSelected(1);
  Paint();
  // 150 pixels in is well past the end of "two", so the pixel shows the row's background and not
  // its text.
  const int x = OnScreen(List)._P1._X + 150;
  EXPECT_EQ(Pixel(x, RowY(1)), GroupColor(0, 1)) << "focused";
  EXPECT_EQ(Pixel(x, RowY(2)), GroupColor(0, 3));
  // The 20 pixels left out at each end keep the black triangles of the arrows out of the count;
  // any black left would come from the long item's text.
  const TRect bar = OnScreen(List->ScrollBar);
  EXPECT_EQ(Count(bar._P1._X + 1, bar._P1._Y + 20, bar._P2._X - 1, bar._P2._Y - 20,
                  GroupColor(0, 0)),
            0)
      << "the long item is cut before the bar";
  Horizontal->Select();
  Paint();
  EXPECT_EQ(Pixel(x, RowY(1)), GroupColor(0, 2)) << "not focused";
}

TEST_F(ListBoxes, AHundredThousandItemsInvalidateOnlyWhatShows) {
  for (int i = 0; i < 100000; i++) List->AddItem(std::to_string(i).c_str());
  // Adding an item must not queue a redraw for a row out of view, or the queue would grow with the
  // list.
  int pending = 0;
  for (TAtom* zone = Desktop->ToDrawZones->Son(); zone; zone = zone->Next()) pending++;
  EXPECT_LT(pending, 200) << "the visible rows and the thumb's changes";
  Paint();
  List->Select();
  Run("key End\nkey PgUp\nkey Up\n");
  EXPECT_EQ(List->Selected(), 99999 - List->VisibleRows() - 1);
}

TEST_F(ListBoxes, TheStreamFormKeepsItemsAndSelectionAndRefusesADamagedRecord) {
  for (const char* item : {"one", "", "three"}) List->AddItem(item);
  List->SetSelected(2);
  // Out of the window, the list belongs to the test, which deletes it below.
  List->UnLink();
  TListBox* copy = dynamic_cast<TListBox*>(WrittenAndRead(List));
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->ScrollBar, nullptr);
  // The bar travels as a son of the list, and the pointer must be set to that son, not to another
  // bar.
  EXPECT_EQ(copy->ScrollBar, copy->Son());
  EXPECT_EQ(copy->Count(), 3);
  EXPECT_STREQ(copy->Item(0), "one");
  EXPECT_STREQ(copy->Item(1), "");
  EXPECT_STREQ(copy->Item(2), "three");
  EXPECT_EQ(copy->Selected(), 2);
  EXPECT_EQ(copy->Command, CmList);
  delete copy;

  // The list's own fields end the record: command, count, the items
  // ("one", "", "three": 2 + 3, 2, 2 + 5 bytes), the selection.
  const std::string bytes = Bytes;
  // The offsets are counted back from the end, so they do not depend on the length of what
  // precedes the list's own fields. The items take 5 + 2 + 7 = 14 bytes, with the 4-byte count
  // just before them.
  const size_t selection = bytes.size() - 4;
  const size_t count = selection - 14 - 4;
  // The 2-byte length, low byte first, becomes 256, and 253 letters are added to the 3 of "one" so
  // that the text really is that long. Only the length limit can then refuse it, not a shortage of
  // bytes. The string needs its explicit size because its first byte is zero.
  std::string tooLong = bytes;
  tooLong.replace(count + 4, 2, std::string("\x00\x01", 2));   // "one" now 256 bytes long
  tooLong.insert(count + 4 + 2 + 3, std::string(253, 'x'));
  struct {
    const char* what;
    std::string bytes;
  } damaged[] = {
      {"selection beyond the items", Patched(bytes, selection, 3)},
      {"selection below -1", Patched(bytes, selection, -2)},
      {"negative count", Patched(bytes, count, -1)},
      {"count beyond the bound", Patched(bytes, count, MaxListItems + 1)},
      {"count beyond the file", Patched(bytes, count, 100000)},
      {"item too long", tooLong},
      {"cut short", bytes.substr(0, bytes.size() - 3)},
  };
  for (const auto& d : damaged) {
    // Cleared each time, so that a case cannot pass on the error left by the one before.
    Error = 0;
    EXPECT_EQ(ReadFrom(d.bytes), nullptr) << d.what;
    EXPECT_NE(Error, 0) << d.what;
  }
  Error = 0;

  List->Insert(new TScrollBar(0, 0, 16, 16, CmScrolled));
  EXPECT_EQ(WrittenAndRead(List), nullptr) << "a list with a second bar";
  EXPECT_EQ(Error, ErrDamagedObject);
  Error = 0;
  delete List;

  // A list made without a size has no bar yet: it reads back with one.
  TListBox bare;
  bare.AddItem("one");
  TListBox* reread = dynamic_cast<TListBox*>(WrittenAndRead(&bare));
  ASSERT_NE(reread, nullptr);
  EXPECT_NE(reread->ScrollBar, nullptr);
  EXPECT_EQ(reread->Count(), 1);
  delete reread;
}

// The look in every colour mode: the thumb and the arrows on the face
// colour, the track and the rows on the light one, the selection on the
// dark one with the text in light, the other texts in black.
class ListColours : public ListScene, public ::testing::WithParamInterface<int> {
 protected:
  // The test's parameter is already set when the fixture is constructed, so the mode can be chosen
  // here, ahead of SetUp.
  ListColours() : ListScene(GetParam()) {}
};

TEST_P(ListColours, TheGadgetsDrawInTheirColourGroup) {
  AddItems(20);
  List->SetSelected(1);
  Paint();
  const TRect bar = OnScreen(Vertical);
  EXPECT_EQ(Pixel(bar._P1._X + 8, bar._P1._Y + 79), GroupColor(0, 2)) << "the thumb";
  EXPECT_EQ(Pixel(bar._P1._X + 8, bar._P1._Y + 40), GroupColor(0, 3)) << "the track";
  EXPECT_EQ(Pixel(bar._P1._X + 3, bar._P1._Y + 8), GroupColor(0, 2)) << "an arrow";
  EXPECT_GT(Count(bar._P1._X + 4, bar._P1._Y + 4, bar._P1._X + 11, bar._P1._Y + 11,
                  GroupColor(0, 0)),
            6)
      << "the arrow's triangle";
  const TRect list = OnScreen(List);
  // The two spans share a row: x1 to x2 holds the text, while the pixel at 150 lies past it and
  // gives the background. The counts are only lower bounds, as the exact shapes of the letters do
  // not matter here.
  const int x1 = list._P1._X + 4, x2 = list._P1._X + 100;
  EXPECT_EQ(Pixel(list._P1._X + 150, RowY(1)), GroupColor(0, 1));
  EXPECT_GT(Count(x1, RowY(1) - 5, x2, RowY(1) + 5, GroupColor(0, 3)), 10) << "selected text";
  EXPECT_EQ(Pixel(list._P1._X + 150, RowY(2)), GroupColor(0, 3));
  EXPECT_GT(Count(x1, RowY(2) - 5, x2, RowY(2) + 5, GroupColor(0, 0)), 10) << "a text";
}

INSTANTIATE_TEST_SUITE_P(Modes, ListColours, ::testing::Values(16, 256, 32000));

}  // namespace
