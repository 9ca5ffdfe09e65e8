/*
 * Translates between code page 437 bytes and Unicode through two constant tables. Byte to Unicode
 * is a direct index; the reverse direction scans bytes through that same lookup, so there is no
 * inverse table to keep in step. UTF-8 input is decoded by NextUnicode and then matched by
 * ByteShowing, while UTF-8 output is built one glyph at a time. The only state carried between
 * calls is the position the caller holds.
 */
#include "platform/console/cp437.h"

#include <algorithm>
#include <cstring>

namespace platform::console {
namespace {

// Bytes 0x00-0x1F and 0x7F-0xFF; 0x20-0x7E are ASCII.
constexpr char32_t Low[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Entry 0 belongs to byte 0x7F, so byte 0x82 is entry 3, 0x00E9.
constexpr char32_t High[129] = {
    0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Control characters that text keeps as they are, not as their glyphs.
bool IsKeptControl(int32_t c) { return c == '\t' || c == '\n' || c == '\r'; }

// The byte whose glyph is c, searched from byte first on; -1 for none.
int ByteShowing(int32_t c, int first) {
  if (c >= 0x20 && c < 0x7F) return c;
  // Tab, line feed and carriage return are skipped because text reads them as controls: 0x25CB,
  // the glyph of byte 9, finds no byte.
  for (int byte = first; byte < 0x100; ++byte)
    if (!IsKeptControl(byte) && Cp437ToUnicode(static_cast<uint8_t>(byte)) == static_cast<char32_t>(c))
      return byte;
  return -1;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t ch) {
  if (ch < 0x20) return Low[ch];
  if (ch < 0x7F) return ch;
  return High[ch - 0x7F];
}

void AppendCp437AsUtf8(uint8_t ch, std::string& out) {
  char32_t c = Cp437ToUnicode(ch);
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // Three bytes are enough, as no table entry exceeds 0xFFFF.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// pos moves past the bytes read, also of a malformed sequence.
int32_t NextUnicode(std::string_view text, size_t& pos) {
  // The caller must ensure pos < text.size(); this read is unchecked.
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  // Counts the continuation bytes still to come; a continuation byte in lead position gives -1.
  const int length = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (length < 0 || lead >= 0xF8) return -1;
  // The mask keeps the lead's payload bits. For E2 98 BA it leaves 2, and the loop makes 0x98,
  // then 0x263A.
  int32_t c = lead & (0x3F >> length);
  for (int i = 0; i < length; ++i) {
    // The offending byte is not consumed, so it starts the next character: C3 41 gives -1, then
    // 'A'.
    if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) return -1;
    c = (c << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
  }
  return c;
}

int NextCp437(std::string_view text, size_t& pos) {
  const int32_t c = NextUnicode(text, pos);
  // Starting at 0x80 keeps typed symbols from turning into control bytes: 0x263A gives -1 here but
  // byte 1 in Utf8ToCp437.
  return c < 0x20 ? -1 : ByteShowing(c, 0x80);
}

int Utf8ToCp437(std::string_view utf8, char* out, int size) {
  if (!out || size <= 0) return 0;
  int length = 0;
  for (size_t pos = 0; pos < utf8.size() && length < size - 1;) {
    const int32_t c = NextUnicode(utf8, pos);
    const int byte = IsKeptControl(c) ? c : c < 0 ? -1 : ByteShowing(c, 0x01);
    out[length++] = static_cast<char>(byte > 0 ? byte : '?');
  }
  out[length] = '\0';
  return length;
}

int Cp437ToUtf8(std::string_view cp437, char* out, int size) {
  if (!out || size <= 0) return 0;
  int length = 0;
  std::string character;
  for (const char byte : cp437) {
    character.clear();
    if (IsKeptControl(static_cast<unsigned char>(byte))) character += byte;
    else AppendCp437AsUtf8(static_cast<uint8_t>(byte), character);
    // Stops before a character that would not fit whole: with size 4 and 2 bytes written, a 3-byte
    // glyph ends the loop.
    if (length + static_cast<int>(character.size()) > size - 1) break;
    std::memcpy(out + length, character.data(), character.size());
    length += static_cast<int>(character.size());
  }
  out[length] = '\0';
  return length;
}

}  // namespace platform::console
