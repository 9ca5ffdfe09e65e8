// Colours: the fixed tables, InitColors/DoneColors, the two dithering classes,
// and the rule that makes the dithering tables (shared with the generator of
// the colour files, so that a table completed in memory equals the file).
#include "graphics/colors.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "common/basic.h"
#include "common/debug.h"
#include "common/error.h"
#include "mecanism/disk.h"

const TRGB Palette_16C[NbSysColors] = {
    {0, 0, 0},       {125, 63, 12},  {186, 141, 0},  {255, 255, 0},
    {0, 0, 191},     {0, 170, 170},  {85, 255, 255}, {48, 140, 43},
    {60, 182, 60},   {85, 255, 85},  {153, 44, 44},  {198, 60, 60},
    {250, 80, 80},   {90, 90, 90},   {170, 170, 170}, {255, 255, 255}};

const char SysColorGroup[NbColorGroups][NbGroupColors] = {
    {0, 13, 14, 15}, {0, 4, 5, 6}, {0, 7, 8, 9}, {0, 10, 11, 12}, {0, 1, 2, 3}};

const TRGB Palette_256C[NbExtraColors] = {
    Palette_16C[1],  Palette_16C[2],  Palette_16C[5],  Palette_16C[7],
    Palette_16C[8],  Palette_16C[9],  Palette_16C[10], Palette_16C[11],
    Palette_16C[12], Palette_16C[13], Palette_16C[14]};

int ColorMode = ColorMode16;
GrColor NoSysColor[NbSysColors];
GrColor* NoColor = nullptr;
TDither* Dither = nullptr;

namespace {

TRGB CubeColor(int i) {
  return {static_cast<unsigned char>((i / 35) % 7 * 255 / 6),
          static_cast<unsigned char>((i / 5) % 7 * 255 / 6),
          static_cast<unsigned char>(i % 5 * 255 / 4)};
}

GrColor Alloc(const TRGB& c) { return GrAllocColor(c.Red, c.Green, c.Blue); }

int ModeOfColorCount(GrColor n) {
  if (n == 16) return ColorMode16;
  if (n == 256) return ColorMode256;
  return ColorModeTrue;
}

}  // namespace

int DitherPalette(int mode, TRGB palette[256]) {
  if (mode == ColorMode16) {
    std::copy(Palette_16C, Palette_16C + NbSysColors, palette);
    return NbSysColors;
  }
  if (mode != ColorMode256) return 0;
  for (int i = 0; i < CubeColors; i++) palette[i] = CubeColor(i);
  std::copy(Palette_256C, Palette_256C + NbExtraColors, palette + CubeColors);
  return 256;
}

void InitColors() {
  ColorMode = ModeOfColorCount(GrNumColors());
  Debug("  COLORS...    ColorMode      = %d -> ", ColorMode);
  TRGB palette[256];
  int count = DitherPalette(ColorMode, palette);
  if (count > 0) {
    NoColor = new GrColor[count];
    for (int i = 0; i < count; i++) NoColor[i] = Alloc(palette[i]);
  }
  Debug(ColorMode == ColorMode16    ? " 16 colors\n"
        : ColorMode == ColorMode256 ? " 256 colors\n"
                                    : " True color\n");
  for (int k = 0; k < NbSysColors; k++) NoSysColor[k] = Alloc(Palette_16C[k]);
  Dither = ColorMode == ColorModeTrue ? new TDither : new TKestrinDither;
}

void DoneColors() {
  delete Dither;
  Dither = nullptr;
  delete[] NoColor;
  NoColor = nullptr;
}

GrColor TDither::GetRGBColor(int, int, int r, int g, int b) { return GrAllocColor(r, g, b); }

// The table comes from the colour file of the palette mode; whatever the file
// lacks (missing, short, or a position outside the palette) is made by the
// same rule as the file. The file is read even while an error is pending, and
// Error is left as it was: the table is complete either way.
TKestrinDither::TKestrinDither() : Table(new unsigned char[DitherTableSize]) {
  TRGB palette[256];
  int count = DitherPalette(ColorMode, palette);
  char name[PathBufferSize + 16];
  std::snprintf(name, sizeof name, "%sGNU%d.COL", OrvexPath ? OrvexPath : "", count);
  int errorBefore = Error;
  Error = 0;
  TDisk* file = new TDisk(name, DiskRead);
  file->Read(Table, DitherTableSize);
  long valid = Error == 0 ? DitherTableSize : file->LastRead;
  delete file;
  CompleteDitherTable(Table, valid, palette, count);
  Error = errorBefore;
}

