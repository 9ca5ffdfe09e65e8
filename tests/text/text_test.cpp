// Fonts and text on the real 75 dpi Helvetica files: metrics, the font-file
// lookup, glyph pixels, alignment, backgrounds, underline, clipping, ink
// leaning out of its cell, missing codes, directions and attribute text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/gr/fontfile.h"
#include "platform/gr/gr.h"
#include "platform/screen/screen.h"
#include "frame_pixels.h"
#include "scratch.h"

namespace {

// A pixel that still holds Sentinel after a draw was left alone, which works only while no test
// draws in that colour.
constexpr int Width = 200, Height = 60;
constexpr GrColor Sentinel = 0x123456, White = 0xFFFFFF, Blue = 0x0000FF;

// The 'A' of helvR12: its cell, 9 pixels wide and the font's 14 high.
constexpr const char* RegularA[] = {
    ".........", ".........", "....#....", "...#.#...", "...#.#...", "..#...#..", "..#...#..",
    "..#####..", ".#.....#.", ".#.....#.", ".#.....#.", ".........", ".........", ".........",
};

unsigned CellWidth(const GrFont* font, unsigned char code) { return font->chrinfo[code].width; }

class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: the headless screen has to be chosen before GrSetMode opens a mode on it,
    // and Clear needs that mode to draw in.
    platform::clock::UseTestClock(0);
    ASSERT_NE(platform::screen::UseHeadless(), nullptr);
    ASSERT_TRUE(GrSetMode(GR_width_height_color_graphics, Width, Height, GrColor(16777216)));
    Clear();
    regular = GrLoadFont("HELV15");
    ASSERT_NE(regular, nullptr);
    options = {};
    options.txo_font = regular;
    options.txo_fgcolor.v = White;
    // With GrNOCOLOR as background the clear pixels of a cell keep what was there, so a test that
    // wants the whole cell painted sets a real colour itself.
    options.txo_bgcolor.v = GrNOCOLOR;
  }
  void TearDown() override {
    GrUnloadFont(regular);
    GrSetMode(GR_80_25_text);
    platform::clock::UseRealClock();
  }

  static void Clear() {
    // A clip box left by an earlier step would limit the fill, so it is reset first; tests that
    // clip must therefore set their box after Clear.
    GrResetClipBox();
    GrFilledBox(0, 0, Width - 1, Height - 1, Sentinel);
  }
  void Draw(const char* text, int x, int y) { GrDrawString(text, static_cast<int>(strlen(text)), x, y, &options); }
  int StringWidth(const char* text) const { return GrStringWidth(text, static_cast<int>(strlen(text)), &options); }

  // The smallest box holding every pixel that is not the sentinel.
  struct Box {
    // The start values are inverted, so an untouched frame gives x2 = -1; the tests use that as
    // their check that nothing was drawn.
    int x1 = Width, y1 = Height, x2 = -1, y2 = -1;
  };
  static Box Touched() {
    Box b;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x)
        if (GrPixel(x, y) != Sentinel) {
          b.x1 = std::min(b.x1, x);
          b.y1 = std::min(b.y1, y);
          b.x2 = std::max(b.x2, x);
          b.y2 = std::max(b.y2, y);
        }
    return b;
  }
  // Offsets (from x, y) of the pixels in colour c.
  static std::vector<std::pair<int, int>> PixelsOf(GrColor c, int x, int y) {
    // Offsets go negative for pixels left of or above (x, y). Passing 0, 0 gives plain frame
    // coordinates, for callers that only count.
    std::vector<std::pair<int, int>> found;
    for (int py = 0; py < Height; ++py)
      for (int px = 0; px < Width; ++px)
        if (GrPixel(px, py) == c) found.push_back({px - x, py - y});
    return found;
  }

  GrFont* regular = nullptr;
  GrTextOption options{};
};

