// Text between UTF-8, the system's character set (files, the clipboard, the
// terminal), and code page 437, the character set of the toolkit's texts.
// Tab, line feed and carriage return stay what they are; the other bytes
// below 32 and 0x7F stand for their glyphs (a smiling face, a house...). A
// character the other side lacks, or a malformed UTF-8 sequence, becomes '?'.
// out gets at most size - 1 bytes (no UTF-8 character is cut short) and is
// always terminated when size > 0. Both return the number of bytes written
// before the terminator (0 for a null text or out, or size <= 0).
#ifndef ORVEX_COMMON_CP437_H
#define ORVEX_COMMON_CP437_H

int Utf8ToCp437(const char* utf8, char* out, int size);
int Cp437ToUtf8(const char* cp437, char* out, int size);

// The character with an ASCII letter in upper case, as the toolkit compares
// names blind to case; every other character, accented letters included,
// unchanged.
constexpr unsigned char AsciiUpper(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 'a' && u <= 'z' ? u - 'a' + 'A' : u;
}

#endif
