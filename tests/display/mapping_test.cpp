// Mappings and icons: colour tables, the blit through a borrowed context,
// colour-group icons and their stream form, the zone that shows a mapping,
// and the built-in drawings.
#include <memory>

#include "display_fixture.h"
#include "drawings/drawings.h"
#include "graphics/mapping.h"
#include "mecanism/disk.h"

namespace {

// One pixel of each value of a colour group, and of some system colours.
const char GroupPicture[4] = {0, 1, 2, 3};
// These bytes are system colour numbers themselves, whereas those of GroupPicture are positions
// within a colour group.
const char SystemPicture[4] = {15, 4, 9, 12};

class MappingTest : public DisplayTest {
 protected:
  // The order matters: colours need the graphics mode, and the mapping tables hold values from
  // NoSysColor. The fill uses a colour outside the system ones, so an untouched pixel reads as -1.
  void SetUp() override {
    DisplayTest::SetUp();
    SetMode(160, 100, 256);
    InitColors();
    InitMapping();
    GrFilledBox(0, 0, GrMaxX(), GrMaxY(), Background);
  }

  // Takes down in reverse order, while the graphics mode is still set; the base fixture then
  // returns to text.
  void TearDown() override {
    DoneMapping();
    DoneColors();
    DisplayTest::TearDown();
  }

  // The row of w pixels at (x, y), as system colour numbers (-1: another colour).
  static std::vector<int> SystemColorsAt(int x, int y, int w) {
    std::vector<int> row;
    for (int i = 0; i < w; i++) {
      GrColor c = GrPixel(x + i, y);
      auto found = std::find(NoSysColor, NoSysColor + NbSysColors, c);
      row.push_back(found == NoSysColor + NbSysColors ? -1 : int(found - NoSysColor));
    }
    return row;
  }

  // What SystemColorsAt should read after GroupPicture is drawn in this group.
  static std::vector<int> GroupColors(int group) {
    return {SysColorGroup[group][0], SysColorGroup[group][1], SysColorGroup[group][2], SysColorGroup[group][3]};
  }

