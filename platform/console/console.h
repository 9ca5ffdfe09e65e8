// The PC text console: an 80x25 model of code-page-437 cells with attributes,
// an output window, a cursor and its shape, direct writes and standard output
// kept in the order written, and key reads without echo.
//
// Backends: the terminal renderer (default; ANSI sequences and UTF-8 when
// standard output is a terminal, plain text otherwise) and the capture backend
// that tests read. Columns and rows count from 1; positions given to GotoXY and
// answered by WhereX/WhereY are relative to the output window, as on the PC.
#ifndef ORVEX_PLATFORM_CONSOLE_CONSOLE_H
#define ORVEX_PLATFORM_CONSOLE_CONSOLE_H

#include <cstdint>
#include <string>

namespace platform::console {

constexpr int Columns = 80;
constexpr int Rows = 25;

struct Cell {
  uint8_t ch;     // code page 437
  uint8_t attr;   // PC attribute: foreground bits 0-3, background bits 4-6
};

// Screen operations.
void ClearScreen();                 // the output window, in the current attribute
void ClearToEndOfLine();            // from the cursor to the window's right edge
void SetTextAttribute(uint8_t attribute);
uint8_t TextAttribute();
void GotoXY(int column, int row);
int WhereX();
int WhereY();
void SetWindow(int left, int top, int right, int bottom);   // screen coordinates
void SetCursorShape(int startLine, int endLine);            // scan lines 0..7
// BIOS mode 3: whole-screen window, attribute 7, screen cleared, cursor home,
// normal cursor shape.
void ResetTextMode();

// Direct writes at the cursor (CR, LF and BS act as on the BIOS tty; text
// wraps and scrolls inside the window).
void Write(const char* text);
int Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Standard output: "\n" moves to the start of the next line; kept in order
// with the direct writes.
void StdOut(const char* text);
int StdOutPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Keyboard. ReadKey blocks for one key without echo; an extended key gives 0,
// then its scan code on the next call. At the end of input (standard input
// closed or exhausted) it returns -1 at once, every time.
int ReadKey();
bool KeyInputEnded();
// The keyboard's insert toggle (BIOS shift-state bit 7), flipped by Insert.
bool InsertToggle();

// Puts the terminal back as it was found (raw mode off, colours reset, cursor
// shown). Safe to call any number of times and from the fatal path.
void Restore();

// Capture backend for tests: output goes only to the model; keys come from
// the given bytes (0 followed by a scan code for an extended key).
void UseCapture(const std::string& keys = "");
const Cell* Cells();                // Rows x Columns, row by row
std::string RowText(int row);       // one row's 80 characters (code page 437)
// Everything written to standard output since UseCapture.
const std::string& CapturedStdOut();
// Back to a fresh terminal backend (a test's child process, after capturing).
void UseTerminal();

}  // namespace platform::console

#endif
