// Ready-made modal dialogs: a message with a row of answer buttons, and a
// question with one line of text. Both are centred on the screen, run with
// TDialog::Execute and deleted before they return; the desktop must be up.
//
// Keys: every button has a hot key, its underlined letter in either case;
// Enter is the first button, Escape is Cancel, or No when there is no Cancel
// (OK in a box that has only OK). Space presses the button with the focus.
#ifndef ORVEX_TOOLS_MSGBOX_H
#define ORVEX_TOOLS_MSGBOX_H

// The button rows of MessageBox.
constexpr int MbOk = 0;           // OK
constexpr int MbOkCancel = 1;     // OK, Cancel
constexpr int MbYesNo = 2;        // Yes, No
constexpr int MbYesNoCancel = 3;  // Yes, No, Cancel

// Shows text (wrapped at blanks and line ends to fit the screen, the lines
// beyond its height left out; may be null) under title (may be null) with the buttons of the row named by
// buttons (another value gives MbOk), and returns the command of the button
// chosen: CmOk, CmCancel, CmYes or CmNo. CmCancel when the display is closed
// meanwhile, also for MbOk and MbYesNo.
int MessageBox(const char* text, const char* title, int buttons);

// Asks for a line of at most maxLength characters, under label (an '&' in it
// is the hot key of the line), starting from text: the line has the focus,
// the caret after the text. Enter is OK. Returns CmOk, with the text typed in
// text (which holds maxLength + 1 bytes), or CmCancel with text unchanged.
// A null text, or a negative maxLength, gives CmCancel at once.
int InputBox(const char* title, const char* label, char* text, int maxLength);

#endif
