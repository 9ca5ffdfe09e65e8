// The 8x16 character set of the emulated VGA BIOS, code page 437: one byte per
// glyph row, bit 7 the leftmost pixel. The table is made at build time from
// Debian's Terminus font (tools/vgafont).
#ifndef ORVEX_PLATFORM_VGA_BIOS_FONT_H
#define ORVEX_PLATFORM_VGA_BIOS_FONT_H

#include <cstdint>

namespace platform::vga {

constexpr int GlyphWidth = 8;
constexpr int GlyphHeight = 16;

extern const uint8_t BiosFont[256][GlyphHeight];

}  // namespace platform::vga

#endif
