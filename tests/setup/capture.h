// Reading the capture console in the setup program's tests.
#ifndef ORVEX_TESTS_SETUP_CAPTURE_H
#define ORVEX_TESTS_SETUP_CAPTURE_H

#include <string>

#include "platform/console/console.h"

// The cell at a screen column and row, both from 1.
inline const platform::console::Cell& CellAt(int column, int row) {
  return platform::console::Cells()[(row - 1) * platform::console::Columns + column - 1];
}

// length characters of a screen row from column on.
inline std::string TextAt(int column, int row, size_t length) {
  return platform::console::RowText(row).substr(column - 1, length);
}

// An extended key as the console delivers it: 0, then the scan code.
inline std::string ExtendedKey(char scanCode) { return std::string(1, '\0') + scanCode; }

#endif
