// The one-line field editor: edits a caller's text in place at the cursor,
// every typed character passed through a validator, in insert or overwrite
// mode (the keyboard's insert toggle, shown by the cursor shape), scrolling
// five characters at a time, Escape bringing back the text it started with.
#ifndef ORVEX_SETUP_SAISIE_H
#define ORVEX_SETUP_SAISIE_H

#include <string>

#include "mecanism/atom.h"

// Says whether a typed character is accepted; may replace it (upper case).
using Validation = BOOLEAN (*)(int& Ch);

// The field being edited, valid while Saisie runs.
extern char Insertion;          // insert mode when not 0, overwrite mode when 0
extern int X, Y;                // where the field starts (cursor position at entry)
extern int L;                   // visible width
extern int LMax;                // most characters the text may hold
extern int Dep;                 // index of the first visible character
extern int Pos;                 // cursor index in the text
extern char* ChaineWork;        // the caller's text, edited in place
extern std::string ChaineDep;   // the text at entry, for Escape
extern std::string ChaineTemp;  // the visible slice, padded with spaces

// Edits Chaine, a buffer of at least Long + 1 bytes, until Enter. A longer
// text is cut to Long characters first. When input ends, the text goes back
// to what it was at entry and editing stops.
void Saisie(char* Chaine, char Long, Validation Valide);

// The editing operations on the field, as the keys call them.
void Saisie_Aff();      // redraws the visible slice and places the cursor
void Insert(int ch);    // at the cursor; refused (beep) when the text is full
void Recouvre(int ch);  // replaces the character under the cursor; inserts at the end
void Seek_Left();
void Seek_Right();
void Seek_End();
void Seek_Home();

BOOLEAN ValideAll(int& Ch);      // any character above 31
BOOLEAN ValidePath(int& Ch);     // upper case, 32 or above
BOOLEAN ValideLecteur(int& Ch);  // upper case, then only A, B and ':'

#endif