TEST_F(Text, FaceHeadersComeFromTheFontFiles) {
  const struct {
    const char* name;
    // The widths tell bold from regular (8 against 9 for 'A') but not italic from upright, which
    // share them.
    unsigned widthOfA, widthOfW;
  } faces[] = {{"HELV15", 9, 11}, {"HELV15B", 8, 10}, {"HELV15I", 9, 11}, {"HELV15BI", 8, 10}};
  for (const auto& face : faces) {
    GrFont* font = GrLoadFont(face.name);
    ASSERT_NE(font, nullptr) << face.name;
    EXPECT_STREQ(font->h.name, face.name);
    EXPECT_STREQ(font->h.family, "Helvetica");
    EXPECT_TRUE(font->h.proportional) << face.name;
    EXPECT_EQ(font->h.height, 14u) << face.name;
    EXPECT_EQ(font->h.baseline, 11u) << face.name;
    EXPECT_EQ(font->h.ulpos, 12u) << face.name;
    EXPECT_EQ(font->h.ulheight, 1u) << face.name;
    EXPECT_EQ(font->h.minchar, 0u);
    EXPECT_EQ(font->h.numchars, 256u);
    EXPECT_EQ(CellWidth(font, 'A'), face.widthOfA) << face.name;
    EXPECT_EQ(CellWidth(font, 'W'), face.widthOfW) << face.name;
    EXPECT_GE(font->h.width, static_cast<unsigned>(font->minwidth));
    EXPECT_LE(font->h.width, static_cast<unsigned>(font->maxwidth));
    GrUnloadFont(font);
  }
}

TEST_F(Text, StringsMeasureAlongTheirDirection) {
  EXPECT_EQ(StringWidth("AW"), 9 + 11);
  EXPECT_EQ(GrStringHeight("AW", 2, &options), 14);
  EXPECT_EQ(GrFontHeight(&options), 14);
  EXPECT_EQ(StringWidth(""), 0);
  EXPECT_EQ(StringWidth("\xB0"), static_cast<int>(regular->h.width)) << "a missing code is h.width wide";
  // For downward text the two measures swap: the width is one cell height, 14, and the height is
  // the sum of the advances, 9 + 11 = 20.
  options.txo_direct = GR_TEXT_DOWN;
  EXPECT_EQ(StringWidth("AW"), 14);
  EXPECT_EQ(GrStringHeight("AW", 2, &options), 20);
  // Without a font the measuring calls must give 0 and drawing must leave the frame alone, instead
  // of reading through the null pointer.
  options.txo_font = nullptr;
  EXPECT_EQ(StringWidth("AW"), 0);
  EXPECT_EQ(GrFontHeight(&options), 0);
  Draw("AW", 10, 10);   // no font: nothing drawn
  EXPECT_EQ(Touched().x2, -1);
}

TEST_F(Text, GlyphCellHasFontPixelsInForegroundAndBackground) {
  // The first pass expects clear cell pixels to keep the sentinel, the second expects them blue;
  // the ink is white in both.
  for (GrColor background : {GrNOCOLOR, Blue}) {
    Clear();
    options.txo_bgcolor.v = background;
    Draw("A", 10, 20);
    const GrColor clear = background == GrNOCOLOR ? Sentinel : background;
    for (int row = 0; row < 14; ++row)
      for (int column = 0; column < 9; ++column)
        EXPECT_EQ(GrPixel(10 + column, 20 + row), RegularA[row][column] == '#' ? White : clear)
            << "column " << column << " row " << row << " background " << background;
    // The loop above looks only inside the cell, so the box catches stray pixels around it:
    // columns 10 to 10 + 9 - 1 = 18 and rows 20 to 20 + 14 - 1 = 33.
    const Box box = Touched();
    EXPECT_GE(box.x1, 10);
    EXPECT_LE(box.x2, 18);
    EXPECT_GE(box.y1, 20);
    EXPECT_LE(box.y2, 33);
  }
}

