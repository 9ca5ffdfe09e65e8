// Text from outside (the keyboard's text input, script files) in code page
// 437, the character set of the toolkit's texts. The table of the 256 bytes
// is the console's (platform/console/cp437.h).
#ifndef ORVEX_PLATFORM_SCREEN_CP437_H
#define ORVEX_PLATFORM_SCREEN_CP437_H

#include <cstddef>
#include <string_view>

namespace platform::screen {

// The next UTF-8 character of text at pos (pos moves past it) as a
// code-page-437 byte of 32 and up; -1 when it is malformed or the code page
// has no such character.
int NextCp437(std::string_view text, size_t& pos);

}  // namespace platform::screen

#endif
