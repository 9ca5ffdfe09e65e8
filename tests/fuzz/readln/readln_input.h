// One fuzz input for TDisk::ReadLn: a list of MaxLength values, then the
// bytes of a text file, read line after line.
//
// Layout: byte 0 gives k = byte % 16 + 1, then k little-endian 32-bit
// MaxLength values (any int, negative and INT_MAX included), then the file.
// The calls take the values in turn.
#ifndef ORVEX_TESTS_FUZZ_READLN_INPUT_H
#define ORVEX_TESTS_FUZZ_READLN_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string>

struct TLinesReplay {
  int Lines;          // calls that returned a line (Error 0 or the last line)
  int TooLong;        // calls that ended in 117 (cleared, and reading went on)
  int LastError;      // the error that ended the reading: 116, 112, or 0 when
                      // the call limit came first
  std::string Fault;  // empty, or the property a call broke
};

// Reads the file with ReadLn until the end of the file, at most size + 2
// calls. Each call gets a buffer of exactly min(MaxLength + 1, 1024) bytes
// (none below 0), the most ReadLn may write. After 117 Error is cleared and
// reading goes on, as a caller skipping a long line would.
TLinesReplay ReplayLines(const uint8_t* data, size_t size);

#endif
