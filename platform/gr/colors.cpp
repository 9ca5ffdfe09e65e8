// Colour allocation. Palette formats share read-only cells held at the VGA
// DAC's 6-bit precision: an exact match (at that precision) is reused, else a
// free cell is filled, else the nearest allocated colour is answered. Cell 0
// is kept for black while other cells are free, so black stays colour 0. True
// colour packs the components.
#include <algorithm>
#include <array>

#include "platform/gr/layer.h"

namespace platform::gr {
namespace {

struct Cell {
  int r6 = 0, g6 = 0, b6 = 0;
  bool allocated = false;
};

// The colours the first 16 cells show before anything is allocated.
constexpr std::array<uint32_t, 16> StartupPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct Colors {
  const GrFrameDriver* format = nullptr;
  int cellCount = 0;                       // 16 or 256; 0 in true colour and text mode
  std::array<Cell, 256> cells{};
  std::array<uint32_t, 256> rgb{};         // what each cell shows
  bool haveBlack = false, haveWhite = false;
  GrColor black = 0, white = 0;
};

Colors colors;

int Clamp255(int v) { return std::clamp(v, 0, 255); }
int Expand6(int v6) { return (v6 << 2) | (v6 >> 4); }

void SetCell(int i, int r6, int g6, int b6) {
  colors.cells[i] = {r6, g6, b6, true};
  colors.rgb[i] = (uint32_t(Expand6(r6)) << 16) | (uint32_t(Expand6(g6)) << 8) | Expand6(b6);
  MarkDirty(ScreenRect());   // pixels of this cell may already be on the screen
}

int ExactCell(int r6, int g6, int b6) {
  for (int i = 0; i < colors.cellCount; ++i) {
    const Cell& c = colors.cells[i];
    if (c.allocated && c.r6 == r6 && c.g6 == g6 && c.b6 == b6) return i;
  }
  return -1;
}

int FreeCell(bool black) {
  if (!colors.cells[0].allocated && black) return 0;
  for (int i = 1; i < colors.cellCount; ++i)
    if (!colors.cells[i].allocated) return i;
  return colors.cells[0].allocated ? -1 : 0;
}

int NearestCell(int r6, int g6, int b6) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < colors.cellCount; ++i) {
    const Cell& c = colors.cells[i];
    if (!c.allocated) continue;
    const long d = long(c.r6 - r6) * (c.r6 - r6) + long(c.g6 - g6) * (c.g6 - g6) +
                   long(c.b6 - b6) * (c.b6 - b6);
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

GrColor AllocPaletteColor(int r, int g, int b) {
  const int r6 = r >> 2, g6 = g >> 2, b6 = b >> 2;
  if (int i = ExactCell(r6, g6, b6); i >= 0) return i;
  if (int i = FreeCell(r6 == 0 && g6 == 0 && b6 == 0); i >= 0) {
    SetCell(i, r6, g6, b6);
    return i;
  }
  return NearestCell(r6, g6, b6);
}

}  // namespace

void ResetColors(const GrFrameDriver* format) {
  colors = Colors{};
  colors.format = format;
  if (format && format->bytesPerPixel == 1) colors.cellCount = static_cast<int>(format->numColors);
  std::copy(StartupPalette.begin(), StartupPalette.end(), colors.rgb.begin());
}

uint32_t ShownRgb(GrColor value) {
  if (colors.cellCount == 0) return value & 0xFFFFFF;
  return colors.rgb[value & 0xFF];
}

const uint32_t* PaletteRgb() { return colors.rgb.data(); }

}  // namespace platform::gr

using namespace platform::gr;

extern "C" {

GrColor GrAllocColor(int r, int g, int b) {
  r = Clamp255(r);
  g = Clamp255(g);
  b = Clamp255(b);
  if (!colors.format) return 0;
  if (colors.cellCount == 0) return (GrColor(r) << 16) | (GrColor(g) << 8) | GrColor(b);
  return AllocPaletteColor(r, g, b);
}

void GrQueryColor(GrColor c, int* r, int* g, int* b) {
  const GrColor mask = colors.format ? colors.format->valueMask : 0xFF;
  const uint32_t rgb = ShownRgb(c & mask);
  if (r) *r = (rgb >> 16) & 0xFF;
  if (g) *g = (rgb >> 8) & 0xFF;
  if (b) *b = rgb & 0xFF;
}

GrColor GrBlack(void) {
  if (!colors.haveBlack) {
    colors.black = GrAllocColor(0, 0, 0);
    colors.haveBlack = true;
  }
  return colors.black;
}

GrColor GrWhite(void) {
  if (!colors.haveWhite) {
    colors.white = GrAllocColor(255, 255, 255);
    colors.haveWhite = true;
  }
  return colors.white;
}

}  // extern "C"