TEST_F(Text, AlignmentMovesTheStringBox) {
  // A solid background makes the touched box equal to the string box; with ink alone the blank
  // rows and columns of the glyphs would shrink it.
  options.txo_bgcolor.v = Blue;
  const int w = StringWidth("Hi"), h = 14;
  const struct {
    // The anchor (100, 30) is itself a pixel of the string box. Bottom alignment puts the top at
    // 30 - 13 = 17 so that the last row is 30, and baseline alignment puts it at 30 - 11 = 19.
    // Centring uses integer division, so an odd width rounds w / 2 down.
    int xalign, yalign, x1, y1;
  } cases[] = {
      {GR_ALIGN_LEFT, GR_ALIGN_TOP, 100, 30},
      {GR_ALIGN_CENTER, GR_ALIGN_CENTER, 100 - w / 2, 30 - h / 2},
      {GR_ALIGN_RIGHT, GR_ALIGN_BOTTOM, 100 - (w - 1), 30 - (h - 1)},
      {GR_ALIGN_LEFT, GR_ALIGN_BASELINE, 100, 30 - 11},
      {GR_ALIGN_RIGHT, GR_ALIGN_TOP, 100 - (w - 1), 30},
  };
  for (const auto& c : cases) {
    Clear();
    options.txo_xalign = static_cast<char>(c.xalign);
    options.txo_yalign = static_cast<char>(c.yalign);
    Draw("Hi", 100, 30);
    const Box box = Touched();
    EXPECT_EQ(box.x1, c.x1) << c.xalign << "/" << c.yalign;
    EXPECT_EQ(box.y1, c.y1) << c.xalign << "/" << c.yalign;
    EXPECT_EQ(box.x2 - box.x1 + 1, w);
    EXPECT_EQ(box.y2 - box.y1 + 1, h);
  }
}

TEST_F(Text, UnderlineRowIsSolidAndKeepsTheColoursOperation) {
  // The underline request travels as a flag inside the foreground value, next to the colour and
  // its drawing operation.
  options.txo_fgcolor.v = White | GR_UNDERLINE_TEXT;
  Draw("a", 10, 10);
  const int width = static_cast<int>(CellWidth(regular, 'a'));
  for (int x = 10; x < 10 + width; ++x) {
    // The underline is one row at offset 12, as the face header says (ulpos 12, ulheight 1), so
    // row 22 is solid and row 23 stays untouched.
    EXPECT_EQ(GrPixel(x, 10 + 12), White) << x;
    EXPECT_EQ(GrPixel(x, 10 + 13), Sentinel) << x;
  }
  EXPECT_EQ(GrPixel(10 + width, 10 + 12), Sentinel) << "the underline spans the glyph only";

  Clear();
  options.txo_fgcolor.v = GrXorModeColor(White) | GR_UNDERLINE_TEXT;
  Draw("a", 10, 10);
  // If the glyph and the underline were drawn as two separate XOR passes, a pixel in both would
  // flip twice and come back as the sentinel. One flip gives 0x123456 ^ 0xFFFFFF = 0xEDCBA9.
  EXPECT_EQ(GrPixel(10, 10 + 12), Sentinel ^ White) << "XOR once, even where the glyph has ink";
  Draw("a", 10, 10);
  EXPECT_EQ(Touched().x2, -1) << "a second XOR draw takes everything away";
}

TEST_F(Text, EachCellIsClippedSoPartialCharactersAppear) {
  Draw("W", 8, 10);
  // The unclipped glyph is the reference: the 11 x 14 cell at (8, 10), columns 8 to 18 and rows 10
  // to 23, stored row by row.
  std::vector<GrColor> whole;
  for (int y = 10; y < 24; ++y)
    for (int x = 8; x < 19; ++x) whole.push_back(GrPixel(x, y));
  Clear();
  // The clip box keeps frame columns 10 to 13, which are columns 2 to 5 of the W, so the cell is
  // cut on both sides.
  GrSetClipBox(10, 0, 13, Height - 1);
  Draw("W", 8, 10);
  GrResetClipBox();
  // i advances with x in the same row order in which whole was filled, and it must advance for
  // clipped columns too, or the later comparisons would shift.
  size_t i = 0;
  for (int y = 10; y < 24; ++y)
    for (int x = 8; x < 19; ++x, ++i)
      EXPECT_EQ(GrPixel(x, y), x >= 10 && x <= 13 ? whole[i] : Sentinel) << x << "," << y;
}

