// Code page 437, the PC's character set, in Unicode terms: the glyph each of
// the 256 bytes shows on the text screen (control bytes show their symbols),
// and text converted between UTF-8 (the system's) and code page 437 (the
// toolkit's). The one table of the code page; every part of the platform
// layer and the toolkit's conversions use it.
#ifndef ORVEX_PLATFORM_CONSOLE_CP437_H
#define ORVEX_PLATFORM_CONSOLE_CP437_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::console {

char32_t Cp437ToUnicode(uint8_t ch);
// Appends the UTF-8 form of ch's glyph to out.
void AppendCp437AsUtf8(uint8_t ch, std::string& out);

// The next character of UTF-8 text at pos (pos moves past it) as a Unicode
// code point; -1 when it is malformed.
int32_t NextUnicode(std::string_view text, size_t& pos);

// A typed character: the next UTF-8 character of text at pos (pos moves past
// it) as a code-page-437 byte of 32 and up; -1 when it is malformed or the
// code page has no such character.
int NextCp437(std::string_view text, size_t& pos);

// Text conversions. Tab, line feed and carriage return stay what they are;
// the other bytes below 32 and 0x7F stand for their glyphs. A character the
// other side lacks (or a malformed UTF-8 sequence) becomes '?'. out gets at
// most size - 1 bytes (no UTF-8 character is cut) and is always terminated
// when size > 0; the result is the number of bytes written before the
// terminator.
int Utf8ToCp437(std::string_view utf8, char* out, int size);
int Cp437ToUtf8(std::string_view cp437, char* out, int size);

}  // namespace platform::console

#endif
