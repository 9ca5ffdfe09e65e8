// The setup program: the fixed frame, the introduction, the three
// numbered-menu questions (resolution, colours, confirmation) and the closing
// message; and the key and cursor helpers that the field editor shares.
#ifndef ORVEX_SETUP_MAIN_H
#define ORVEX_SETUP_MAIN_H

#include <cstdint>

#include "mecanism/atom.h"

// What GetChar answers once standard input has ended (closed, or its bytes
// used up); every later read answers it again at once.
constexpr int InputEnded = -1;

// Light grey on black: the frame, the closing message, and the attribute left
// after an answer or an edited field.
constexpr uint8_t NormalAttribute = 7;

extern char Rep;        // the digit of the last answer
extern int BeepCount;   // calls of beep so far (the beep itself is silent)

// The program from start-up to the save: starts the foundation services with
// programPath, shows the screens and asks the questions, writes ORVEX.CFG when
// all three were answered. Returns 1 when the user aborted (or input ended),
// 0 after the save. A failed save goes to ErrorViewer (exit status 1).
int RunSetup(const char* programPath);

// The whole-screen frame (banner, version, credit, rules), then the output
// window of rows 8 to 23, cleared in the work area's colours.
void Screen();
// The introduction; waits for one key.
void Present();
// The questions; TRUE means the user chose Abort (or input ended). An answer
// changes SetUp's screen size or colours.
BOOLEAN AskGraphReso();
BOOLEAN AskGraphColors();
BOOLEAN Confirme();
// Whole screen in light grey, cleared, the closing message on standard output,
// then exit status 0.
[[noreturn]] void Quit(int aborted);

// One key: a character (0 to 255), or 0 and then the scan code of an extended
// key on the next call; InputEnded at the end of input.
int GetChar();
// Reads a digit from 0 to Max at the cursor, in the answer field's colours;
// any other key is shown briefly and the "_" placeholder comes back. Answers 0
// (Abort) when input ends.
char AskDigit(char Max);
// Underline cursor (scan lines 6 to 7) when Ins is not 0, block (0 to 7) else.
void SetCursorShape(char Ins);
// Signals a refused key.
void beep();

#endif
