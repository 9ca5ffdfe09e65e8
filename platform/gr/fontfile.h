// The layer's own form of a loaded font, shared by the loader and the text
// drawing: the public record plus the ink that reaches outside a glyph's
// cell (oblique and bold faces lean into their neighbours), so that text
// keeps every pixel of its glyphs.
#ifndef ORVEX_PLATFORM_GR_FONTFILE_H
#define ORVEX_PLATFORM_GR_FONTFILE_H

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gr/gr.h"

namespace platform::gr {

// Font codes are code-page-437 bytes.
constexpr int FontCodes = 256;
// Wider glyphs and taller strikes are not the bitmap fonts this layer is for.
constexpr int MaxGlyphWidth = 255;
constexpr int MaxFontHeight = 255;

// A strip of a glyph outside its cell: columns column..column+width-1 of the
// cell's coordinates, font-height rows of (width + 7) / 8 bytes in `ink`.
struct Overhang {
  int column = 0;
  int width = 0;
  unsigned offset = 0;
};

// A font from GrLoadFont. Cell images (chrinfo[code].width wide, font-height
// rows) are in font.bitmap; a code missing from the font has a blank cell
// h.width wide.
struct FontData : GrFont {
  std::string name, family;
  std::vector<GrFontChrInfo> cellInfo;
  std::vector<unsigned char> cells;
  std::vector<unsigned char> ink;
  std::vector<std::array<Overhang, 2>> overhangs;   // left, right of the cell
  std::bitset<FontCodes> leaning;                    // the codes with overhangs
  // The set pixels of every cell as row << 8 | column, listed once so that
  // a whole cell on a transparent background is written without walking
  // its bits; the pixels of code c are the inkCount[c] from inkFirst[c].
  std::vector<uint16_t> inkPixels;
  std::vector<unsigned> inkFirst, inkCount;
};

inline const FontData& DataOf(const GrFont* font) {
  return *static_cast<const FontData*>(font);
}

constexpr int BytesPerRow(int width) { return (width + 7) / 8; }

}  // namespace platform::gr

#endif
