// Graphics start-up and shutdown, and the six mouse cursor aspects.
//
// InitGraphics registers the display classes, sets the mode of the
// configuration record, brings up colours, cursors, mouse and keyboard queue,
// icon colour tables and the system font. DoneGraphics undoes it, returns to
// 80x25 text and prints the credits box and EndingMessage on the console.
#ifndef ORVEX_GRAPHICS_GRAPHICS_H
#define ORVEX_GRAPHICS_GRAPHICS_H

#include "platform/gr/gr.h"

constexpr int ErrMouseNotFound = 2000;
constexpr int ErrDisplayNotAvailable = 2001;
// ErrSystemFontNotFound (2002) is raised by InitFont; its text lives here too.
// The headless screen's script is missing (ORVEX_SCREEN=headless without
// ORVEX_SCRIPT) or has a bad line; the platform names the line on stderr.
constexpr int ErrScreenScript = 2003;

extern const char* EndingMessage;          // printed after the credits box; an application may replace it
extern const char* DefaultEndingMessage;

void InitGraphics();
void DoneGraphics();

// Message function of the graphics errors (2000 to 2003) for the error chain.
int ErrorMessages(char* buffer);

// Mouse aspects: indexes of CurMouse.
constexpr int MouseAspectArrow = 0;
constexpr int MouseAspectHand = 1;
constexpr int MouseAspectSize1 = 2;        // upper-left to lower-right
constexpr int MouseAspectSize2 = 3;        // upper-right to lower-left
constexpr int MouseAspectButton = 4;
constexpr int MouseAspectInactivity = 5;
constexpr int NbMouseAspects = 6;

// Cursor pictures, one byte per pixel row after row: 0 transparent, k from 1
// to 16 shows NoSysColor[k - 1].
extern const char MouseArrow[12 * 16];
extern const char MouseHand[16 * 17];
extern const char MouseSize1[12 * 20];
extern const char MouseSize2[12 * 20];
extern const char MouseButton[15 * 15];
extern const char MouseInactivity[26 * 26];

extern GrCursor* CurMouse[NbMouseAspects];   // built by InitGraphics, destroyed by DoneGraphics
extern signed char CurrentMouseAspect;       // aspect shown now
extern signed char OldMouseAspect;           // aspect shown before the last change

// Shows CurMouse[aspect] and remembers the aspect it replaces; an aspect
// outside 0..5 changes nothing.
void ChangeMouseAspect(int aspect);
// Goes back to the aspect shown before the last change.
void RestoreMouseAspect();

#endif