TEST_F(Text, InkLeaningOutOfItsCellIsKeptOverTheNeighbourBackground) {
  GrFont* italic = GrLoadFont("HELV15I");
  ASSERT_NE(italic, nullptr);
  options.txo_font = italic;
  Draw("j", 50, 10);
  // The transparent draw records where the j has ink, as offsets from the corner of its own cell;
  // the second half looks for the same offsets.
  const auto ink = PixelsOf(White, 50, 10);
  EXPECT_TRUE(std::any_of(ink.begin(), ink.end(), [](auto p) { return p.first < 0; }))
      << "the italic j's tail reaches left of its cell";

  Clear();
  options.txo_bgcolor.v = Blue;
  const int widthOfA = static_cast<int>(CellWidth(italic, 'a'));
  // Starting one 'a' further left puts the j's cell at x = 50 again. Its tail now lies over the
  // blue cell of the 'a', and every recorded ink pixel must still be white there.
  Draw("aj", 50 - widthOfA, 10);
  for (const auto& [dx, dy] : ink) EXPECT_EQ(GrPixel(50 + dx, 10 + dy), White) << dx << "," << dy;
  GrUnloadFont(italic);
}

TEST_F(Text, CodePageBytesFindTheirGlyphsAndMissingOnesFillWithBackground) {
  Draw("\x82", 10, 10);   // code page 437 0x82 is e acute
  EXPECT_EQ(CellWidth(regular, 0x82), 7u);
  EXPECT_GT(PixelsOf(White, 0, 0).size(), 10u);

  Clear();
  options.txo_bgcolor.v = Blue;
  Draw("\xB0", 10, 10);   // a shade block: not in Helvetica
  const Box box = Touched();
  EXPECT_EQ(box.x2 - box.x1 + 1, static_cast<int>(regular->h.width));
  EXPECT_EQ(box.y2 - box.y1 + 1, 14);
  // The blue count equals the full cell area, h.width times 14, so the substitute cell holds no
  // ink at all.
  EXPECT_EQ(PixelsOf(Blue, 0, 0).size(), regular->h.width * 14u);
}

TEST_F(Text, VerticalAndLeftwardTextTurnTheGlyphs) {
  Draw("A", 10, 10);
  const auto right = PixelsOf(White, 10, 10);
  // Where cell pixel (column, row) of the upright glyph lands, from the
  // string box's top-left corner.
  const struct {
    int direct;
    // The 9 x 14 cell becomes 14 x 9 for the two vertical directions. The tip of the A at column
    // 4, row 2 lands at (13 - 2, 4) = (11, 4) going down, (8 - 4, 13 - 2) = (4, 11) going left and
    // (2, 8 - 4) = (2, 4) going up.
    std::function<std::pair<int, int>(int, int)> place;
  } cases[] = {
      {GR_TEXT_DOWN, [](int c, int r) { return std::pair{13 - r, c}; }},
      {GR_TEXT_LEFT, [](int c, int r) { return std::pair{8 - c, 13 - r}; }},
      {GR_TEXT_UP, [](int c, int r) { return std::pair{r, 8 - c}; }},
  };
  for (const auto& c : cases) {
    Clear();
    options.txo_direct = static_cast<char>(c.direct);
    Draw("A", 40, 5);
    // Equal counts, together with every turned pixel being found below, prove that there are no
    // extra white pixels either.
    EXPECT_EQ(PixelsOf(White, 40, 5).size(), right.size()) << c.direct;
    for (const auto& [column, row] : right) {
      const auto [dx, dy] = c.place(column, row);
      EXPECT_EQ(GrPixel(40 + dx, 5 + dy), White) << c.direct << ": " << column << "," << row;
    }
  }
}

