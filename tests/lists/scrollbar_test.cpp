// Scroll bars: arrows, track and thumb with the mouse, the repeat, keys with
// the focus, the wheel, the data record and the stream form.
#include <gtest/gtest.h>

#include <string>

#include "list_scene.h"

namespace {

using ScrollBars = ListScene;

// The vertical bar is 160 high: arrows on 0..15 and 144..159; at value 50 the
// 11-pixel thumb lies on 74..84.
TEST_F(ScrollBars, ArrowsStepByOneAndTheTrackByAPage) {
  // A command is expected only when the value changes: the low arrow at 0 and a click on the thumb
  // send none. At 95 the thumb ends a few pixels above 141, so that click is still on the track,
  // and a page of 10 would give 105 but stops at 100.
  struct {
    const char* what;
    int y;
    int from, to;
  } cases[] = {
      {"low arrow", 8, 50, 49},       {"high arrow", 152, 50, 51},
      {"track above", 30, 50, 40},    {"track below", 130, 50, 60},
      {"low arrow at the end", 8, 0, 0}, {"track past the end", 141, 95, 100},
      {"the thumb itself", 79, 50, 50},
  };
  for (const auto& c : cases) {
    Vertical->SetValue(c.from);
    // The empty script and the clearing remove what setting the value may have caused, so the
    // count covers the click alone.
    Run("");
    Commands().clear();
    Run(ClickAt(Vertical, 8, c.y).c_str());
    EXPECT_EQ(Vertical->Value, c.to) << c.what;
    EXPECT_EQ(CommandsOf(CmVertical, Vertical), c.to != c.from ? 1 : 0) << c.what;
  }
  EXPECT_EQ(Vertical->Part(TPoint(8, 79)), TScrollBar::PartThumb);
}

TEST_F(ScrollBars, AHeldArrowRepeatsAfterThirtyThenEveryFifteenAndStopsAtTheRelease) {
  // Four steps fit into the 700 ms, from 50 to 54; the next would come at 0.75 s. Each step sends
  // its own command, and the release must leave no alarm set.
  Run((MoveTo(Vertical, 8, 152) + "press left\nwait 700\nrelease left\n").c_str());
  EXPECT_EQ(Vertical->Value, 54) << "at the press, then at 0.30, 0.45 and 0.60 s";
  EXPECT_EQ(CommandsOf(CmVertical, Vertical), 4);
  EXPECT_EQ(AlarmComm, 0);
}

TEST_F(ScrollBars, AHeldTrackPagesUntilTheThumbReachesThePointer) {
  // Pages of 10 take the value to 60, with the thumb still above y = 100, then to 70, where it
  // covers that point and paging stops. Three seconds leave time for many more repeats, which
  // would run on to 100 if the pointer were not checked.
  Run((MoveTo(Vertical, 8, 100) + "press left\nwait 3000\n" + MoveTo(Vertical, 8, 100)).c_str());
  EXPECT_EQ(Vertical->Value, 70);
  EXPECT_EQ(Vertical->Part(TPoint(8, 100)), TScrollBar::PartThumb);
  Run("release left\n");
}

TEST_F(ScrollBars, TheThumbFollowsADragAndStopsAtTheEnds) {
  // The thumb can travel 128 - 11 = 117 pixels for 100 values. From 78 to 90 is 12 pixels, about
  // 10 values, hence 60. Returning to the point of the press changes nothing and sends no command.
  struct {
    int toY, value;
  } drags[] = {{90, 60}, {1000, 100}, {-500, 0}, {78, 50}};
  for (const auto& d : drags) {
    Vertical->SetValue(50);
    Run("");
    Commands().clear();
    Run((MoveTo(Vertical, 8, 78) + "press left\n" + MoveTo(Vertical, 8, d.toY) + "release left\n" +
         MoveTo(Vertical, 8, 30))
            .c_str());
    EXPECT_EQ(Vertical->Value, d.value) << "to " << d.toY << ", and a move after the release";
    EXPECT_EQ(CommandsOf(CmVertical, Vertical), d.value != 50 ? 1 : 0) << d.toY;
  }
}

TEST_F(ScrollBars, KeysMoveTheValueOnlyWithTheFocus) {
  Run("key Right\n");
  EXPECT_EQ(Horizontal->Value, 0) << "the list has the focus";
  Horizontal->Select();
  // The values follow from one another, with a page of 5 in a range of 0 to 10. The final Down
  // leaves 0 alone, as this bar is horizontal and steps with Left and Right.
  struct {
    const char* key;
    int value;
  } keys[] = {{"Right", 1}, {"Left", 0}, {"Left", 0}, {"End", 10}, {"PgUp", 5},
              {"PgDn", 10}, {"Home", 0}, {"Down", 0}};
  for (const auto& k : keys) {
    Run((std::string("key ") + k.key + "\n").c_str());
    EXPECT_EQ(Horizontal->Value, k.value) << k.key;
  }
  Vertical->Select();
  // 50 + 1 + 1 - 1 + 10 = 61.
  Run("key Down\nkey Down\nkey Up\nkey PgDn\n");
  EXPECT_EQ(Vertical->Value, 61);
}

TEST_F(ScrollBars, TheWheelStepsByThreeAwayFromTheUserBack) {
  // Two notches away from the user take 2 * 3 from 50. The focus is on neither bar, so the wheel
  // acts on the one under the pointer.
  Run((MoveTo(Vertical, 8, 60) + "wheel 2\n").c_str());
  EXPECT_EQ(Vertical->Value, 44);
  Run("wheel -100\n");
  EXPECT_EQ(Vertical->Value, 100);
  Run((MoveTo(Horizontal, 100, 8) + "wheel -1\n").c_str());
  EXPECT_EQ(Horizontal->Value, 3) << "a horizontal bar: towards the user is to the right";
  EXPECT_EQ(Vertical->Value, 100);
}

TEST_F(ScrollBars, TheRangeKeepsTheValueAndTheRecordIsTheValue) {
  EXPECT_EQ(Vertical->DataSize(), 4);
  int32_t value = 77;
  Vertical->SetData(&value);
  EXPECT_EQ(Vertical->Value, 77);
  value = 5000;
  Vertical->SetData(&value);
  EXPECT_EQ(Vertical->Value, 100);
  Vertical->GetData(&value);
  EXPECT_EQ(value, 100);
  // Ends given in the wrong order are swapped, a page of 0 becomes 1, and the value 100 is pulled
  // down to the new maximum of 40.
  Vertical->SetRange(40, 10, 0);
  EXPECT_EQ(Vertical->Minimum, 10);
  EXPECT_EQ(Vertical->Maximum, 40);
  EXPECT_EQ(Vertical->PageSize, 1);
  EXPECT_EQ(Vertical->Value, 40);
  Vertical->SetRange(0, 0, 1);
  Paint();
  EXPECT_EQ(Vertical->Part(TPoint(8, 80)), TScrollBar::PartNone) << "no thumb without a range";
  Run("");
  Commands().clear();
  // This is the high arrow, which has nowhere to go when both ends are 0, so no command may
  // follow.
  Run(ClickAt(Vertical, 8, 152).c_str());
  EXPECT_TRUE(Commands().empty());
}

TEST_F(ScrollBars, TheThumbIsDrawnWhereTheValueIs) {
  const TRect bar = OnScreen(Vertical);
  const GrColor light = GroupColor(0, 3);
  const GrColor face = GroupColor(0, 2);
  EXPECT_EQ(Pixel(bar._P1._X + 8, bar._P1._Y + 79), face) << "the thumb";
  EXPECT_EQ(Pixel(bar._P1._X + 8, bar._P1._Y + 40), light) << "the track";
  // At 0 the thumb lies right under the low arrow, on 16..26, so y = 20 takes the face colour and
  // y = 79 becomes track.
  Vertical->SetValue(0);
  Paint();
  EXPECT_EQ(Pixel(bar._P1._X + 8, bar._P1._Y + 79), light);
  EXPECT_EQ(Pixel(bar._P1._X + 8, bar._P1._Y + 20), face);
}

TEST_F(ScrollBars, TheStreamFormKeepsTheFieldsAndRefusesADamagedRecord) {
  Vertical->SetValue(30);
  // Taken out of the window, the bar is the test's to delete.
  Vertical->UnLink();
  TScrollBar* copy = dynamic_cast<TScrollBar*>(WrittenAndRead(Vertical));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Command, CmVertical);
  EXPECT_EQ(copy->Minimum, 0);
  EXPECT_EQ(copy->Maximum, 100);
  EXPECT_EQ(copy->PageSize, 10);
  EXPECT_EQ(copy->Value, 30);
  EXPECT_TRUE(copy->Where == Vertical->Where);
  delete copy;
  delete Vertical;

  // The last five ints: command, minimum, maximum, page, value.
  const std::string bytes = Bytes;
  // Five ints of 4 bytes make 20, which puts the minimum at +4, the page at +12 and the value at
  // +16.
  const size_t fields = bytes.size() - 20;
  struct {
    const char* what;
    std::string bytes;
  } damaged[] = {
      {"minimum above maximum", Patched(bytes, fields + 4, 200)},
      {"page 0", Patched(bytes, fields + 12, 0)},
      {"value above the range", Patched(bytes, fields + 16, 101)},
      {"value below the range", Patched(bytes, fields + 16, -1)},
      {"cut short", bytes.substr(0, bytes.size() - 2)},
  };
  for (const auto& d : damaged) {
    Error = 0;
    EXPECT_EQ(ReadFrom(d.bytes), nullptr) << d.what;
    EXPECT_NE(Error, 0) << d.what;
  }
  Error = 0;
  // The loop accepts any error, since a record cut short may fail differently; here a complete
  // record with contradictory fields must give this very code.
  EXPECT_EQ(ReadFrom(Patched(bytes, fields + 4, 200)), nullptr);
  EXPECT_EQ(Error, ErrDamagedObject);
  Error = 0;
}

}  // namespace
