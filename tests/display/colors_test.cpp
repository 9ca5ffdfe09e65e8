// Colour modes, palettes, system colours and the dithering tables.
#include <memory>

#include "display_fixture.h"
#include "graphics/colors.h"

namespace {

// Frees the colours before the display goes down. Some tests have already called DoneColors
// themselves, so it must bear a second call.
class ColorsTest : public DisplayTest {
 protected:
  void TearDown() override {
    DoneColors();
    DisplayTest::TearDown();
  }

  // The table the dithering rule makes for the palette of mode.
  static std::string RuleTable(int mode) {
    // Starts from a blank table with 0 given bytes, so that every entry comes from the rule. The
    // tests use it as the yardstick for tables read from files.
    TRGB palette[256];
    int count = DitherPalette(mode, palette);
    std::string table(DitherTableSize, '\0');
    CompleteDitherTable(reinterpret_cast<unsigned char*>(table.data()), 0, palette, count);
    return table;
  }

  // Returns a copy, which stays valid after DoneColors. In true colour the ditherer is of another
  // class and the result is empty.
  static std::string DitherTable() {
    auto* dither = dynamic_cast<TKestrinDither*>(Dither);
    return dither ? std::string(reinterpret_cast<char*>(dither->Table), DitherTableSize) : "";
  }
};

// A paletteSize of 0 stands for true colour, where NoColor must stay null and no dithering table
// is used.
struct ModeCase {
  int requested;
  int mode;
  int paletteSize;
  const char* debugLine;
};

TEST_F(ColorsTest, ModesPalettesAndSystemColors) {
  const ModeCase cases[] = {
      {16, ColorMode16, 16, "  COLORS...    ColorMode      = 0 ->  16 colors\r\n"},
      {256, ColorMode256, 256, "  COLORS...    ColorMode      = 1 ->  256 colors\r\n"},
      {32000, ColorModeTrue, 0, "  COLORS...    ColorMode      = 2 ->  True color\r\n"},
  };
  // Each round ends with DoneColors, so each mode starts from nothing. In true colour the loop
  // over the palette does not run, but the system colours are checked in all three modes.
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.requested);
    InitDebug(1);
    SetMode(640, 480, c.requested);
    InitColors();
    EXPECT_EQ(ColorMode, c.mode);
    EXPECT_NE(DebugLog().find(c.debugLine), std::string::npos) << DebugLog();
    EXPECT_EQ(NoColor == nullptr, c.paletteSize == 0);
    EXPECT_EQ(dynamic_cast<TKestrinDither*>(Dither) != nullptr, c.paletteSize > 0);
    ASSERT_NE(Dither, nullptr);
    TRGB palette[256];
    ASSERT_EQ(DitherPalette(c.mode, palette), c.paletteSize);
    for (int i = 0; i < c.paletteSize; i++)
      EXPECT_TRUE(SameColor(Shown(NoColor[i]), palette[i].Red, palette[i].Green, palette[i].Blue))
          << "NoColor[" << i << "] = " << Shown(NoColor[i]);
    for (int k = 0; k < NbSysColors; k++) {
      const TRGB& p = Palette_16C[k];
      EXPECT_TRUE(SameColor(Shown(NoSysColor[k]), p.Red, p.Green, p.Blue)) << "system colour " << k;
    }
    DoneColors();
    EXPECT_EQ(Dither, nullptr);
    EXPECT_EQ(NoColor, nullptr);
  }
}