TEST_F(Text, AttributeTextTakesColoursAndUnderlineFromItsAttribute) {
  // Element 0 of each table holds the number of colours, so colour n sits at index n + 1.
  GrColor foreground[17] = {16}, background[9] = {8};
  for (int i = 0; i < 16; ++i) foreground[i + 1] = 0x010101 * (i + 1);
  for (int i = 0; i < 8; ++i) background[i + 1] = 0x100000 * (i + 1);
  options.txo_chrtype = GR_ATTR_TEXT;
  options.txo_fgcolor.p = foreground;
  options.txo_bgcolor.p = background;
  // Each character takes two bytes, the code and then its attribute. 0x9F is 1001 1111 in binary:
  // bit 7 set, 1 in bits 4 to 6 and 15 in the low four bits. These select background[2] and
  // foreground[16].
  const char text[] = {'A', static_cast<char>(0x9F)};   // underline, background 1, foreground 15
  // The length counts characters, not bytes: 1 for this two-byte array.
  GrDrawString(text, 1, 10, 10, &options);
  // Column 4, row 2 is the tip of the A in RegularA and so shows the foreground; the cell's
  // corner, checked next, has no ink and shows the background.
  EXPECT_EQ(GrPixel(10 + 4, 10 + 2), foreground[16]);
  EXPECT_EQ(GrPixel(10, 10), background[2]);
  EXPECT_EQ(GrPixel(10, 10 + 12), foreground[16]) << "bit 7 underlines";
}

// ---- Strings against their glyphs drawn pixel by pixel ------------------------

bool BitAt(const unsigned char* row, int column) { return row[column / 8] & (0x80 >> column % 8); }

// Left-to-right byte text the slow way, from the font's own record: every
// cell (set bits in fg, clear ones in bg, the underline rows set), then the
// ink outside the cells in fg.
void DrawByPixels(const GrFont* font, const std::string& text, int x, int y, GrColor fg, GrColor bg) {
  const auto& data = platform::gr::DataOf(font);
  const int height = static_cast<int>(font->h.height);
  // The flag is read and then removed, so that GrPlot receives only the colour and its operation.
  const bool underline = fg & GR_UNDERLINE_TEXT;
  fg &= ~GR_UNDERLINE_TEXT;
  int left = x;
  for (const unsigned char code : text) {
    const GrFontChrInfo& info = font->chrinfo[code];
    const int width = static_cast<int>(info.width), bytes = platform::gr::BytesPerRow(width);
    const auto* image = reinterpret_cast<const unsigned char*>(font->bitmap) + info.offset;
    for (int row = 0; row < height; ++row) {
      // Underline and ink are joined into one decision per pixel, so each cell pixel is plotted
      // once; a second plot would undo an XOR colour.
      const bool solid = underline && row >= static_cast<int>(font->h.ulpos) &&
                         row < static_cast<int>(font->h.ulpos + font->h.ulheight);
      for (int column = 0; column < width; ++column)
        GrPlot(left + column, y + row, solid || BitAt(image + row * bytes, column) ? fg : bg);
    }
    left += width;
  }
  // The pen goes back to the start for a second pass over the text. If overhanging ink were drawn
  // together with its own cell, the background of the next cell would wipe it out.
  left = x;
  for (const unsigned char code : text) {
    // Strips of width 0 hold no ink and are skipped. A strip's column counts from the left edge of
    // its cell, and its rows are packed to whole bytes like those of the cells.
    for (const platform::gr::Overhang& strip : data.overhangs[code])
      for (int row = 0; strip.width > 0 && row < height; ++row)
        for (int column = 0; column < strip.width; ++column)
          if (BitAt(data.ink.data() + strip.offset + row * platform::gr::BytesPerRow(strip.width), column))
            GrPlot(left + strip.column + column, y + row, fg);
    left += static_cast<int>(font->chrinfo[code].width);
  }
}

