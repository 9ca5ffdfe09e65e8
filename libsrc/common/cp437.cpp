/*
 * Converts text between UTF-8 and code page 437 through the console platform, taking null as an
 * empty string.
 */
#include "common/cp437.h"

#include "platform/console/cp437.h"

int Utf8ToCp437(const char* utf8, char* out, int size) {
  return platform::console::Utf8ToCp437(utf8 ? utf8 : "", out, size);
}

int Cp437ToUtf8(const char* cp437, char* out, int size) {
  return platform::console::Cp437ToUtf8(cp437 ? cp437 : "", out, size);
}