TEST_F(ColorsTest, TheCubeAndTheExtraColorsOf256Colors) {
  SetMode(640, 480, 256);
  InitColors();
  // The values fit a cube of 7 reds, 7 greens and 5 blues with the index red * 35 + green * 5 +
  // blue. Entry 36 is 35 + 1: one step of red, 255 / 6 = 42, and one of blue, 255 / 4 = 63. White
  // ends the cube at 244, and the extra colours start at 245.
  EXPECT_EQ(Shown(NoColor[0]), (TShown{0, 0, 0}));
  EXPECT_TRUE(SameColor(Shown(NoColor[244]), 255, 255, 255));
  EXPECT_TRUE(SameColor(Shown(NoColor[5]), 0, 42, 0));
  EXPECT_TRUE(SameColor(Shown(NoColor[36]), 42, 0, 63));
  EXPECT_EQ(NoColor[245], NoSysColor[1]);
  // Every entry is a cell of its own, and each system colour is one of them.
  for (int i = 0; i < 256; i++)
    for (int j = 0; j < i; j++) ASSERT_NE(NoColor[i], NoColor[j]) << i << " and " << j;
  for (int k = 0; k < NbSysColors; k++)
    EXPECT_NE(std::find(NoColor, NoColor + 256, NoSysColor[k]), NoColor + 256) << k;
}

TEST(DitherIndexTest, LayoutOfTheTable) {
  // Each colour keeps its top 5 bits and each coordinate its low 2: 255 gives 31, 8 gives 1, x 5
  // gives 1 and y 6 gives 2. From the top the index holds red, green, blue, y and x, 19 bits in
  // all.
  EXPECT_EQ(DitherIndex(5, 6, 255, 0, 8), (31L << 14) | (0 << 9) | (1 << 4) | (2 << 2) | 1);
  // Pixels four apart, and colours that differ below 8, share their entry.
  EXPECT_EQ(DitherIndex(1, 2, 100, 150, 200), DitherIndex(5, 6, 100, 150, 200));
  // Negative coordinates wrap as well: -3 falls on 1 and 14 on 2. 100 and 103 both give 12, 200
  // and 207 both give 25, while 208 gives 26 and so another entry.
  EXPECT_EQ(DitherIndex(1, 2, 100, 150, 200), DitherIndex(-3, 14, 103, 151, 207));
  EXPECT_NE(DitherIndex(1, 2, 100, 150, 200), DitherIndex(1, 2, 100, 150, 208));
  EXPECT_LT(DitherIndex(3, 3, 255, 255, 255), DitherTableSize);
}

TEST_F(ColorsTest, KestrinDitherReadsTheColorFile) {
  std::string table(DitherTableSize, '\0');
  // The only entry that is not 0. The file has its full size and no value outside the palette, so
  // it must be taken over unchanged. It has to exist before InitColors, which reads it.
  table[DitherIndex(5, 6, 255, 0, 8)] = 7;
  WriteFile("GNU16.COL", table);
  SetMode(640, 480, 16);
  InitColors();
  EXPECT_EQ(Dither->GetRGBColor(5, 6, 255, 0, 8), NoColor[7]);
  EXPECT_EQ(Dither->GetRGBColor(1, 2, 255, 0, 8), NoColor[7]);
  EXPECT_EQ(Dither->GetRGBColor(5, 6, 255, 0, 16), NoColor[0]);
  EXPECT_EQ(DitherTable(), table);
}