TEST(TextPixels, StringsChangeWhatTheirGlyphsDrawnPixelByPixelChange) {
  platform::clock::UseTestClock(0);
  ASSERT_NE(platform::screen::UseHeadless(), nullptr);
  const struct {
    const char* text;
    // The positions push text over the frame's edges: (-5, -4) starts outside the top left corner,
    // and at y = 30 a 14-row cell would end at row 43, past the last row, 39.
    int x, y;
  } strings[] = {{"Hello, world", 3, 2}, {"jfW_Ay", -5, -4}, {"&File Quit", 61, 9}, {"\xB0g|j", 97, 30}};
  const struct {
    // Two of the clip boxes are a single column (66) and a single row (11), where an error of one
    // pixel at either end would show.
    int x1, y1, x2, y2;
  } clips[] = {{0, 0, 119, 39}, {7, 5, 50, 14}, {66, 0, 66, 39}, {0, 11, 119, 11}, {20, 3, 101, 33}};
  for (GrColor colors : {GrColor(16), GrColor(256), GrColor(32000)}) {
    ASSERT_TRUE(GrSetMode(GR_width_height_color_graphics, 120, 40, colors));
    // The values must suit the mode: below 16 for 16 colours, below 256 for 256 colours, and
    // 24-bit values for the last pass.
    const GrColor fg = colors == 16 ? 0x0E : colors == 256 ? 0xC3 : 0xC3A187;
    const GrColor bg = colors == 16 ? 0x03 : colors == 256 ? 0x31 : 0x3158A0;
    // The pairs cover transparent and solid backgrounds, underline, background without ink, and
    // XOR and OR, whose result depends on what lies underneath. With 3 modes, 3 faces, 4 strings
    // and 5 clip boxes, the 7 pairs make 1260 comparisons.
    const GrColor inks[][2] = {{fg, GrNOCOLOR}, {fg, bg}, {fg | GR_UNDERLINE_TEXT, bg}, {GrNOCOLOR, bg},
                               {GrXorModeColor(fg), GrNOCOLOR}, {GrXorModeColor(fg) | GR_UNDERLINE_TEXT, bg},
                               {fg, GrOrModeColor(bg)}};
    for (const char* face : {"HELV15", "HELV15I", "HELV15BI"}) {
      GrFont* font = GrLoadFont(face);
      ASSERT_NE(font, nullptr);
      GrTextOption options{};
      options.txo_font = font;
      for (const auto& ink : inks)
        for (const auto& str : strings)
          for (const auto& clip : clips) {
            SCOPED_TRACE(std::to_string(colors) + " colours, " + face + ", \"" + str.text + "\" at " +
                         std::to_string(str.x) + "," + std::to_string(str.y) + ", inks " + std::to_string(ink[0]) +
                         "/" + std::to_string(ink[1]) + ", clip from " + std::to_string(clip.x1) + "," +
                         std::to_string(clip.y1));
            // Both ways of drawing start from the same filled frame. The clip box is reset before
            // the fill, since the box of the previous draw would otherwise leave old pixels
            // behind, and is set only afterwards.
            auto draw = [&](bool byPixels) {
              GrResetClipBox();
              GrFilledBox(0, 0, GrMaxX(), GrMaxY(), 0x5A5A5A);
              GrSetClipBox(clip.x1, clip.y1, clip.x2, clip.y2);
              options.txo_fgcolor.v = ink[0];
              options.txo_bgcolor.v = ink[1];
              if (byPixels) DrawByPixels(font, str.text, str.x, str.y, ink[0], ink[1]);
              else GrDrawString(str.text, static_cast<int>(strlen(str.text)), str.x, str.y, &options);
            };
            draw(true);
            const std::vector<GrColor> byPixels = testing_support::FramePixels();
            draw(false);
            // Whole frames are compared, so pixels changed outside the string or the clip box
            // count as well. The assertion ends the test at the first difference, and the trace
            // above names the combination.
            ASSERT_EQ(testing_support::FramePixels(), byPixels);
          }
      GrUnloadFont(font);
    }
  }
  GrSetMode(GR_80_25_text);
  platform::clock::UseRealClock();
}

