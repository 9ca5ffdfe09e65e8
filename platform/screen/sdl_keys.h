// SDL key presses in PC terms: physical key positions (SDL scancodes) to BIOS
// key codes, SDL modifier state to BIOS shift-state bits.
#ifndef ORVEX_PLATFORM_SCREEN_SDL_KEYS_H
#define ORVEX_PLATFORM_SCREEN_SDL_KEYS_H

#include <SDL.h>

namespace platform::screen {

// The code of a key press, or 0 when the key gives nothing of its own: then
// its character, if any, comes from the text input (the keyboard layout's
// characters). Alt+letter and Ctrl+letter follow the layout's letter (Alt:
// the scan code keys.h gives that letter); other keys keep their position.
int SdlKeyCode(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod);
// True for a key that types a character (letters, digits, punctuation).
bool SdlTypesCharacter(SDL_Scancode scancode, Uint16 mod);
// True when text (UTF-8, from the text input) is the character of the
// layout's key sym itself, in either case: the modifiers held changed nothing.
bool SdlIsOwnCharacter(const char* text, SDL_Keycode sym);
// BIOS shift-state bits of SDL's modifier state; insert: the insert toggle.
int SdlKbStat(Uint16 mod, bool insert);

}  // namespace platform::screen

#endif
