// The PC keyboard as the screens report it: key positions with their BIOS scan
// codes, the code each gives with Shift, Ctrl or Alt held (US layout, but the
// letters at the scan codes of the toolkit's letter rows, where Y and Z trade
// places), the names scripts use for them, and the BIOS shift-state bits.
#ifndef ORVEX_PLATFORM_SCREEN_KEYS_H
#define ORVEX_PLATFORM_SCREEN_KEYS_H

#include <string>
#include <string_view>

namespace platform::screen {

// BIOS shift-state bits (kbstat).
constexpr int KbRightShift = 0x01;
constexpr int KbLeftShift = 0x02;
constexpr int KbShift = KbRightShift | KbLeftShift;
constexpr int KbCtrl = 0x04;
constexpr int KbAlt = 0x08;
constexpr int KbScrollLock = 0x10;
constexpr int KbNumLock = 0x20;
constexpr int KbCapsLock = 0x40;
constexpr int KbInsert = 0x80;
constexpr int KbModifiers = KbShift | KbCtrl | KbAlt;
constexpr int KbLocks = KbScrollLock | KbNumLock | KbCapsLock | KbInsert;

// One key position. A code of 0 means the key gives nothing of its own in that
// state. For character keys `plain` and `shift` are the US layout's
// characters; the real layout's characters come from the text input.
struct PcKey {
  const char* name;   // script name: "F1", "Up", "a", "1", "-"...
  int scan;           // BIOS scan code of the position
  int plain, shift, ctrl, alt;
};

// The key with this BIOS scan code, or null.
const PcKey* KeyByScan(int scan);
// The key of a script name ("F1", "PgDn", "Space"), or of the character key
// that types c on a US keyboard with or without Shift; null when none.
const PcKey* KeyByName(std::string_view name);
const PcKey* KeyByChar(int c);
// A key that gives code with the modifiers of kbstat, or null.
const PcKey* KeyGiving(int code, int kbstat);
// True for keys that type a character (letters, digits, punctuation, Space).
bool IsCharacterKey(const PcKey& key);

// The code key gives with the modifiers of kbstat, Alt before Ctrl before
// Shift as on the BIOS; 0 when that combination gives nothing.
int KeyCode(const PcKey& key, int kbstat);

// Modifier and lock words of scripts ("Shift", "Ctrl", "Alt", "LShift",
// "RShift", "NumLock", "CapsLock", "ScrollLock", "Insert"): their bits, or 0.
int KbBitsByName(std::string_view word);
// "Ctrl+Alt+" style prefix of the modifier bits (Shift, Ctrl, Alt), or "".
std::string ModifierPrefix(int kbstat);
// Space-separated lock words of kbstat ("NumLock CapsLock"), or "none".
std::string LockWords(int kbstat);

}  // namespace platform::screen

#endif