// ---- The font-file lookup ------------------------------------------------------

class FontLookup : public ::testing::Test {
 protected:
  std::string Find(const char* name, int size = 120) {
    std::vector<char> path(static_cast<size_t>(size));
    // The result of the lookup goes into found, so a test must call Find before it looks at found.
    // The returned string is whatever the lookup left in the buffer.
    found = GrFindFontFile(name, path.data(), size);
    return path.data();
  }
  void CopyRegularFace(const std::string& to) {
    char path[300];
    ASSERT_TRUE(GrFindFontFile("HELV15", path, sizeof path));
    // copy_file throws when the target exists, so each copy within a test needs a name of its own.
    std::filesystem::copy_file(path, to);
  }
  int found = 0;
  // Members are destroyed in reverse order, so the environment is put back before the directory
  // that GRXFONT may name is removed.
  testing_support::ScratchDirectory dir;
  testing_support::Environment environment;
};

TEST_F(FontLookup, BuildFontsAreFoundAndMissingOnesAreNot) {
  // Leading blanks are skipped and the name ends at the next blank, so this looks for HELV15B
  // alone.
  const std::string path = Find("  HELV15B  and more");
  EXPECT_TRUE(found);
  EXPECT_TRUE(path.ends_with("/HELV15B.pcf.gz")) << path;
  EXPECT_TRUE(std::filesystem::exists(path));

  // A failed lookup leaves the bare name in the buffer, so the path alone does not tell success
  // from failure.
  EXPECT_EQ(Find("NOFONT"), "NOFONT");
  EXPECT_FALSE(found);
  EXPECT_EQ(GrLoadFont("NOFONT"), nullptr);
  EXPECT_EQ(GrLoadFont(""), nullptr);
  EXPECT_EQ(GrLoadFont(nullptr), nullptr);
  GrUnloadFont(nullptr);

  // Eight bytes hold "HELV15" and its terminator but not a path in front of it; the lookup has to
  // report failure rather than hand back a cut path.
  EXPECT_EQ(Find("HELV15", 8), "HELV15") << "a path that does not fit is not found";
  EXPECT_FALSE(found);
}

TEST_F(FontLookup, GrxfontDirectoriesComeBeforeTheBuildFontsAndAbsoluteNamesWork) {
  // The copy named HELV15B holds the regular face and would shadow the build's own bold file, so
  // the path shows which directory was searched first.
  CopyRegularFace(dir.File("HELV15B"));
  CopyRegularFace(dir.File("MYFONT"));
  // Both the semicolon and the blank separate directories, and entries that do not exist are
  // passed over.
  environment.Set("GRXFONT", "/nonexistent;" + dir.Path() + " /also-missing");
  EXPECT_EQ(Find("HELV15B"), dir.File("HELV15B"));
  GrFont* font = GrLoadFont("MYFONT");
  ASSERT_NE(font, nullptr);
  // The font's name is the one it was asked for, not one read from the file, which is a copy of
  // HELV15.
  EXPECT_STREQ(font->h.name, "MYFONT");
  EXPECT_EQ(CellWidth(font, 'A'), 9u) << "the regular face under another name";
  GrUnloadFont(font);

  // MYFONT exists only in the scratch directory, so without GRXFONT the bare name fails while the
  // full path still works.
  environment.Unset("GRXFONT");
  EXPECT_EQ(Find("MYFONT"), "MYFONT");
  EXPECT_FALSE(found);
  EXPECT_EQ(Find(dir.File("MYFONT").c_str()), dir.File("MYFONT"));
  EXPECT_TRUE(found);
}