TKestrinDither::~TKestrinDither() { delete[] Table; }

GrColor TKestrinDither::GetRGBColor(int x, int y, int r, int g, int b) {
  if (!NoColor) return TDither::GetRGBColor(x, y, r, g, b);
  return NoColor[Table[DitherIndex(x, y, r, g, b)]];
}

// ---- The dithering rule ---------------------------------------------------------
// For each colour, 16 palette entries are chosen one after the other, each the
// nearest to the colour plus the error the entries chosen so far leave, so
// that together they average to the colour. Sorted by brightness, they are
// laid out by the 4x4 ordered-dither (Bayer) matrix: similar entries spread
// evenly and a flat colour becomes a fine, regular pattern.
namespace {

constexpr int Bayer4[DitherPatternSize] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

int Brightness(const TRGB& c) { return 299 * c.Red + 587 * c.Green + 114 * c.Blue; }

// The first entry at the least weighted distance; the green term, the
// heaviest, is tried first so that most entries are passed over early.
int Nearest(int r, int g, int b, const TRGB* palette, int count) {
  int best = 0;
  int bestDistance = INT_MAX;
  for (int i = 0; i < count; i++) {
    int dg = g - palette[i].Green;
    int distance = 4 * dg * dg;
    if (distance >= bestDistance) continue;
    int dr = r - palette[i].Red, db = b - palette[i].Blue;
    distance += 3 * dr * dr + 2 * db * db;
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

int Clamp255(int v) { return std::clamp(v, 0, 255); }

void MakePattern(int r, int g, int b, const TRGB* palette, int count, unsigned char* pattern) {
  int chosen[DitherPatternSize];
  int errorR = 0, errorG = 0, errorB = 0;
  for (int& entry : chosen) {
    entry = Nearest(Clamp255(r + errorR), Clamp255(g + errorG), Clamp255(b + errorB), palette, count);
    errorR += r - palette[entry].Red;
    errorG += g - palette[entry].Green;
    errorB += b - palette[entry].Blue;
  }
  std::stable_sort(chosen, chosen + DitherPatternSize, [palette](int a, int b) {
    return Brightness(palette[a]) < Brightness(palette[b]);
  });
  for (int position = 0; position < DitherPatternSize; position++)
    pattern[position] = static_cast<unsigned char>(chosen[Bayer4[position]]);
}

bool PatternValid(const unsigned char* pattern, int count) {
  return std::all_of(pattern, pattern + DitherPatternSize, [count](unsigned char p) { return p < count; });
}

int Expand5(int v) { return v * 255 / 31; }

// Whether every byte of the first size is a position in a palette of count
// entries. (One pass for the maximum, which the compiler vectorises.)
bool AllBelow(const unsigned char* bytes, long size, int count) {
  unsigned char highest = 0;
  for (long i = 0; i < size; i++) highest = std::max(highest, bytes[i]);
  return highest < count;
}

}  // namespace

void CompleteDitherTable(unsigned char* table, long validBytes, const TRGB* palette, int count) {
  // The patterns a file holds are mostly all valid: then they are not looked
  // at one by one.
  const long wholePatterns = std::clamp(validBytes, 0L, DitherTableSize) / DitherPatternSize;
  const long first = count > 0 && AllBelow(table, wholePatterns * DitherPatternSize, count) ? wholePatterns : 0;
  for (long colour = first; colour < DitherTableSize / DitherPatternSize; colour++) {
    unsigned char* pattern = table + colour * DitherPatternSize;
    bool inFile = (colour + 1) * DitherPatternSize <= validBytes;
    if (inFile && PatternValid(pattern, count)) continue;
    if (count == 0) {
      std::fill(pattern, pattern + DitherPatternSize, 0);
      continue;
    }
    MakePattern(Expand5(colour >> 10 & 31), Expand5(colour >> 5 & 31), Expand5(colour & 31), palette,
                count, pattern);
  }
}
