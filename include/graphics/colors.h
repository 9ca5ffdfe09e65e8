// System colours, colour groups, the palettes of the three colour modes and
// the dithering objects that turn any RGB colour into a colour the screen can
// show. InitColors runs right after the graphics mode is set; DoneColors frees
// what it made.
#ifndef ORVEX_GRAPHICS_COLORS_H
#define ORVEX_GRAPHICS_COLORS_H

#include "platform/gr/gr.h"

constexpr int NbSysColors = 16;
constexpr int NbColorGroups = 5;
constexpr int NbGroupColors = 4;
constexpr int NbExtraColors = 11;   // system colours the 256-colour cube lacks
constexpr int CubeColors = 245;     // 7 reds x 7 greens x 5 blues

// The colour modes, from the graphics layer's colour count.
constexpr int ColorMode16 = 0;
constexpr int ColorMode256 = 1;
constexpr int ColorModeTrue = 2;

// Size of a colour file and of TKestrinDither's table: one 4x4 pattern of
// palette positions for every 15-bit colour.
constexpr long DitherTableSize = 0x80000;
constexpr int DitherPatternSize = 16;

struct TRGB {
  unsigned char Red, Green, Blue;
};

extern const TRGB Palette_16C[NbSysColors];                   // by colour number
extern const char SysColorGroup[NbColorGroups][NbGroupColors];  // colour numbers
extern const TRGB Palette_256C[NbExtraColors];                // palette entries 245..255

extern int ColorMode;                     // ColorMode16, ColorMode256 or ColorModeTrue
extern GrColor NoSysColor[NbSysColors];   // graphics-layer colour of each colour number
extern GrColor* NoColor;                  // dithering palette (16 or 256 entries); null in true colour

class TDither;
extern TDither* Dither;                   // owned; null before InitColors and after DoneColors

// Reads the colour count, fills the palettes and NoSysColor, makes Dither and
// writes the COLORS line of the debug log.
void InitColors();
void DoneColors();

// Turns the RGB colour wanted at pixel (x, y) into a colour value.
class TDither {
 public:
  TDither() = default;
  virtual ~TDither() = default;
  // Asks the graphics layer for the colour; x and y do not matter.
  virtual GrColor GetRGBColor(int x, int y, int r, int g, int b);
};

// Ordered dithering through the colour file of the current palette mode
// ("%sGNU16.COL" or "%sGNU256.COL" in OrvexPath).
class TKestrinDither : public TDither {
 public:
  TKestrinDither();
  TKestrinDither(const TKestrinDither&) = delete;
  TKestrinDither& operator=(const TKestrinDither&) = delete;
  ~TKestrinDither() override;
  GrColor GetRGBColor(int x, int y, int r, int g, int b) override;

  unsigned char* Table;   // DitherTableSize bytes, each a position in NoColor
};

// Position in a dithering table of the pattern entry for colour (r, g, b) at
// pixel (x, y): 5 bits per component, then 2 bits of y and 2 bits of x.
inline long DitherIndex(int x, int y, int r, int g, int b) {
  return (long((r >> 3) & 31) << 14) | (long((g >> 3) & 31) << 9) | (long((b >> 3) & 31) << 4) |
         ((y & 3) << 2) | (x & 3);
}

// The RGB values of the dithering palette of mode ColorMode16 or ColorMode256
// (16 or 256 entries); returns the number of entries, 0 for another mode.
int DitherPalette(int mode, TRGB palette[256]);

// The shared rule that makes the colour files: for every 15-bit colour whose
// pattern is not fully inside the first validBytes bytes of table, or holds a
// position not below count, writes the 4x4 pattern of positions in palette
// (count entries) that best shows it. validBytes = 0 fills the whole table.
void CompleteDitherTable(unsigned char* table, long validBytes, const TRGB* palette, int count);

#endif