TEST_F(FontLookup, DamagedFontFilesAreNotLoaded) {
  std::ofstream(dir.File("EMPTY.pcf.gz")).close();
  std::ofstream(dir.File("GARBAGE.pcf")) << std::string(4096, '\x5A');
  // This is the start of a gzip header with no compressed data after it.
  std::ofstream(dir.File("TRUNCATED.pcf.gz")) << "\x1f\x8b\x08\x00";
  for (const char* name : {"EMPTY", "GARBAGE", "TRUNCATED"}) {
    EXPECT_NE(Find((dir.Path() + name).c_str()), "") << name;
    // The lookup goes by the file's existence and does not read it; the damage shows only when
    // GrLoadFont tries to use the contents.
    EXPECT_TRUE(found) << name;
    EXPECT_EQ(GrLoadFont((dir.Path() + name).c_str()), nullptr) << name;
  }
}

// The font library is in the process only while fonts are read: a program
// that has loaded its fonts no longer carries its pages.
TEST_F(FontLookup, TheFontLibraryIsLoadedOnlyWhileFontsAreRead) {
  const auto libraryMapped = [] {
    // Linux lists every file mapped into the process here, so the library's name appears only
    // while it is loaded.
    std::ifstream maps("/proc/self/maps");
    const std::string text{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
    return text.find("libfreetype") != std::string::npos;
  };
  // The rest means nothing if the library is already mapped at the start, as it would be in a
  // program linked against it directly.
  ASSERT_FALSE(libraryMapped());
  GrFont* alone = GrLoadFont("HELV15");
  ASSERT_NE(alone, nullptr);
  EXPECT_FALSE(libraryMapped());

  // While the hold lasts, the library stays mapped between loads; without it, the load above had
  // already let it go on return.
  GrHoldFontLoader();
  GrFont* held = GrLoadFont("HELV15B");
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(libraryMapped()) << "kept for the next face";
  GrReleaseFontLoader();
  EXPECT_FALSE(libraryMapped());
  EXPECT_EQ(held->h.height, alone->h.height) << "the fonts outlive the library";
  // Unloading comes after the release on purpose: freeing a font must not need the library either.
  GrUnloadFont(held);
  GrUnloadFont(alone);
}

// A compressed font whose trailer gives no size or too large a one loads
// all the same, with the same glyphs.
TEST_F(FontLookup, CompressedFontsWithAWrongSizeInTheirTrailerLoadAllTheSame) {
  GrFont* regular = GrLoadFont("HELV15");
  ASSERT_NE(regular, nullptr);
  CopyRegularFace(dir.File("RIGHT.pcf.gz"));
  std::string bytes;
  {
    std::ifstream file(dir.File("RIGHT.pcf.gz"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  for (const uint32_t size : {0u, 1000000u, 0xFFFFFFFFu}) {
    // The last four bytes of a gzip file give the unpacked size, lowest byte first: 1000000 is
    // 0x000F4240 and is written as 40 42 0F 00. Only these bytes change from pass to pass.
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>(size >> (8 * i));
    const std::string name = dir.File("SIZE" + std::to_string(size));
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // GrLoadFont opens it.
    std::ofstream(name + ".pcf.gz", std::ios::binary) << bytes;
    GrFont* font = GrLoadFont(name.c_str());
    ASSERT_NE(font, nullptr) << size;
    EXPECT_EQ(font->h.height, regular->h.height) << size;
    for (int code = 0; code < 256; ++code) {
      ASSERT_EQ(font->chrinfo[code].width, regular->chrinfo[code].width) << size << " " << code;
      // Rows are padded to whole bytes: a 9-pixel glyph takes (9 + 7) / 8 = 2 bytes a row, 28 for
      // 14 rows. Each font is read through its own offset, so the two bitmaps need not be laid out
      // alike.
      const int rowBytes = (font->chrinfo[code].width + 7) / 8;
      EXPECT_EQ(std::memcmp(font->bitmap + font->chrinfo[code].offset, regular->bitmap + regular->chrinfo[code].offset,
                            size_t(rowBytes) * font->h.height),
                0)
          << size << " " << code;
    }
    GrUnloadFont(font);
  }
  GrUnloadFont(regular);
}

}  // namespace
