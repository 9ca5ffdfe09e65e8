// The terminal behind standard input and output: the renderer that draws the
// model there, raw key input, and putting everything back on every way out
// (normal exit, the fatal path, terminating and stopping signals).
#ifndef ORVEX_PLATFORM_CONSOLE_TERMINAL_H
#define ORVEX_PLATFORM_CONSOLE_TERMINAL_H

#include <memory>

#include "platform/console/backend.h"

namespace platform::console::detail {

// When standard output is a terminal: plain text as long as only standard
// output is used, then, from the first operation that draws on the screen,
// the 80x25 model drawn with ANSI sequences (colours, UTF-8, cursor shape),
// on the normal screen so that the last picture stays after the program.
// Otherwise: plain UTF-8 text in the order written, without escape sequences.
std::unique_ptr<Renderer> TerminalRenderer();

// Raw key input (no echo, no line editing, Enter as CR) when standard input
// is a terminal; kept until RestoreTerminal.
void EnterRawInput();

// Undoes raw input and the renderer's colours and cursor shape. Idempotent
// and async-signal-safe.
void RestoreTerminal();

}  // namespace platform::console::detail

#endif
