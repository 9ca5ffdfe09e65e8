// Measuring and drawing text in the current context: byte, word and attribute
// text, four directions, alignment on the string box, transparent or filled
// backgrounds and underlining. Each glyph is drawn as its cell (set bits in
// the foreground, clear bits in the background), then the ink that leans
// outside the cells in the foreground only.
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/gr/fontfile.h"
#include "platform/gr/geometry.h"
#include "platform/gr/writer.h"

namespace platform::gr {
namespace {

// An underline row: every pixel set, as wide as the widest glyph.
constexpr auto Solid = [] {
  std::array<unsigned char, BytesPerRow(MaxGlyphWidth)> row{};
  row.fill(0xFF);
  return row;
}();
constexpr unsigned AttrUnderline = 0x80;

struct TextChar {
  int code;
  GrColor fg, bg;
  bool underline;
};

// The code of character i, whatever the text's form.
inline int CodeAt(const void* text, int i, int chrtype) {
  const auto* bytes = static_cast<const unsigned char*>(text);
  if (chrtype == GR_BYTE_TEXT) return bytes[i];
  if (chrtype == GR_ATTR_TEXT) return bytes[2 * i];
  uint16_t word;
  std::memcpy(&word, bytes + 2 * i, sizeof word);
  return word;
}

TextChar CharAt(const void* text, int i, const GrTextOption& opt) {
  const int code = CodeAt(text, i, opt.txo_chrtype);
  if (opt.txo_chrtype == GR_ATTR_TEXT) {
    const unsigned attr = static_cast<const unsigned char*>(text)[2 * i + 1];
    return {code, GR_CTABLE_COLOR(opt.txo_fgcolor.p, attr & 15),
            GR_CTABLE_COLOR(opt.txo_bgcolor.p, (attr >> 4) & 7), (attr & AttrUnderline) != 0};
  }
  const GrColor fg = opt.txo_fgcolor.v;
  return {code, fg & ~GR_UNDERLINE_TEXT, opt.txo_bgcolor.v, (fg & GR_UNDERLINE_TEXT) != 0};
}

// The font's cell for a code; codes it does not cover take the blank cell of
// code 0, which is h.width wide.
const GrFontChrInfo& CellOf(const GrFont& font, int code) {
  const unsigned index = static_cast<unsigned>(code) - font.h.minchar;
  return font.chrinfo[index < font.h.numchars ? index : 0];
}

bool IsVertical(int direct) { return direct == GR_TEXT_DOWN || direct == GR_TEXT_UP; }

// Sum of the cell widths: the string box's extent along the text.
int TextLength(const void* text, int len, const GrTextOption& opt) {
  int length = 0;
  for (int i = 0; text && i < len; ++i)
    length += static_cast<int>(CellOf(*opt.txo_font, CodeAt(text, i, opt.txo_chrtype)).width);
  return length;
}

// One glyph's cell on the screen: (x, y) is the top-left of its box, width
// runs along the text. Maps a pixel (column, row) of the upright glyph.
struct CellFrame {
  int x, y, width, height, direct;

  // The pixels the cell covers in the context.
  Rect Box() const {
    if (IsVertical(direct)) return {x, y, x + height - 1, y + width - 1};
    return {x, y, x + width - 1, y + height - 1};
  }

