// The SDL key mapping as a table: key position, the layout's key, modifiers
// -> the code the graphics layer reports.
#include <gtest/gtest.h>

#include "platform/screen/keys.h"
#include "platform/screen/sdl_keys.h"

namespace {

using platform::screen::SdlKbStat;
using platform::screen::SdlKeyCode;

// One press and the code it must give. Position and layout key are separate fields because they
// part ways on other keyboards: the German Alt+Y row has the position of Z but the keycode of y,
// and must give 0x12C just as the US row does.
struct KeyCase {
  // Decides the code when the keycode is no Latin letter: position Q with keycode 0x439 and Alt
  // gives 0x110.
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  // Left and right modifiers are separate SDL bits, and lock states such as KMOD_NUM come in the
  // same mask, so a row can combine them freely.
  Uint16 mod;
  // 0 means that the press gives no code here: the character comes through the text input, the
  // combination has no code, or the key is a modifier alone.
  int code;
  const char* what;
};

// The rows that differ in one field pin the order of the decisions. Ctrl+Alt+Z must give the Alt
// code 0x115, so Alt is looked at before Ctrl; right Alt alone gives Alt codes, but with KMOD_MODE
// it is AltGr and gives 0. NumLock turns keypad 8 from 0x148 into 0, while keypad Enter stays
// 0x0D. The function keys are not one run: F1 is 0x13B, yet F11 is 0x185 and not 0x13B + 10 =
// 0x145, so both ends of the range need rows.
constexpr KeyCase Cases[] = {
    {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, 0, "a letter types through the text input"},
    {SDL_SCANCODE_A, SDLK_a, KMOD_LALT, 0x11E, "Alt+A"},
    {SDL_SCANCODE_X, SDLK_x, KMOD_RALT, 0x12D, "right Alt+X"},
    {SDL_SCANCODE_Q, SDLK_a, KMOD_LALT, 0x11E, "Alt follows the layout's letter (AZERTY A key)"},
    {SDL_SCANCODE_Y, SDLK_y, KMOD_LALT, 0x12C, "Alt+Y as the toolkit's menus name it (US Y key)"},
    {SDL_SCANCODE_Z, SDLK_y, KMOD_LALT, 0x12C, "Alt+Y on a German keyboard"},
    {SDL_SCANCODE_Y, SDLK_z, KMOD_LALT, 0x115, "Alt+Z on a German keyboard"},
    {SDL_SCANCODE_SEMICOLON, SDLK_m, KMOD_LALT, 0x132, "Alt+M on a French keyboard"},
    {SDL_SCANCODE_Q, 0x439, KMOD_LALT, 0x110, "a key that types no Latin letter keeps its position"},
    {SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL, 0x01, "Ctrl follows the layout's letter"},
    {SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL, 0x03, "Ctrl+C"},
    {SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL | KMOD_LALT, 0x115, "Alt before Ctrl"},
    {SDL_SCANCODE_2, SDLK_2, KMOD_LCTRL, 0x103, "Ctrl+@"},
    {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_LCTRL, 0, "Ctrl+; gives nothing of its own"},
    {SDL_SCANCODE_1, SDLK_1, KMOD_LALT, 0x178, "Alt+1"},
    {SDL_SCANCODE_0, SDLK_0, KMOD_LALT, 0x181, "Alt+0"},
    {SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_LALT, 0x182, "Alt+-"},
    {SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LALT, 0x183, "Alt+="},
    {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, 0, "Space types through the text input"},
    {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_LALT, 0x20, "Alt+Space"},
    {SDL_SCANCODE_Q, SDLK_q, KMOD_RALT | KMOD_MODE, 0, "AltGr types characters"},
    {SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, 0x13B, "F1"},
    {SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, 0x154, "Shift+F1"},
    {SDL_SCANCODE_F1, SDLK_F1, KMOD_LCTRL, 0x15E, "Ctrl+F1"},
    {SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT, 0x168, "Alt+F1"},
    {SDL_SCANCODE_F10, SDLK_F10, KMOD_LALT, 0x171, "Alt+F10"},
    {SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, 0x185, "F11"},
    {SDL_SCANCODE_F12, SDLK_F12, KMOD_RSHIFT, 0x188, "Shift+F12"},
    {SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL, 0x18A, "Ctrl+F12"},
    {SDL_SCANCODE_F12, SDLK_F12, KMOD_LALT, 0x18C, "Alt+F12"},
    {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, 0x09, "Tab"},
    {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, 0x10F, "Shift+Tab"},
    {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LCTRL, 0x194, "Ctrl+Tab"},
    {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LALT, 0x1A5, "Alt+Tab"},
    {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, 0x0D, "Return"},
    {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, 0x0D, "keypad Enter"},
    {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, 0x11C, "Alt+Return"},
    {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, 0x1B, "Escape"},
    {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_LALT, 0x101, "Alt+Escape"},
    {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, 0x08, "Backspace"},
    {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_LCTRL, 0x7F, "Ctrl+Backspace"},
    {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_LALT, 0x10E, "Alt+Backspace"},
    {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, 0x148, "Up"},
    {SDL_SCANCODE_UP, SDLK_UP, KMOD_LSHIFT, 0x1C8, "Shift+Up"},
    {SDL_SCANCODE_UP, SDLK_UP, KMOD_LCTRL, 0x18D, "Ctrl+Up"},
    {SDL_SCANCODE_UP, SDLK_UP, KMOD_LALT, 0x1BC, "Alt+Up"},
    {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_LCTRL, 0x191, "Ctrl+Down"},
    {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, 0x173, "Ctrl+Left"},
    {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LCTRL, 0x174, "Ctrl+Right"},
    {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_LALT, 0x1C0, "Alt+Right"},
    {SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, 0x147, "Home"},
    {SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LCTRL, 0x177, "Ctrl+Home"},
    {SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LSHIFT, 0x1B8, "Shift+Home"},
    {SDL_SCANCODE_END, SDLK_END, KMOD_LCTRL, 0x175, "Ctrl+End"},
    {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL, 0x184, "Ctrl+PgUp"},
    {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, 0x151, "PgDn"},
    {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_LCTRL, 0x176, "Ctrl+PgDn"},
    {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_LALT, 0x1C7, "Alt+PgDn"},
    {SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, 0x152, "Insert"},
    {SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_LSHIFT, 0x1B7, "Shift+Insert"},
    {SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_LCTRL, 0x192, "Ctrl+Insert"},
    {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, 0x153, "Delete"},
    {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_LCTRL, 0x193, "Ctrl+Delete"},
    {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_LALT, 0x1C3, "Alt+Delete"},
    {SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, 0x148, "keypad 8 without NumLock is Up"},
    {SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, 0x14C, "keypad 5 without NumLock is Center"},
    {SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_LALT, 0x1BE, "Alt+Center"},
    {SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, 0, "keypad 8 with NumLock types 8"},
    {SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_NONE, 0x1B6, "Print"},
    {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, 0, "a modifier alone"},
};

// Calls the mapping once for each row with plain values, so no SDL window or real keyboard is
// needed. A new row in the table is tested without any change here.
TEST(SdlKeys, KeyPositionsAndModifiersGiveBiosCodes) {
  // EXPECT rather than ASSERT lets the loop go on after a wrong row, so one run lists all the
  // broken keys, each with its description.
  for (const KeyCase& c : Cases)
    EXPECT_EQ(SdlKeyCode(c.scancode, c.keycode, c.mod), c.code) << c.what;
}

// Checks that the single bits add up: left Shift 0x02, right Ctrl 0x04 and NumLock 0x20 together
// give 0x26. The two Shift keys keep bits of their own, while left and right Ctrl share 0x04.
// AltGr (KMOD_RALT with KMOD_MODE) must give 0, or typing a character with it would look like
// holding Alt.
TEST(SdlKeys, ModifierStateBecomesBiosShiftBits) {
  const struct {
    Uint16 mod;
    // Passed beside the mask because SDL's modifier state has no bit for Insert; it alone gives
    // 0x80.
    bool insert;
    int kbstat;
  } cases[] = {
      {KMOD_LSHIFT, false, 0x02},        {KMOD_RSHIFT, false, 0x01},
      {KMOD_LCTRL, false, 0x04},         {KMOD_RALT, false, 0x08},
      {KMOD_RALT | KMOD_MODE, false, 0}, {KMOD_SCROLL, false, 0x10},
      {KMOD_NUM, false, 0x20},           {KMOD_CAPS, false, 0x40},
      {KMOD_NONE, true, 0x80},           {KMOD_LSHIFT | KMOD_RCTRL | KMOD_NUM, false, 0x26},
  };
  // The mask is printed in hexadecimal to be compared with SDL's constants; the insert flag is not
  // in the message.
  for (const auto& c : cases) EXPECT_EQ(SdlKbStat(c.mod, c.insert), c.kbstat) << std::hex << c.mod;
}

}  // namespace
