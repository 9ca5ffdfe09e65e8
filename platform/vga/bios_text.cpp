/*
 * Draws text as pixels through the adapter, at a cursor that Write moves on. The grid is worked
 * out from the current mode at each use, so in text mode it has no cells and nothing is drawn.
 */
#include "platform/vga/bios_text.h"

#include "platform/vga/bios_font.h"

namespace platform::vga {

namespace {
constexpr uint8_t Foreground = 15;
constexpr uint8_t Background = 0;
}  // namespace

int BiosText::Columns() const { return adapter_.Width() / GlyphWidth; }
int BiosText::Rows() const { return adapter_.Height() / GlyphHeight; }

void BiosText::GotoXY(int column, int row) {
  column_ = column;
  row_ = row;
}

void BiosText::ClearToEndOfLine() {
  for (int column = column_; column <= Columns(); ++column) DrawCell(column, row_, ' ');
}

void BiosText::Write(const char* text) {
  for (; *text; ++text) {
    uint8_t character = static_cast<uint8_t>(*text);
    if (character == '\r') {
      column_ = 1;
      continue;
    }
    if (character == '\n') {
      ++row_;
      continue;
    }
    // The wrap waits for the next character: after column 80 of 80 the cursor stands at 81, and a
    // following "\r\n" goes down one row, not two.
    if (column_ > Columns()) {
      column_ = 1;
      ++row_;
    }
    DrawCell(column_++, row_, character);
  }
}

// Cells off the screen are not drawn.
void BiosText::DrawCell(int column, int row, uint8_t character) {
  if (column < 1 || row < 1 || column > Columns() || row > Rows()) return;
  int left = (column - 1) * GlyphWidth, top = (row - 1) * GlyphHeight;
  for (int y = 0; y < GlyphHeight; ++y) {
    uint8_t bits = BiosFont[character][y];
    for (int x = 0; x < GlyphWidth; ++x)
      adapter_.WritePixel(left + x, top + y, (bits << x & 0x80) ? Foreground : Background);
  }
}

}  // namespace platform::vga
