// The cell model through the capture backend: direct writes in a window,
// clearing, standard output, key bytes.
#include <gtest/gtest.h>

#include "platform/console/console.h"

namespace console = platform::console;

namespace {

// Drives the console through its capture backend and compares the resulting cells, cursor,
// captured output and keys. Each test calls UseCapture first to start from a fresh screen, since
// the console state is global. Direct writes follow the window and the current attribute, whereas
// standard output goes over the whole screen and leaves attributes alone. Cells are looked up by
// screen position counted from 1, but GotoXY, WhereX and WhereY count from the window's corner.
console::Cell At(int column, int row) {
  return console::Cells()[(row - 1) * console::Columns + (column - 1)];
}

std::string Slice(int row, int column, int width) {
  return console::RowText(row).substr(column - 1, width);
}

TEST(ConsoleModel, DirectWritesWrapScrollAndBackspaceInsideTheWindow) {
  console::UseCapture();
  console::SetWindow(11, 6, 20, 8);   // 10 columns, 3 rows
  console::SetTextAttribute(0x1E);
  console::ClearScreen();
  EXPECT_EQ(At(11, 6).attr, 0x1E);
  EXPECT_EQ(At(20, 8).attr, 0x1E);
  EXPECT_EQ(At(10, 6).attr, 7);
  EXPECT_EQ(At(21, 8).attr, 7);

  // Twelve characters in a window ten wide: "AB" wraps to screen row 7, leaving the cursor at
  // column 3, row 2 of the window.
  console::Write("0123456789AB");
  EXPECT_EQ(Slice(6, 11, 10), "0123456789");
  EXPECT_EQ(Slice(7, 11, 10), "AB        ");
  EXPECT_EQ(console::WhereX(), 3);
  EXPECT_EQ(console::WhereY(), 2);

  console::Write("\r\n\r\nX");   // the second line feed scrolls the window
  EXPECT_EQ(Slice(6, 11, 10), "AB        ");
  EXPECT_EQ(Slice(8, 11, 10), "X         ");
  // The row brought in by scrolling is filled with the current attribute.
  EXPECT_EQ(At(11, 8).attr, 0x1E);
  // The cursor is in column 2 after the X: the first backspace reaches column 1, the second has no
  // effect, and Y replaces X.
  console::Write("\b\bY");   // Backspace stops at the window's left edge
  EXPECT_EQ(Slice(8, 11, 2), "Y ");
  EXPECT_EQ(console::RowText(6).substr(0, 10), std::string(10, ' '));
}

TEST(ConsoleModel, ClearToEndOfLineStopsAtTheWindowEdgeAndGotoStaysInside) {
  console::UseCapture();
  console::SetWindow(1, 1, 40, 25);
  console::SetTextAttribute(0x4C);
  console::GotoXY(30, 2);
  console::ClearToEndOfLine();
  EXPECT_EQ(At(29, 2).attr, 7);
  EXPECT_EQ(At(30, 2).attr, 0x4C);
  EXPECT_EQ(At(40, 2).attr, 0x4C);
  EXPECT_EQ(At(41, 2).attr, 7);
  console::GotoXY(41, 2);   // outside: ignored
  EXPECT_EQ(console::WhereX(), 30);
  EXPECT_EQ(console::WhereY(), 2);
}

TEST(ConsoleModel, StandardOutputKeepsTheCellsAttributesAndTheOrderWritten) {
  console::UseCapture();
  console::SetTextAttribute(31);
  console::ClearToEndOfLine();
  console::Write("ab");
  console::StdOut("cd\n");
  console::Write("ef");
  console::StdOutPrintf("%s%d", "x", 42);
  EXPECT_EQ(Slice(1, 1, 5), "abcd ");
  EXPECT_EQ(At(3, 1).attr, 31);   // standard output keeps the blue row blue
  EXPECT_EQ(Slice(2, 1, 6), "efx42 ");
  // Row 2 was never cleared with 31, so the x keeps the default 7 even though 31 is still the
  // current attribute.
  EXPECT_EQ(At(3, 2).attr, 7);
  EXPECT_EQ(console::CapturedStdOut(), "cd\nx42");
}

TEST(ConsoleModel, StandardOutputWrapsAndScrollsTheWholeScreen) {
  console::UseCapture();
  console::SetWindow(5, 5, 10, 10);
  console::StdOut("top\n");
  console::GotoXY(1, 6);   // screen row 10
  // Fifteen line feeds bring the cursor from row 10 to row 25 without scrolling; the 82 characters
  // that follow wrap once and scroll once.
  for (int row = 10; row < console::Rows; ++row) console::StdOut("\n");
  console::StdOut(std::string(console::Columns + 2, 'w').c_str());
  EXPECT_EQ(console::RowText(24), std::string(console::Columns, 'w'));
  EXPECT_EQ(Slice(25, 1, 3), "ww ");
  EXPECT_EQ(Slice(4, 5, 3), "top");   // scrolled up one line, window or not
}

TEST(ConsoleModel, ResetTextModeGivesTheWholeScreenBack) {
  console::UseCapture();
  console::SetWindow(2, 2, 10, 10);
  console::SetTextAttribute(0x70);
  console::Write("text");
  console::ResetTextMode();
  EXPECT_EQ(console::TextAttribute(), 7);
  EXPECT_EQ(console::WhereX(), 1);
  EXPECT_EQ(console::WhereY(), 1);
  EXPECT_EQ(console::RowText(2), std::string(console::Columns, ' '));
  // Accepted only if the window is the whole screen again; the old one would have ignored it.
  console::GotoXY(80, 25);
  EXPECT_EQ(console::WhereX(), 80);
}

TEST(ConsoleKeys, ExtendedKeysInsertToggleAndTheEndOfInput) {
  // The length is passed because the input contains zero bytes, which would cut a plain C string
  // after the a.
  console::UseCapture(std::string("a\0\x52\0\x48\r", 6));
  EXPECT_FALSE(console::InsertToggle());
  EXPECT_EQ(console::ReadKey(), 'a');
  EXPECT_EQ(console::ReadKey(), 0);
  EXPECT_EQ(console::ReadKey(), 0x52);
  EXPECT_TRUE(console::InsertToggle());
  EXPECT_EQ(console::ReadKey(), 0);
  EXPECT_EQ(console::ReadKey(), 0x48);
  EXPECT_EQ(console::ReadKey(), 13);
  // Taking the last byte does not count as the end; only a read that finds nothing sets it.
  EXPECT_FALSE(console::KeyInputEnded());
  EXPECT_EQ(console::ReadKey(), -1);
  EXPECT_EQ(console::ReadKey(), -1);
  EXPECT_TRUE(console::KeyInputEnded());
  EXPECT_TRUE(console::InsertToggle());
}

}  // namespace
