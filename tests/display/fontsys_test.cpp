// The system font family on the real Helvetica files: faces, measuring,
// cutting, and the hot-key texts with their underline.
#include <memory>

#include <cstring>

#include "display_fixture.h"
#include "graphics/fontsys.h"

namespace {

constexpr GrColor Ink = 15;   // a palette index of the 256-colour screen

class FontTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    SetMode(320, 100, 256);
    Font = std::make_unique<TFont>("HELV15");
    ASSERT_NE(Font->Fonts[FaceRegular], nullptr);
  }

  int W(const char* text) { return Font->WidthStr(text); }

  // Columns of row y, between x1 and x2, that hold ink.
  static std::string Row(int y, int x1, int x2) {
    std::string row;
    for (int x = x1; x <= x2; x++) row += GrPixel(x, y) == Ink ? '#' : '.';
    return row;
  }

  static std::string Rows(int y1, int y2, int x1, int x2) {
    std::string rows;
    for (int y = y1; y <= y2; y++) rows += Row(y, x1, x2) + "\n";
    return rows;
  }

  static void Clear() { GrFilledBox(0, 0, GrMaxX(), GrMaxY(), 0); }

  std::unique_ptr<TFont> Font;
};

TEST_F(FontTest, TheFamilyHasFourFacesAndMeasures) {
  for (int face = FaceBold; face <= FaceBoldItalic; face++) EXPECT_NE(Font->Fonts[face], Font->Fonts[FaceRegular]);
  Font->ChooseFace(FaceBold | 4);
  EXPECT_EQ(Font->Options.txo_font, Font->Fonts[FaceBold]);
  Font->ChooseFace(FaceRegular);
  EXPECT_EQ(Font->HeightStr(nullptr), 14);
  EXPECT_EQ(Font->HeightStr("Ag"), 14);
  EXPECT_EQ(W(nullptr), 0);
  EXPECT_GT(W("File"), W("Fil"));
}

TEST_F(FontTest, HotKeyWidthsLeaveOutTheMark) {
  struct {
    const char* text;
    int width;
  } cases[] = {{"&File", W("File")},
               {"Save &as", W("Save ") + W("as")},
               {"A&&B", W("A") + W("&B")},
               {"Tail&", W("Tail")},
               {"plain", W("plain")},
               {"", 0},
               {nullptr, 0}};
  for (auto& c : cases) EXPECT_EQ(Font->WidthSysStr(c.text), c.width) << (c.text ? c.text : "null");
}