// What the file lacks or holds outside the palette is made by the rule; what
// it holds for whole patterns inside the palette is kept.
TEST_F(ColorsTest, MissingShortOrDamagedColorFilesAreCompletedByTheRule) {
  const std::string rule = RuleTable(ColorMode16);
  std::string damaged = rule;
  // A palette of 16 has entries 0 to 15, so 16 is the first value outside it; 0xFF is the largest
  // a byte can hold.
  damaged[DitherIndex(0, 0, 40, 80, 120)] = 16;
  damaged[DitherIndex(3, 1, 255, 255, 255)] = char(0xFF);
  std::string shortPrefix(1000, 15);
  std::string shortExpected = rule;
  // 1000 bytes are 62 patterns of 16 and 8 bytes more. The half pattern is not kept: the rule
  // makes all 16 of its entries.
  shortExpected.replace(0, 992, std::string(992, 15));   // 62 whole patterns; the 63rd is cut
  std::string marked = rule;
  // A valid value that differs from the rule, which gives 0 for black. Finding it in the table
  // proves that the file was read although an error was pending.
  marked[0] = 9;
  struct {
    const char* what;
    const std::string* file;
    std::string expected;
    int pendingError;
  } cases[] = {{"missing", nullptr, rule, 0},
               {"short", &shortPrefix, shortExpected, 0},
               {"damaged", &damaged, rule, 0},
               {"read while an error is pending", &marked, marked, 112}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the file of the case before, so that the order of the cases does not matter.
    std::filesystem::remove(PathOf("GNU16.COL"));
    if (c.file) WriteFile("GNU16.COL", *c.file);
    SetMode(640, 480, 16);
    // Set after SetMode, so that only InitColors meets the pending error; it must neither clear
    // nor replace it.
    Error = c.pendingError;
    InitColors();
    EXPECT_EQ(Error, c.pendingError);
    std::string table = DitherTable();
    EXPECT_TRUE(table == c.expected);
    // The cast is needed where char is signed: 0xFF would be -1 there and pass as smaller than 16.
    EXPECT_EQ(std::count_if(table.begin(), table.end(), [](char p) { return (unsigned char)p >= 16; }), 0);
    DoneColors();
  }
}

TEST(ColorFilesTest, TheBuiltFilesHoldTheRule) {
  for (int mode : {ColorMode16, ColorMode256}) {
    TRGB palette[256];
    int count = DitherPalette(mode, palette);
    // The number in the name is the size of the palette, GNU16.COL or GNU256.COL.
    std::string path = std::string(ORVEX_TEST_DATA_DIR) + "/GNU" + std::to_string(count) + ".COL";
    std::ifstream in(path, std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(file.size(), size_t(DitherTableSize)) << path;
    std::string rule(DitherTableSize, '\0');
    CompleteDitherTable(reinterpret_cast<unsigned char*>(rule.data()), 0, palette, count);
    EXPECT_TRUE(file == rule) << path;
  }
}

// Flat colours that the palette holds come out pure; others mix entries that
// average close to them.
TEST(DitherRuleTest, PatternsShowTheirColor) {
  for (int mode : {ColorMode16, ColorMode256}) {
    TRGB palette[256];
    int count = DitherPalette(mode, palette);
    std::string table(DitherTableSize, '\0');
    auto* t = reinterpret_cast<unsigned char*>(table.data());
    CompleteDitherTable(t, 0, palette, count);
    for (int k = 0; k < count; k++) {
      const TRGB& c = palette[k];
      // True for a value that survives the cut to 5 bits. 255 gives 31 and comes back as 255; 42
      // gives 5, comes back as 41 and is left out.
      auto exact = [](int v) { return (v >> 3) * 255 / 31 == v; };
      if (!exact(c.Red) || !exact(c.Green) || !exact(c.Blue)) continue;   // not a 15-bit colour
      // p counts the 16 cells of a pattern row by row: p & 3 is x and p >> 2 is y, so 6 is x 2, y
      // 1.
      for (int p = 0; p < DitherPatternSize; p++)
        EXPECT_EQ(t[DitherIndex(p & 3, p >> 2, c.Red, c.Green, c.Blue)], k) << "mode " << mode << " entry " << k;
    }
    for (int grey = 0; grey < 256; grey += 17) {
      int sum = 0;
      // Averages the green of the 16 entries in the pattern. The 16 colour palette has few greys
      // to mix, so its average may be further off, 24 instead of 8.
      for (int p = 0; p < DitherPatternSize; p++) sum += palette[t[DitherIndex(p & 3, p >> 2, grey, grey, grey)]].Green;
      EXPECT_NEAR(sum / 16.0, grey, mode == ColorMode16 ? 24 : 8) << "mode " << mode << " grey " << grey;
    }
  }
}

}  // namespace
