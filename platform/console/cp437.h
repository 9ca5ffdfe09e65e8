// Code page 437, the PC's character set, in Unicode terms: the glyph each of
// the 256 bytes shows on the text screen (control bytes show their symbols).
#ifndef ORVEX_PLATFORM_CONSOLE_CP437_H
#define ORVEX_PLATFORM_CONSOLE_CP437_H

#include <cstdint>
#include <string>

namespace platform::console {

char32_t Cp437ToUnicode(uint8_t ch);
// Appends the UTF-8 form of ch's glyph to out.
void AppendCp437AsUtf8(uint8_t ch, std::string& out);

}  // namespace platform::console

#endif
