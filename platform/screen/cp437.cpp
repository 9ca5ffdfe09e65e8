/*
 * Turns UTF-8 text into code-page-437 bytes, one character per call, by decoding the character and
 * then searching the console's table for it.
 */
#include "platform/screen/cp437.h"

#include <cstdint>

#include "platform/console/cp437.h"

namespace platform::screen {
namespace {

int32_t NextUtf8(std::string_view text, size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  const int length = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (length < 0 || lead >= 0xF8) return -1;
  // Keeps the lead byte's payload bits: for 0xE2, length is 2 and the mask 0x0F, leaving 2.
  int32_t c = lead & (0x3F >> length);
  for (int i = 0; i < length; ++i) {
    // The byte that breaks the sequence stays unread, so the next call starts there.
    if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) return -1;
    c = (c << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
  }
  return c;
}

int UnicodeToCp437(int32_t c) {
  if (c >= 0x20 && c < 0x7F) return c;
  for (int byte = 0x80; byte < 0x100; ++byte)
    if (console::Cp437ToUnicode(static_cast<uint8_t>(byte)) == static_cast<char32_t>(c)) return byte;
  return -1;
}

}  // namespace

int NextCp437(std::string_view text, size_t& pos) {
  const int32_t c = NextUtf8(text, pos);
  return c < 0 ? -1 : UnicodeToCp437(c);
}

}  // namespace platform::screen
