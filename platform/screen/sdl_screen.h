// The SDL2 window screen: a resizable window showing the frame at the largest
// whole scale that fits the display, through SDL's window surface; input in
// PC terms, pointer positions in frame coordinates, the system cursor hidden
// over the window unless the graphics layer gives it the image of its
// pointer (SetPointerImage), which the X server then draws. Closing the
// window delivers Quit.
#ifndef ORVEX_PLATFORM_SCREEN_SDL_SCREEN_H
#define ORVEX_PLATFORM_SCREEN_SDL_SCREEN_H

#include <memory>
#include <string>

#include "platform/screen/screen.h"

namespace platform::screen {

// Starts SDL's video; null with a message in error when no display can be
// opened. SDL's drivers that show nothing (offscreen, dummy) count as no
// display unless SDL_VIDEODRIVER names them. recordPath: when not empty, the session's input is recorded there
// as a screen script (script.h); while it is, F12 without modifiers marks a
// capture in the recording and does not reach the program.
std::unique_ptr<Backend> OpenSdlScreen(const std::string& recordPath, std::string& error);

}  // namespace platform::screen

#endif
