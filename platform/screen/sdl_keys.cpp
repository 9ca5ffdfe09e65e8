/*
 * Turns an SDL key press into a BIOS key code in two lookups: the physical position gives a scan
 * code through tables built at compile time, and the scan code gives the PcKey holding the codes.
 * SdlKeyCode then picks the code by the modifiers, taking them from SdlKbStat so that both agree
 * on what counts as Alt. A plain character key yields 0 here, and its character is left to SDL's
 * text input. Nothing is kept between calls: the insert toggle and held keys belong to the caller.
 */
#include "platform/screen/sdl_keys.h"

#include <array>
#include <string_view>

#include "platform/console/cp437.h"
#include "platform/screen/keys.h"

namespace platform::screen {
namespace {

// Pairs a physical key with a scan code; several keys may share one, as Return and keypad Enter
// share 0x1C.
struct Position {
  SDL_Scancode scancode;
  int scan;   // BIOS scan code of the key in keys.h
};

// Keys that mean the same whatever NumLock says. A scan code must be 1 to 255, since ScansOf
// stores it in a byte and uses 0 for an absent key. A key left out, such as keypad plus, gives no
// code of its own and can only arrive as text.
constexpr std::array Positions = {
    Position{SDL_SCANCODE_ESCAPE, 0x01},      Position{SDL_SCANCODE_1, 0x02},
    Position{SDL_SCANCODE_2, 0x03},           Position{SDL_SCANCODE_3, 0x04},
    Position{SDL_SCANCODE_4, 0x05},           Position{SDL_SCANCODE_5, 0x06},
    Position{SDL_SCANCODE_6, 0x07},           Position{SDL_SCANCODE_7, 0x08},
    Position{SDL_SCANCODE_8, 0x09},           Position{SDL_SCANCODE_9, 0x0A},
    Position{SDL_SCANCODE_0, 0x0B},           Position{SDL_SCANCODE_MINUS, 0x0C},
    Position{SDL_SCANCODE_EQUALS, 0x0D},      Position{SDL_SCANCODE_BACKSPACE, 0x0E},
    Position{SDL_SCANCODE_TAB, 0x0F},         Position{SDL_SCANCODE_Q, 0x10},
    Position{SDL_SCANCODE_W, 0x11},           Position{SDL_SCANCODE_E, 0x12},
    Position{SDL_SCANCODE_R, 0x13},           Position{SDL_SCANCODE_T, 0x14},
    Position{SDL_SCANCODE_Y, 0x15},           Position{SDL_SCANCODE_U, 0x16},
    Position{SDL_SCANCODE_I, 0x17},           Position{SDL_SCANCODE_O, 0x18},
    Position{SDL_SCANCODE_P, 0x19},           Position{SDL_SCANCODE_LEFTBRACKET, 0x1A},
    Position{SDL_SCANCODE_RIGHTBRACKET, 0x1B}, Position{SDL_SCANCODE_RETURN, 0x1C},
    Position{SDL_SCANCODE_KP_ENTER, 0x1C},    Position{SDL_SCANCODE_A, 0x1E},
    Position{SDL_SCANCODE_S, 0x1F},           Position{SDL_SCANCODE_D, 0x20},
    Position{SDL_SCANCODE_F, 0x21},           Position{SDL_SCANCODE_G, 0x22},
    Position{SDL_SCANCODE_H, 0x23},           Position{SDL_SCANCODE_J, 0x24},
    Position{SDL_SCANCODE_K, 0x25},           Position{SDL_SCANCODE_L, 0x26},
    Position{SDL_SCANCODE_SEMICOLON, 0x27},   Position{SDL_SCANCODE_APOSTROPHE, 0x28},
    Position{SDL_SCANCODE_GRAVE, 0x29},       Position{SDL_SCANCODE_BACKSLASH, 0x2B},
    Position{SDL_SCANCODE_NONUSHASH, 0x2B},   Position{SDL_SCANCODE_Z, 0x2C},
    Position{SDL_SCANCODE_X, 0x2D},           Position{SDL_SCANCODE_C, 0x2E},
    Position{SDL_SCANCODE_V, 0x2F},           Position{SDL_SCANCODE_B, 0x30},
    Position{SDL_SCANCODE_N, 0x31},           Position{SDL_SCANCODE_M, 0x32},
    Position{SDL_SCANCODE_COMMA, 0x33},       Position{SDL_SCANCODE_PERIOD, 0x34},
    Position{SDL_SCANCODE_SLASH, 0x35},       Position{SDL_SCANCODE_SPACE, 0x39},
    Position{SDL_SCANCODE_F1, 0x3B},          Position{SDL_SCANCODE_F2, 0x3C},
    Position{SDL_SCANCODE_F3, 0x3D},          Position{SDL_SCANCODE_F4, 0x3E},
    Position{SDL_SCANCODE_F5, 0x3F},          Position{SDL_SCANCODE_F6, 0x40},
    Position{SDL_SCANCODE_F7, 0x41},          Position{SDL_SCANCODE_F8, 0x42},
    Position{SDL_SCANCODE_F9, 0x43},          Position{SDL_SCANCODE_F10, 0x44},
    Position{SDL_SCANCODE_F11, 0x85},         Position{SDL_SCANCODE_F12, 0x86},
    Position{SDL_SCANCODE_HOME, 0x47},        Position{SDL_SCANCODE_UP, 0x48},
    Position{SDL_SCANCODE_PAGEUP, 0x49},      Position{SDL_SCANCODE_LEFT, 0x4B},
    Position{SDL_SCANCODE_RIGHT, 0x4D},       Position{SDL_SCANCODE_END, 0x4F},
    Position{SDL_SCANCODE_DOWN, 0x50},        Position{SDL_SCANCODE_PAGEDOWN, 0x51},
    Position{SDL_SCANCODE_INSERT, 0x52},      Position{SDL_SCANCODE_DELETE, 0x53},
    Position{SDL_SCANCODE_PRINTSCREEN, 0xB6},
};

// Keypad keys with NumLock off; with it on they type their characters.
constexpr std::array KeypadPositions = {
    Position{SDL_SCANCODE_KP_7, 0x47}, Position{SDL_SCANCODE_KP_8, 0x48},
    Position{SDL_SCANCODE_KP_9, 0x49}, Position{SDL_SCANCODE_KP_4, 0x4B},
    Position{SDL_SCANCODE_KP_5, 0x4C}, Position{SDL_SCANCODE_KP_6, 0x4D},
    Position{SDL_SCANCODE_KP_1, 0x4F}, Position{SDL_SCANCODE_KP_2, 0x50},
    Position{SDL_SCANCODE_KP_3, 0x51}, Position{SDL_SCANCODE_KP_0, 0x52},
    Position{SDL_SCANCODE_KP_PERIOD, 0x53},
};

// The BIOS scan codes of a table's positions by SDL scan code (the first
// position's, 0 for none), for the lookup made at every key press.
template <typename Table>
constexpr std::array<unsigned char, SDL_NUM_SCANCODES> ScansOf(const Table& table) {
  std::array<unsigned char, SDL_NUM_SCANCODES> scans{};
  // Walking backwards lets the earliest entry be written last, so it wins if a scancode is listed
  // twice.
  for (auto p = table.rbegin(); p != table.rend(); ++p) scans[p->scancode] = static_cast<unsigned char>(p->scan);
  return scans;
}

constexpr auto ScanByPosition = ScansOf(Positions), KeypadScanByPosition = ScansOf(KeypadPositions);

// The range is checked before indexing because the scancode comes from the event; an unlisted key
// gives null too.
const PcKey* Find(const std::array<unsigned char, SDL_NUM_SCANCODES>& scans, SDL_Scancode scancode) {
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES || !scans[scancode]) return nullptr;
  return KeyByScan(scans[scancode]);
}

// The main table comes first, so keypad Enter is found whatever NumLock is. Keypad 7 gives 0x47,
// the same as Home, with NumLock off; with it on the result is null, SdlKeyCode returns 0 and the
// digit comes as text.
const PcKey* KeyAt(SDL_Scancode scancode, Uint16 mod) {
  if (const PcKey* key = Find(ScanByPosition, scancode)) return key;
  return (mod & KMOD_NUM) ? nullptr : Find(KeypadScanByPosition, scancode);
}

// SDL names letter keys by their lower-case character even with Shift held, so one range is
// enough. A key whose layout symbol is not a to z falls back to its position's codes.
bool IsLetter(SDL_Keycode keycode) { return keycode >= SDLK_a && keycode <= SDLK_z; }

// Ctrl with a letter is its place in the alphabet: c is 2 past a, so Ctrl+C gives 3.
int CtrlCode(const PcKey& key, SDL_Keycode keycode) {
  if (IsLetter(keycode)) return static_cast<int>(keycode - SDLK_a) + 1;
  return key.ctrl;
}

// The letter the layout puts on the key names the code, so that Alt+y is
// the choice labelled "Alt+Y" on every layout.
int AltCode(const PcKey& key, SDL_Keycode keycode) {
  // On a German layout the key at SDL's Y position has keycode z, so it takes the Alt code of Z
  // and not that of its position.
  const PcKey* letter = IsLetter(keycode) ? KeyByChar(static_cast<int>(keycode)) : nullptr;
  return letter ? letter->alt : key.alt;
}

}  // namespace