  void Row(BitRunWriter& writer, int column, int row, const unsigned char* bits, int count) const {
    switch (direct) {
      case GR_TEXT_DOWN:
        writer.Run(x + height - 1 - row, y + column, 0, 1, bits, count);
        break;
      case GR_TEXT_LEFT:
        writer.Run(x + width - 1 - column, y + height - 1 - row, -1, 0, bits, count);
        break;
      case GR_TEXT_UP:
        writer.Run(x + row, y + width - 1 - column, 0, -1, bits, count);
        break;
      default:
        writer.Run(x + column, y + row, 1, 0, bits, count);
        break;
    }
  }
};

bool IsBlank(const unsigned char* bits, int bytes) {
  for (int i = 0; i < bytes; ++i)
    if (bits[i]) return false;
  return true;
}

// Rows first..end-1 of an upright image (bytes per row) into the cell,
// columns column..column + width - 1 of the cell's coordinates.
void DrawRows(BitRunWriter& writer, const CellFrame& cell, int column, int width, const unsigned char* image,
              int bytes, int first, int end, bool transparent) {
  if (first >= end) return;
  if (cell.direct == GR_TEXT_RIGHT) {
    writer.Rows(cell.x + column, cell.y + first, image + first * bytes, bytes, width, end - first);
    return;
  }
  for (int row = first; row < end; ++row) {
    const unsigned char* bits = image + row * bytes;
    // Rows without ink on a transparent background change nothing.
    if (transparent && IsBlank(bits, bytes)) continue;
    cell.Row(writer, column, row, bits, width);
  }
}

// The listed ink pixels of a cell (row << 8 | column, row by row); none when
// the cell is not one of the font's own.
struct CellInk {
  const uint16_t* pixels = nullptr;
  int count = 0;
  bool listed = false;
};

CellInk InkOf(const GrFont& font, const GrFontChrInfo& info) {
  const FontData& data = DataOf(&font);
  const auto index = static_cast<size_t>(&info - font.chrinfo);
  if (index >= data.inkCount.size()) return {};
  return {data.inkPixels.data() + data.inkFirst[index], static_cast<int>(data.inkCount[index]), true};
}

// The rows of the underline in a cell of the font, [first, end).
std::pair<int, int> UnderlineRows(const GrFont& font, int height) {
  return {std::min(static_cast<int>(font.h.ulpos), height),
          static_cast<int>(std::min<unsigned>(font.h.ulpos + font.h.ulheight, height))};
}

void DrawCell(BitRunWriter& writer, const CellFrame& cell, const GrFont& font, const GrFontChrInfo& info,
              const TextChar& c) {
  writer.SetColors(c.fg, c.bg);
  if (!writer.Reaches(cell.Box())) return;
  const int bytes = BytesPerRow(static_cast<int>(info.width));
  const auto* image = reinterpret_cast<const unsigned char*>(font.bitmap) + info.offset;
  const bool transparent = c.bg == GrNOCOLOR;
  // A whole upright cell in the foreground alone: its listed pixels.
  if (const CellInk ink = InkOf(font, info);
      !c.underline && cell.direct == GR_TEXT_RIGHT && ink.listed && writer.WriteInk(cell.Box(), ink.pixels, ink.count))
    return;
  if (!c.underline) {
    DrawRows(writer, cell, 0, cell.width, image, bytes, 0, cell.height, transparent);
    return;
  }
  const auto [ulFirst, ulEnd] = UnderlineRows(font, cell.height);
  DrawRows(writer, cell, 0, cell.width, image, bytes, 0, ulFirst, transparent);
  // The underline rows: every pixel set, one row of Solid repeated.
  DrawRows(writer, cell, 0, cell.width, Solid.data(), 0, ulFirst, ulEnd, false);
  DrawRows(writer, cell, 0, cell.width, image, bytes, ulEnd, cell.height, transparent);
}

bool HasOverhangs(const FontData& font, int code) {
  return static_cast<unsigned>(code) < font.leaning.size() && font.leaning[code];
}

void DrawOverhangs(BitRunWriter& writer, const CellFrame& cell, const FontData& font, int code, GrColor fg) {
  writer.SetColors(fg, GrNOCOLOR);
  for (const Overhang& strip : font.overhangs[code])
    if (strip.width > 0)
      DrawRows(writer, cell, strip.column, strip.width, font.ink.data() + strip.offset, BytesPerRow(strip.width),
               0, cell.height, false);
}

// Top-left of the string box after alignment.
void AlignBox(int& x, int& y, int boxWidth, int boxHeight, const GrTextOption& opt) {
  if (opt.txo_xalign == GR_ALIGN_RIGHT) x -= boxWidth - 1;
  else if (opt.txo_xalign == GR_ALIGN_CENTER) x -= boxWidth >> 1;
  if (opt.txo_yalign == GR_ALIGN_BOTTOM) y -= boxHeight - 1;
  else if (opt.txo_yalign == GR_ALIGN_CENTER) y -= boxHeight >> 1;
  else if (opt.txo_yalign == GR_ALIGN_BASELINE && opt.txo_direct == GR_TEXT_RIGHT)
    y -= static_cast<int>(opt.txo_font->h.baseline);
}

// The cell of a glyph offset pixels along the text from the box's start edge
// (the right edge for LEFT, the bottom edge for UP).
CellFrame PlaceCell(int boxX, int boxY, int length, int offset, int width, int height, int direct) {
  switch (direct) {
    case GR_TEXT_DOWN: return {boxX, boxY + offset, width, height, direct};
    case GR_TEXT_LEFT: return {boxX + length - offset - width, boxY, width, height, direct};
    case GR_TEXT_UP: return {boxX, boxY + length - offset - width, width, height, direct};
    default: return {boxX + offset, boxY, width, height, direct};
  }
}

// The common string: upright, in one plain colour on no background, and
// wholly inside the clip box. Each glyph's listed ink pixels are written
// without the checks DrawCell makes of every cell (those it would find the
// same for all), then its underline rows, if any, in the same colour. False,
// with nothing drawn, for any other.
bool DrawInkOnly(BitRunWriter& writer, const void* text, int len, int x, int y, int length,
                 const GrTextOption& opt, bool& overhangs) {
  const GrFont& font = *opt.txo_font;
  const GrColor fg = opt.txo_fgcolor.v;
  const bool underline = (fg & GR_UNDERLINE_TEXT) != 0 && font.h.ulheight > 0;
  if (opt.txo_chrtype == GR_ATTR_TEXT || opt.txo_direct != GR_TEXT_RIGHT) return false;
  const int height = static_cast<int>(font.h.height);
  const auto [ulFirst, ulEnd] = UnderlineRows(font, height);
  const Rect box{x, y, x + length - 1, y + height - 1};
  writer.SetColors(fg & ~GR_UNDERLINE_TEXT, opt.txo_bgcolor.v);
  if (box.Empty() || !writer.WritesInkIn(box)) return false;
  const FontData& data = DataOf(&font);
  int offset = 0;
  for (int i = 0; i < len; ++i) {
    const int code = CodeAt(text, i, opt.txo_chrtype);
    const GrFontChrInfo& info = CellOf(font, code);
    const int width = static_cast<int>(info.width);
    const CellInk ink = InkOf(font, info);
    const int x1 = x + offset, x2 = x + offset + width - 1;
    if (width > 0 && ink.listed) {
      writer.PutInk({x1, y, x2, y + height - 1}, ink.pixels, ink.count);
      if (underline && ulFirst < ulEnd) writer.PutSolid({x1, y + ulFirst, x2, y + ulEnd - 1});
    } else if (width > 0) {
      DrawCell(writer, PlaceCell(x, y, length, offset, width, height, GR_TEXT_RIGHT), font, info,
               {code, fg & ~GR_UNDERLINE_TEXT, opt.txo_bgcolor.v, underline});
    }
    overhangs = overhangs || HasOverhangs(data, code - static_cast<int>(font.h.minchar));
    offset += width;
  }
  return true;
}

}  // namespace
}  // namespace platform::gr

