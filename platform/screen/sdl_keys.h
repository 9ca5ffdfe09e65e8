// SDL key presses in PC terms: physical key positions (SDL scancodes) to BIOS
// key codes, SDL modifier state to BIOS shift-state bits.
#ifndef ORVEX_PLATFORM_SCREEN_SDL_KEYS_H
#define ORVEX_PLATFORM_SCREEN_SDL_KEYS_H

#include <SDL.h>

namespace platform::screen {

// The code of a key press, or 0 when the key gives nothing of its own: then
// its character, if any, comes from the text input (the keyboard layout's
// characters). Alt+letter is the letter key's position; Ctrl+letter follows
// the layout's letter.
int SdlKeyCode(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod);
// BIOS shift-state bits of SDL's modifier state; insert: the insert toggle.
int SdlKbStat(Uint16 mod, bool insert);

}  // namespace platform::screen

#endif