int SdlKbStat(Uint16 mod, bool insert) {
  int kbstat = 0;
  if (mod & KMOD_RSHIFT) kbstat |= KbRightShift;
  if (mod & KMOD_LSHIFT) kbstat |= KbLeftShift;
  if (mod & KMOD_CTRL) kbstat |= KbCtrl;
  if ((mod & KMOD_ALT) && !(mod & KMOD_MODE)) kbstat |= KbAlt;   // AltGr types characters
  if (mod & KMOD_SCROLL) kbstat |= KbScrollLock;
  if (mod & KMOD_NUM) kbstat |= KbNumLock;
  if (mod & KMOD_CAPS) kbstat |= KbCapsLock;
  if (insert) kbstat |= KbInsert;
  return kbstat;
}

bool SdlTypesCharacter(SDL_Scancode scancode, Uint16 mod) {
  const PcKey* key = KeyAt(scancode, mod);
  return key && IsCharacterKey(*key);
}

// Text of more than one character leaves pos short of the end and fails; empty text keeps -1 and
// fails as well. Only A to Z are folded: "Q" becomes q and matches sym q, while any other
// character must equal sym exactly.
bool SdlIsOwnCharacter(const char* text, SDL_Keycode sym) {
  const std::string_view characters(text);
  size_t pos = 0;
  const int32_t c = characters.empty() ? -1 : console::NextUnicode(characters, pos);
  if (pos != characters.size() || c < 0) return false;
  return c == sym || (c >= 'A' && c <= 'Z' && c - 'A' + 'a' == sym);
}

int SdlKeyCode(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod) {
  const PcKey* key = KeyAt(scancode, mod);
  if (!key) return 0;
  const int kbstat = SdlKbStat(mod, false);
  // Keys that type nothing, such as arrows and function keys, get their code for the current shift
  // state at once.
  if (!IsCharacterKey(*key)) return KeyCode(*key, kbstat);
  // Alt is tested before Ctrl, so with both held the Alt code is returned. AltGr never sets KbAlt
  // when SDL reports it as KMOD_MODE, which lets its character through as text.
  if (kbstat & KbAlt) return AltCode(*key, keycode);
  if (kbstat & KbCtrl) return CtrlCode(*key, keycode);
  // The caller drops the text that follows a nonzero code, so returning one here would lose the
  // character in the layout's own form.
  return 0;
}

}  // namespace platform::screen
