// The system's clipboard, as text in code page 437 (the system holds it as
// UTF-8; characters either side lacks become '?', see common/cp437.h). It is
// the clipboard of the screen: the window's, shared with the other programs
// of the desktop, or the headless screen's own, which scripts can fill
// ("clipboard TEXT"). Neither call waits for long.
#ifndef ORVEX_COMMON_CLIPBOARD_H
#define ORVEX_COMMON_CLIPBOARD_H

// Puts text on the clipboard; non-zero on success, 0 on failure (no screen,
// a null text).
int SetClipboardText(const char* text);
// The clipboard's text in buffer (cut to size - 1 bytes, always terminated
// when size > 0); its length, 0 when the clipboard is empty or cannot be had.
int GetClipboardText(char* buffer, int size);

#endif