TEST_F(FontTest, TruncatingCutsTheTailWithoutAMark) {
  char out[32];
  EXPECT_EQ(Font->TruncStr(1, "Wide", out), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(Font->TruncStr(W("Wid"), "Wide", out), W("Wid"));
  EXPECT_STREQ(out, "Wid");
  EXPECT_EQ(Font->TruncSysStr(W("Save "), "Save &as", out), W("Save "));
  EXPECT_STREQ(out, "Save ");
  // No width ever leaves a dangling hot-key mark.
  for (int width = 0; width <= Font->WidthSysStr("Save &as"); width++) {
    int got = Font->TruncSysStr(width, "Save &as", out);
    EXPECT_NE(out[std::strlen(out) - (out[0] ? 1 : 0)], '&') << width;
    EXPECT_LE(got, width);
  }
  EXPECT_EQ(Font->TruncSysStr(100, nullptr, out), 0);
  EXPECT_STREQ(out, "");
}

// The hot-key character is underlined over exactly its own width; the rest
// of the text has no ink on the underline row.
TEST_F(FontTest, PutSysStrUnderlinesTheHotKeyOnly) {
  struct {
    const char* text;
    const char* before;
    const char* hotKey;
    const char* after;
  } cases[] = {{"Save &as", "Save ", "a", "s"},
               {"Check Box &A", "Check Box ", "A", ""},
               {"&File", "", "F", "ile"},
               {"A&&B", "A", "&", "B"}};
  const int x = 10, y = 20;
  const int underline = y + Font->Fonts[FaceRegular]->h.ulpos;
  for (auto& c : cases) {
    SCOPED_TRACE(c.text);
    Clear();
    Font->PutSysStr(x, y, c.text, Ink);
    int start = x + W(c.before), end = start + W(c.hotKey) - 1, last = end + W(c.after);
    std::string expected = std::string(start - x, '.') + std::string(end - start + 1, '#') +
                           std::string(last - end, '.');
    EXPECT_EQ(Row(underline, x, last), expected);
    // Above the underline: the glyphs of the text without its mark.
    std::string drawn = Rows(y, underline - 1, x, last);
    Clear();
    Font->PutStr(x, y, (std::string(c.before) + c.hotKey + c.after).c_str(), Ink);
    EXPECT_EQ(drawn, Rows(y, underline - 1, x, last));
  }
  // Whatever the underline state was, it is off afterwards.
  Font->UnderLine(TRUE);
  Font->PutSysStr(x, y, "&Quit", Ink);
  EXPECT_EQ(Font->UnderLineOption, 0u);
}

// Cells are transparent by default; with a background colour and right and
// bottom alignment the whole cell ends at the given point.
TEST_F(FontTest, BackgroundAndAlignment) {
  const int w = W("o"), h = Font->HeightStr(nullptr);
  auto cellPixels = [&](int x1, int y1, GrColor colour) {
    int n = 0;
    for (int y = y1; y < y1 + h; y++)
      for (int x = x1; x < x1 + w; x++) n += GrPixel(x, y) == colour;
    return n;
  };
  GrFilledBox(0, 0, GrMaxX(), GrMaxY(), 3);
  Font->PutStr(0, 0, "o", Ink);
  EXPECT_GT(cellPixels(0, 0, Ink), 0);
  EXPECT_EQ(cellPixels(0, 0, Ink) + cellPixels(0, 0, 3), w * h);
  Font->BackColor(4);
  Font->XAlignRight();
  Font->YAlignDown();
  Font->PutStr(100, 50, "o", Ink);
  EXPECT_EQ(cellPixels(101 - w, 51 - h, Ink) + cellPixels(101 - w, 51 - h, 4), w * h);
  EXPECT_EQ(GrPixel(100 - w, 50), 3u);
  EXPECT_EQ(GrPixel(100, 50 - h), 3u);
  Font->AlignDefault();
  EXPECT_EQ(Font->Options.txo_xalign, GR_ALIGN_DEFAULT);
  EXPECT_EQ(Font->Options.txo_yalign, GR_ALIGN_DEFAULT);
}

// A family of one file: every face is the regular one, unloaded once. A
// pending error neither makes a variant look missing nor survives.
TEST_F(FontTest, AFamilyWithOnlyItsRegularFile) {
  std::filesystem::copy_file(std::string(ORVEX_TEST_FONT_DIR) + "/HELV15.pcf.gz", PathOf("ONLY.pcf.gz"));
  GrSetFontPath(Directory.c_str());
  Error = 112;
  {
    TFont only("ONLY");
    EXPECT_EQ(Error, 0);
    ASSERT_NE(only.Fonts[FaceRegular], nullptr);
    for (int face = FaceBold; face <= FaceBoldItalic; face++)
      EXPECT_EQ(only.Fonts[face], only.Fonts[FaceRegular]);
    EXPECT_EQ(only.WidthStr("File"), W("File"));
  }
  Error = 112;
  TFont helv("HELV15");
  EXPECT_EQ(Error, 0);
  EXPECT_NE(helv.Fonts[FaceItalic], helv.Fonts[FaceRegular]);
}

TEST_F(FontTest, AFamilyWithoutFilesMeasuresNothingAndDrawsNothing) {
  TFont none("NOSUCH");
  EXPECT_EQ(none.Fonts[FaceRegular], nullptr);
  EXPECT_EQ(none.WidthStr("abc"), 0);
  EXPECT_EQ(none.HeightStr(nullptr), 0);
  none.PutSysStr(0, 0, "&abc", Ink);
  EXPECT_EQ(Row(10, 0, 20), std::string(21, '.'));
}

}  // namespace
