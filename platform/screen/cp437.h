// Code page 437, the PC's character set, against Unicode: texts of the
// toolkit are code-page-437 bytes; fonts, text input and script files speak
// Unicode (UTF-8).
#ifndef ORVEX_PLATFORM_SCREEN_CP437_H
#define ORVEX_PLATFORM_SCREEN_CP437_H

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::screen {

// The character the byte shows (codes below 32 as the PC's symbols).
char32_t Cp437ToUnicode(uint8_t byte);
// The byte of a printable character (32 and up), or -1 when code page 437
// has none.
int UnicodeToCp437(char32_t c);

// The next character of UTF-8 text at pos, which moves past it; -1 for a
// malformed sequence (pos still moves on).
int32_t NextUtf8(std::string_view text, size_t& pos);
std::string ToUtf8(char32_t c);

}  // namespace platform::screen

#endif