using namespace platform::gr;

extern "C" {

int GrStringWidth(const void* text, int len, const GrTextOption* opt) {
  if (!opt || !opt->txo_font) return 0;
  return IsVertical(opt->txo_direct) ? GrFontHeight(opt) : TextLength(text, len, *opt);
}

int GrStringHeight(const void* text, int len, const GrTextOption* opt) {
  if (!opt || !opt->txo_font) return 0;
  return IsVertical(opt->txo_direct) ? TextLength(text, len, *opt) : GrFontHeight(opt);
}

int GrFontHeight(const GrTextOption* opt) {
  return opt && opt->txo_font ? static_cast<int>(opt->txo_font->h.height) : 0;
}

int GrFontWidth(const GrTextOption* opt) {
  return opt && opt->txo_font ? static_cast<int>(opt->txo_font->h.width) : 0;
}

void GrDrawString(const void* text, int len, int x, int y, const GrTextOption* opt) {
  if (!text || len <= 0 || !opt || !opt->txo_font) return;
  const GrFont& font = *opt->txo_font;
  const int length = TextLength(text, len, *opt);
  if (length == 0) return;
  const int height = static_cast<int>(font.h.height);
  const bool vertical = IsVertical(opt->txo_direct);
  AlignBox(x, y, vertical ? height : length, vertical ? length : height, *opt);

  const FontData& data = DataOf(&font);
  BitRunWriter writer(GrNOCOLOR, GrNOCOLOR);
  // Cells first, so that ink leaning into a neighbour is not covered by its
  // background; the second walk only where some glyph has such ink.
  bool overhangs = false;
  int offset = 0;
  const bool inkOnly = DrawInkOnly(writer, text, len, x, y, length, *opt, overhangs);
  for (int i = 0; !inkOnly && i < len; ++i) {
    const TextChar c = CharAt(text, i, *opt);
    const GrFontChrInfo& info = CellOf(font, c.code);
    const int width = static_cast<int>(info.width);
    const CellFrame cell = PlaceCell(x, y, length, offset, width, height, opt->txo_direct);
    DrawCell(writer, cell, font, info, {c.code, c.fg, c.bg, c.underline && font.h.ulheight > 0});
    overhangs = overhangs || HasOverhangs(data, c.code - static_cast<int>(font.h.minchar));
    offset += width;
  }
  offset = 0;
  for (int i = 0; overhangs && i < len; ++i) {
    const int code = CodeAt(text, i, opt->txo_chrtype);
    const int width = static_cast<int>(CellOf(font, code).width);
    const int index = code - static_cast<int>(font.h.minchar);
    if (HasOverhangs(data, index))
      DrawOverhangs(writer, PlaceCell(x, y, length, offset, width, height, opt->txo_direct), data, index,
                    CharAt(text, i, *opt).fg);
    offset += width;
  }
}

}  // extern "C"
