/*
 * Maps between key positions, their names and the codes they give, all from one constant table,
 * Keys. A lookup by scan code goes through an index built at compile time; those by name,
 * character or code walk the table and return the first match, so the order of the rows decides
 * ties. KeyCode picks the column for a shift state, and KeyGiving searches with it in the other
 * direction. A second table, KbWords, serves both the reading and the writing of modifier and lock
 * words. Returned keys point into the constant table, so they stay valid and are not to be freed.
 */
#include "platform/screen/keys.h"

#include <array>
#include <cstring>
#include <strings.h>

namespace platform::screen {
namespace {

constexpr int Ext = 0x100;  // extended key: 0x100 + BIOS scan code

// Relies on a lowercase ASCII name. Letter("c", 0x2E) gives 'c', 'C', 3 with Ctrl ('c' - 'a' + 1)
// and 0x12E with Alt.
constexpr PcKey Letter(const char* name, int scan) {
  return {name, scan, name[0], name[0] - 'a' + 'A', name[0] - 'a' + 1, Ext + scan};
}
// index is 0 for F1 to 9 for F10. F3 (index 2) has scan code 0x3D and gives 0x13D, 0x156 with
// Shift, 0x160 with Ctrl and 0x16A with Alt. F11 and F12 do not follow these offsets and have rows
// of their own.
constexpr PcKey FunctionKey(const char* name, int index) {
  return {name, 0x3B + index, Ext + 0x3B + index, Ext + 0x54 + index, Ext + 0x5E + index,
          Ext + 0x68 + index};
}

// Grey and keypad keys carry their own Shift codes where the BIOS has none
// (Shift+Del gives Del). Each letter sits at the scan code of the toolkit's
// letter rows ("QWERTZUIOP", "ASDFGHJKL", "YXCVBNM"), which its menus name
// as "Alt+Y": so Alt+y gives 0x12C whatever the keyboard.
constexpr std::array Keys = {
    PcKey{"Esc", 0x01, 0x1B, 0x1B, 0x1B, Ext + 0x01},
    PcKey{"1", 0x02, '1', '!', 0, Ext + 0x78},
    PcKey{"2", 0x03, '2', '@', Ext + 0x03, Ext + 0x79},
    PcKey{"3", 0x04, '3', '#', 0, Ext + 0x7A},
    PcKey{"4", 0x05, '4', '$', 0, Ext + 0x7B},
    PcKey{"5", 0x06, '5', '%', 0, Ext + 0x7C},
    PcKey{"6", 0x07, '6', '^', 0x1E, Ext + 0x7D},
    PcKey{"7", 0x08, '7', '&', 0, Ext + 0x7E},
    PcKey{"8", 0x09, '8', '*', 0, Ext + 0x7F},
    PcKey{"9", 0x0A, '9', '(', 0, Ext + 0x80},
    PcKey{"0", 0x0B, '0', ')', 0, Ext + 0x81},
    PcKey{"-", 0x0C, '-', '_', 0x1F, Ext + 0x82},
    PcKey{"=", 0x0D, '=', '+', 0, Ext + 0x83},
    PcKey{"Backspace", 0x0E, 0x08, 0x08, 0x7F, Ext + 0x0E},
    PcKey{"Tab", 0x0F, 0x09, Ext + 0x0F, Ext + 0x94, Ext + 0xA5},
    Letter("q", 0x10), Letter("w", 0x11), Letter("e", 0x12), Letter("r", 0x13),
    Letter("t", 0x14), Letter("z", 0x15), Letter("u", 0x16), Letter("i", 0x17),
    Letter("o", 0x18), Letter("p", 0x19),
    PcKey{"[", 0x1A, '[', '{', 0x1B, Ext + 0x1A},
    PcKey{"]", 0x1B, ']', '}', 0x1D, Ext + 0x1B},
    PcKey{"Enter", 0x1C, 0x0D, 0x0D, 0x0A, Ext + 0x1C},
    Letter("a", 0x1E), Letter("s", 0x1F), Letter("d", 0x20), Letter("f", 0x21),
    Letter("g", 0x22), Letter("h", 0x23), Letter("j", 0x24), Letter("k", 0x25),
    Letter("l", 0x26),
    PcKey{";", 0x27, ';', ':', 0, Ext + 0x27},
    PcKey{"'", 0x28, '\'', '"', 0, Ext + 0x28},
    PcKey{"`", 0x29, '`', '~', 0, Ext + 0x29},
    PcKey{"\\", 0x2B, '\\', '|', 0x1C, Ext + 0x2B},
    Letter("y", 0x2C), Letter("x", 0x2D), Letter("c", 0x2E), Letter("v", 0x2F),
    Letter("b", 0x30), Letter("n", 0x31), Letter("m", 0x32),
    PcKey{",", 0x33, ',', '<', 0, Ext + 0x33},
    PcKey{".", 0x34, '.', '>', 0, Ext + 0x34},
    PcKey{"/", 0x35, '/', '?', 0, Ext + 0x35},
    PcKey{"Space", 0x39, ' ', ' ', ' ', ' '},
    FunctionKey("F1", 0), FunctionKey("F2", 1), FunctionKey("F3", 2), FunctionKey("F4", 3),
    FunctionKey("F5", 4), FunctionKey("F6", 5), FunctionKey("F7", 6), FunctionKey("F8", 7),
    FunctionKey("F9", 8), FunctionKey("F10", 9),
    PcKey{"Home", 0x47, Ext + 0x47, Ext + 0xB8, Ext + 0x77, Ext + 0xC4},
    PcKey{"Up", 0x48, Ext + 0x48, Ext + 0xC8, Ext + 0x8D, Ext + 0xBC},
    PcKey{"PgUp", 0x49, Ext + 0x49, Ext + 0xBA, Ext + 0x84, Ext + 0xC6},
    PcKey{"Left", 0x4B, Ext + 0x4B, Ext + 0xCB, Ext + 0x73, Ext + 0xBD},
    PcKey{"Center", 0x4C, Ext + 0x4C, Ext + 0x4C, Ext + 0x8F, Ext + 0xBE},
    PcKey{"Right", 0x4D, Ext + 0x4D, Ext + 0xCA, Ext + 0x74, Ext + 0xC0},
    PcKey{"End", 0x4F, Ext + 0x4F, Ext + 0xB9, Ext + 0x75, Ext + 0xC5},
    PcKey{"Down", 0x50, Ext + 0x50, Ext + 0xC9, Ext + 0x91, Ext + 0xC1},
    PcKey{"PgDn", 0x51, Ext + 0x51, Ext + 0xBB, Ext + 0x76, Ext + 0xC7},
    PcKey{"Ins", 0x52, Ext + 0x52, Ext + 0xB7, Ext + 0x92, Ext + 0xC2},
    PcKey{"Del", 0x53, Ext + 0x53, Ext + 0x53, Ext + 0x93, Ext + 0xC3},
    PcKey{"F11", 0x85, Ext + 0x85, Ext + 0x87, Ext + 0x89, Ext + 0x8B},
    PcKey{"F12", 0x86, Ext + 0x86, Ext + 0x88, Ext + 0x8A, Ext + 0x8C},
    PcKey{"Print", 0xB6, Ext + 0xB6, Ext + 0xB6, Ext + 0xB6, Ext + 0xB6},
};

// Keys by scan code, for the lookup made at every key press: the index in
// Keys plus one (the first key of a scan code), 0 for none.
constexpr auto KeyIndexByScan = [] {
  std::array<unsigned char, 256> index{};
  // Going backwards lets an earlier key overwrite a later one of the same scan code. The index
  // plus one must fit in a byte, and scan codes must stay below 256.
  for (size_t i = Keys.size(); i-- > 0;) index[Keys[i].scan] = static_cast<unsigned char>(i + 1);
  return index;
}();

// An alias shares its bits with a written word (LShift with Shift), so writing both would name one
// bit twice.
struct KbWord {
  const char* word;
  int bits;
  bool written;  // false for an alias that is only read
};
constexpr std::array KbWords = {
    KbWord{"Ctrl", KbCtrl, true},          KbWord{"Alt", KbAlt, true},
    KbWord{"Shift", KbLeftShift, true},    KbWord{"RShift", KbRightShift, true},
    KbWord{"LShift", KbLeftShift, false},  KbWord{"NumLock", KbNumLock, true},
    KbWord{"CapsLock", KbCapsLock, true},  KbWord{"ScrollLock", KbScrollLock, true},
    KbWord{"Insert", KbInsert, true},
};

// The written words of kbstat's bits within mask, each followed by separator.
std::string WordsOf(int kbstat, int mask, const char* separator) {
  // Words come in table order, whatever the bit values: for kbstat 0x26 and the modifier mask,
  // NumLock is dropped and the result is "Ctrl+Shift+".
  std::string words;
  for (const KbWord& w : KbWords)
    if (w.written && (w.bits & mask & kbstat)) words += std::string(w.word) + separator;
  return words;
}

// The sizes are compared first because a string_view need not end in a zero byte, and because a
// mere prefix must not match.
bool SameWord(std::string_view a, const char* b) {
  return a.size() == strlen(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

}  // namespace

const PcKey* KeyByScan(int scan) {
  // The range is checked before the index is read, so any int may be passed.
  if (scan < 0 || scan >= static_cast<int>(KeyIndexByScan.size()) || !KeyIndexByScan[scan]) return nullptr;
  return &Keys[KeyIndexByScan[scan] - 1];
}

// Only character keys count: 0x1B finds nothing here, although Esc gives it. Both '1' and '!' find
// the key "1", so the caller must work out the Shift itself.
const PcKey* KeyByChar(int c) {
  for (const PcKey& key : Keys)
    if (IsCharacterKey(key) && (key.plain == c || key.shift == c)) return &key;
  return nullptr;
}

const PcKey* KeyByName(std::string_view name) {
  // A single character is matched exactly, in either Shift state; longer names ignore case, so
  // "pgdn" finds PgDn.
  if (name.size() == 1) return KeyByChar(static_cast<unsigned char>(name[0]));
  for (const PcKey& key : Keys)
    if (SameWord(name, key.name)) return &key;
  return nullptr;
}

// Several keys can give the same code: 0x1B with Ctrl finds Esc, which stands before "[". A code
// of 0 finds the first key that gives nothing in that state.
const PcKey* KeyGiving(int code, int kbstat) {
  for (const PcKey& key : Keys)
    if (KeyCode(key, kbstat) == code) return &key;
  return nullptr;
}

// Leaves out Enter, Tab and Backspace, whose codes lie below the space, and the extended keys,
// whose codes start at 0x100.
bool IsCharacterKey(const PcKey& key) { return key.plain >= ' ' && key.plain < 0x7F; }

int KeyCode(const PcKey& key, int kbstat) {
  if (kbstat & KbAlt) return key.alt;
  if (kbstat & KbCtrl) return key.ctrl;
  if (kbstat & KbShift) return key.shift;
  return key.plain;
}

// "Shift" yields the left Shift bit alone, not both bits of KbShift.
int KbBitsByName(std::string_view word) {
  for (const KbWord& w : KbWords)
    if (SameWord(word, w.word)) return w.bits;
  return 0;
}

std::string ModifierPrefix(int kbstat) { return WordsOf(kbstat, KbModifiers, "+"); }

std::string LockWords(int kbstat) {
  std::string words = WordsOf(kbstat, KbLocks, " ");
  // Also guards the pop_back below, which needs a character to remove: the last separator.
  if (words.empty()) return "none";
  words.pop_back();
  return words;
}

}  // namespace platform::screen
