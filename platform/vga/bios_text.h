// BIOS text output on the graphics screen: characters of the 8x16 code page
// 437 font in cells of 8x16 pixels (80x30 cells at 640x480, 40x12 at
// 320x200), drawn in colour 15 on colour 0 over whatever was there. Columns
// and rows count from 1. Text past a row's end goes on at the start of the
// next row; text below the last row is not drawn.
#ifndef ORVEX_PLATFORM_VGA_BIOS_TEXT_H
#define ORVEX_PLATFORM_VGA_BIOS_TEXT_H

#include <cstdint>

#include "platform/vga/adapter.h"

namespace platform::vga {

class BiosText {
 public:
  explicit BiosText(Adapter& adapter) : adapter_(adapter) {}

  void GotoXY(int column, int row);
  // Blanks the cells from the cursor to the end of its row; the cursor stays.
  void ClearToEndOfLine();
  // Writes at the cursor and moves it; "\r" returns to column 1, "\n" goes
  // down one row.
  void Write(const char* text);

 private:
  int Columns() const;
  int Rows() const;
  void DrawCell(int column, int row, uint8_t character);

  Adapter& adapter_;
  int column_ = 1, row_ = 1;
};

}  // namespace platform::vga

#endif
