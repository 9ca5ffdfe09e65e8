#include <gtest/gtest.h>

#include "common/error.h"
#include "headless_display.h"
#include "mecanism/disk.h"
#include "scratch.h"

namespace {

// Two overlapping windows: Back (50, 50)-(249, 199) and Front (150, 100)-(349,
// 299), Front selected; everything painted.
class TwoWindows : public DeskScene {
 protected:
  void SetUp() override {
    DeskScene::SetUp();
    Back = Open(50, 50, 200, 150, 4);
    Front = Open(150, 100, 200, 200, 9);
    Paint();
  }
  // Turns until the first idle tick, which paints what the input changed.
  void Settle() {
    int turns = 0;
    do Turn();
    while (Event.What != EvIdle && ++turns < 100);
  }
  TObject* SonAt(int index) {
    TAtom* son = Desktop->Son();
    while (son && index-- > 0) son = son->Next();
    return static_cast<TObject*>(son);
  }
  TSolidWindow* Back = nullptr;
  TSolidWindow* Front = nullptr;
};

TEST_F(TwoWindows, ClickingTheBackWindowBringsItForwardAndRepaintsBoth) {
  ASSERT_EQ(Pixel(200, 150), SysColorValue(9));
  Play("move 60 60\nclick left\n");
  Settle();
  EXPECT_EQ(SonAt(1), Front);
  EXPECT_EQ(SonAt(2), Back);
  EXPECT_NE(Back->GetStatus(SfSelected), 0);
  EXPECT_EQ(Front->GetStatus(SfSelected), 0);
  EXPECT_EQ(Desktop->GetActiveZone(), Back);
  EXPECT_EQ(Pixel(200, 150), SysColorValue(4)) << "the overlap now shows the back window";
  EXPECT_EQ(Pixel(300, 250), SysColorValue(9));
  // Both rectangles are pending. Back paints all of its own; Front all but
  // the 98 x 98 square under Back's inside; the desk the strips of the union
  // outside both insides (196 x 146 and 196 x 196, overlapping in 96 x 96).
  EXPECT_EQ(Desktop->PaintedPixels,
            200L * 150 + (200L * 200 - 98L * 98) + (60000 - (196L * 146 + 196L * 196 - 96L * 96)));
}

TEST_F(TwoWindows, AClickOnTheFrontWindowGoesNoFurther) {
  Play("move 200 150\npress left\n");
  Turn();
  EXPECT_EQ(Event.What, EvNothing);
  EXPECT_EQ(Event.InfoPtr, Front);
  EXPECT_EQ(SonAt(2), Front);
  EXPECT_EQ(Back->GetStatus(SfSelected), 0);
}

TEST_F(TwoWindows, ClickingTheDeskBackgroundChangesNothing) {
  Play("move 500 400\nclick left\n");
  Settle();
  EXPECT_EQ(SonAt(1), Back);
  EXPECT_EQ(SonAt(2), Front);
  EXPECT_NE(Front->GetStatus(SfSelected), 0);
  EXPECT_EQ(Desktop->PaintedPixels, 0) << "nothing was invalidated";
}

TEST_F(TwoWindows, ColourGroupsReachNestedWindows) {
  TZone* holder = new TZone(10, 10, 100, 100);
  TWindow* nested = new TWindow(0, 0, 50, 50);
  Front->Insert(holder);
  holder->Insert(nested);
  Front->SetColorGroup(3);
  EXPECT_EQ(nested->ColorGroup, 3);
  EXPECT_EQ(holder->GetColor(1), SysColorGroup[3][1]);
  Front->SetColorGroup(9);
  EXPECT_EQ(holder->GetColor(1), 0) << "a group outside the table answers 0";
}

}  // namespace

namespace {

// The record of a window without sons: class index (2 bytes), son count (4),
// Status and Options (4 each), Where and Inside (16 each), ColorGroup (1).
TEST(WindowStream, AWindowRecordEndsWithItsColourGroupByte) {
  testing_support::ScratchDirectory dir;
  const std::string path = dir.File("window.obj");
  TWindow written(10, 20, 30, 40);
  written.ColorGroup = 3;
  written.SetStatus(SfSelected);
  {
    TDisk disk(path.c_str(), DiskWrite);
    written.Write(&disk);
  }
  const std::string bytes = testing_support::FileBytes(path);
  ASSERT_EQ(bytes.size(), 47u);
  EXPECT_EQ(bytes[10], char(0x02)) << "Options 0x302, little-endian";
  EXPECT_EQ(bytes[11], char(0x03));
  EXPECT_EQ(bytes[14], char(10)) << "Where.X1";
  EXPECT_EQ(bytes[26], char(59)) << "Where.Y2";
  EXPECT_EQ(bytes[42], char(39)) << "Inside.Y2";
  EXPECT_EQ(bytes[46], char(3));

  TDisk disk(path.c_str(), DiskRead);
  short index;
  disk.Read(&index, 2);
  TWindow read;
  read.Read(&disk);
  EXPECT_EQ(Error, 0);
  Error = 0;
  EXPECT_TRUE(read.Where == written.Where);
  EXPECT_TRUE(read.Inside == written.Inside);
  EXPECT_EQ(read.ColorGroup, 3);
  EXPECT_EQ(read.GetStatus(SfSelected), 0);
}

}  // namespace