  static constexpr GrColor Background = 200;   // a cube entry no system colour uses
};

TEST_F(MappingTest, ColorTablesFollowTheSystemColorsAndGroups) {
  // Both kinds of table begin with their number of entries, so colour k sits at k + 1.
  EXPECT_EQ(IconeColorTable[0], GrColor(NbSysColors));
  for (int k = 0; k < NbSysColors; k++) EXPECT_EQ(IconeColorTable[k + 1], NoSysColor[k]);
  for (int g = 0; g < NbColorGroups; g++) {
    EXPECT_EQ(SysIconeTable(g)[0], GrColor(NbGroupColors));
    // Two lookups: the group gives a system colour number, and NoSysColor turns that into the
    // screen's value.
    for (int k = 0; k < NbGroupColors; k++) EXPECT_EQ(SysIconeTable(g)[k + 1], NoSysColor[int(SysColorGroup[g][k])]);
  }
}

TEST_F(MappingTest, DrawCopiesEveryPixelWithinTheClipBox) {
  TIcone icon(4, 1, SystemPicture);
  icon.Draw(10, 20);
  // The icon covers x 10 to 13; reading from 9 to 14 also shows that neither neighbour was
  // touched.
  EXPECT_EQ(SystemColorsAt(9, 20, 6), (std::vector<int>{-1, 15, 4, 9, 12, -1}));
  // Only columns 31 and 32 are open, so of the icon at 30 to 33 just the middle values 4 and 9
  // arrive.
  GrSetClipBox(31, 0, 32, GrMaxY());
  icon.Draw(30, 20);
  GrResetClipBox();
  EXPECT_EQ(SystemColorsAt(30, 20, 4), (std::vector<int>{-1, 4, 9, -1}));
  // The pixmap keeps its pixels after the borrowed context is gone.
  icon.Draw(40, 20);
  EXPECT_EQ(SystemColorsAt(40, 20, 4), (std::vector<int>{15, 4, 9, 12}));
  // A mapping without a picture draws nothing.
  TMapping empty(4, 1, nullptr, IconeColorTable);
  empty.Draw(50, 20);
  EXPECT_EQ(SystemColorsAt(50, 20, 4), (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(MappingTest, SystemIconsFollowTheirColorGroup) {
  TSysIcone icon(4, 1, GroupPicture);
  icon.Draw(0, 0);
  EXPECT_EQ(SystemColorsAt(0, 0, 4), GroupColors(0));
  // A new icon is already in group 0, so choosing it again must keep the same pixmap and not build
  // another.
  GrPattern* built = icon.Drawing;
  icon.SetColorGroup(0);
  EXPECT_EQ(icon.Drawing, built);
  for (char g : {3, 1, 4}) {
    icon.SetColorGroup(g);
    EXPECT_EQ(icon.ColorGroup, g);
    // Each group is drawn on the row of its own number, so no result covers another.
    icon.Draw(0, g);
    EXPECT_EQ(SystemColorsAt(0, g, 4), GroupColors(g)) << int(g);
  }
  icon.SetColorGroup(NbColorGroups);   // no such group: ignored
  EXPECT_EQ(icon.ColorGroup, 4);
}

TEST_F(MappingTest, AnIconInAMappingObjectKeepsItsColors) {
  TMappingObject object(30, 40, new TIcone(4, 1, SystemPicture));
  // Inclusive corners: 4 pixels from x 30 end at 33, and a height of 1 keeps both y at 40.
  EXPECT_TRUE(object.Where == TRect(30, 40, 33, 40));
  object.SetColorGroup(3);
  // The rectangle is relative to the object, yet the pixels are expected at its place on the
  // screen, (30,40).
  TRect all(0, 0, 3, 0);
  object.DoDraw(all);
  EXPECT_EQ(SystemColorsAt(30, 40, 4), (std::vector<int>{15, 4, 9, 12}));
}

TEST_F(MappingTest, AMappingObjectPassesItsGroupToASystemIcon) {
  TMappingObject object(5, 6, new TSysIcone(4, 1, GroupPicture));
  // Unlike the plain icon above, a system icon takes its colours from the group handed on by the
  // object.
  object.SetColorGroup(2);
  TRect all(0, 0, 3, 0);
  object.DoDraw(all);
  EXPECT_EQ(SystemColorsAt(5, 6, 4), GroupColors(2));
}

// Counts in an int outside the object, which is still readable once the icon is gone.
struct CountedIcon : TIcone {
  explicit CountedIcon(int* deletions) : TIcone(4, 1, SystemPicture), Deletions(deletions) {}
  ~CountedIcon() override { ++*Deletions; }
  int* Deletions;
};

TEST_F(MappingTest, AMappingObjectDeletesOnlyTheMappingsGivenToIt) {
  int deletions = 0;
  auto* kept = new CountedIcon(&deletions);
  // The flag is set on a new icon; with it cleared the object leaves the icon alone, and the test
  // has to delete it.
  kept->Options &= ~MappingDeletedWithObject;
  delete new TMappingObject(0, 0, kept);
  EXPECT_EQ(deletions, 0);
  delete kept;
  deletions = 0;
  delete new TMappingObject(0, 0, new CountedIcon(&deletions));
  EXPECT_EQ(deletions, 1);
}

TEST_F(MappingTest, ASystemIconWrittenAndReadBack) {
  const char picture[6] = {0, 1, 2, 3, 2, 1};
  TSysIcone written(3, 2, picture);
  auto* out = new TDisk(PathOf("ICON.OBJ").c_str(), DiskWrite);
  written.Write(out);
  // The writer is deleted before the file is read back, so that everything has reached it.
  delete out;
  // Two sizes of 4 bytes, then one byte for each of the 3 by 2 pixels. The colour group is not
  // stored.
  EXPECT_EQ(ReadFile("ICON.OBJ").size(), 8u + 6u);

  TSysIcone read;
  // Chosen before reading, and still in force afterwards: the drawing below uses the colours of
  // group 3.
  read.SetColorGroup(3);
  auto* in = new TDisk(PathOf("ICON.OBJ").c_str(), DiskRead);
  read.Read(in);
  delete in;
  ASSERT_EQ(Error, 0);
  EXPECT_EQ(read.Width, 3);
  EXPECT_EQ(read.Height, 2);
  // The length is given because the picture contains zero bytes and has no terminator.
  EXPECT_EQ(std::string(read.Description, 6), std::string(picture, 6));
  EXPECT_TRUE(read.Options & MappingOwnsDescription);
  read.Draw(0, 0);
  EXPECT_EQ(SystemColorsAt(0, 0, 3), (std::vector<int>{0, SysColorGroup[3][1], SysColorGroup[3][2]}));
  EXPECT_EQ(SystemColorsAt(0, 1, 3), (std::vector<int>{SysColorGroup[3][3], SysColorGroup[3][2], SysColorGroup[3][1]}));
}

// Sizes that no picture has are a damaged file; a short one keeps what came.
TEST_F(MappingTest, ASystemIconFromADamagedStream) {
  // Explicit lengths keep the zero bytes. The sizes are little-endian: the first width is -1 and
  // the second height 1073741824. The third case promises 2 by 2 pixels but brings one, and its
  // width of 2 stays.
  struct {
    const char* what;
    std::string bytes;
    int error;
    int width;
  } cases[] = {
      {"negative width", std::string("\xFF\xFF\xFF\xFF\x02\0\0\0", 8), ErrDamagedObject, 0},
      {"absurd height", std::string("\x02\0\0\0\x00\x00\x00\x40", 8), ErrDamagedObject, 0},
      {"pixels missing", std::string("\x02\0\0\0\x02\0\0\0\x03", 9), ErrEndOfFile, 2},
      {"size missing", std::string("\x02\0", 2), ErrEndOfFile, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("BAD.OBJ", c.bytes);
    TSysIcone icon;
    auto* in = new TDisk(PathOf("BAD.OBJ").c_str(), DiskRead);
    icon.Read(in);
    delete in;
    EXPECT_EQ(Error, c.error);
    EXPECT_EQ(icon.Width, c.width);
    Error = 0;
    // Drawing whatever the failed read left behind must not crash.
    icon.Draw(0, 0);
  }
}

TEST_F(MappingTest, TheWorldDrawingIsAKeptIcon) {
  InitDrawings();
  ASSERT_NE(ICO_WORLD, nullptr);
  EXPECT_EQ(ICO_WORLD->Width, 32);
  EXPECT_EQ(ICO_WORLD->Height, 32);
  EXPECT_EQ(ICO_WORLD->Options & MappingDeletedWithObject, 0);
  ICO_WORLD->Draw(0, 0);
  EXPECT_EQ(SystemColorsAt(13, 0, 5), (std::vector<int>{0, 1, 2, 1, 0}));
  EXPECT_EQ(SystemColorsAt(10, 7, 5), (std::vector<int>{7, 8, 8, 8, 4}));
  // The icon is not marked for deletion, so it outlives this object and is left for DoneDrawings
  // to release.
  delete new TMappingObject(0, 0, ICO_WORLD);
  EXPECT_NE(DebugLog().find("  DRAWINGS...  Initialized.\r\n"), std::string::npos);
  DoneDrawings();
  EXPECT_EQ(ICO_WORLD, nullptr);
}

}  // namespace
