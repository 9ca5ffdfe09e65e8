// Key sources of the console: the terminal (raw mode, escape sequences turned
// into PC scan codes), a plain byte stream, and the bytes a test gives.
#ifndef ORVEX_PLATFORM_CONSOLE_KEYBOARD_H
#define ORVEX_PLATFORM_CONSOLE_KEYBOARD_H

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/console/backend.h"

namespace platform::console::detail {

// Answers for a ByteReader besides a byte.
constexpr int NoByteYet = -1;   // nothing came within the timeout
constexpr int InputEnded = -2;

// The next byte of input; waits at most timeoutMs (forever when negative).
using ByteReader = std::function<int(int timeoutMs)>;

// Turns what a terminal sends for a key into PC key bytes: an escape sequence
// of a cursor, editing or function key becomes 0 and its scan code, DEL
// becomes Backspace (8), a lone Escape stays 27. Unknown sequences are dropped.
class KeyDecoder : public KeySource {
 public:
  explicit KeyDecoder(ByteReader reader) : reader_(std::move(reader)) {}
  int Next() override;

 private:
  int DecodeEscape();
  int DecodeCsi();
  int Extended(int scanCode);

  ByteReader reader_;
  std::deque<int> pending_;
};

// The key source of the process's standard input: decoded keys in raw mode
// when it is a terminal, else its bytes as they come.
std::unique_ptr<KeySource> StandardInputKeys();
// A test's bytes, then the end of input.
std::unique_ptr<KeySource> StringKeys(const std::string& keys);

}  // namespace platform::console::detail

#endif
