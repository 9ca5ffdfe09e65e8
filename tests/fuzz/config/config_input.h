// One fuzz input for the configuration reader: the bytes as ORVEX.CFG in the
// toolkit directory, loaded by InitSetUp over a record of known contents.
#ifndef ORVEX_TESTS_FUZZ_CONFIG_INPUT_H
#define ORVEX_TESTS_FUZZ_CONFIG_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string>

struct TSetUpReplay {
  bool Rewritten;     // the file was short and now holds the default record
  std::string Fault;  // empty, or the property the reading broke
};

// Stores the bytes as ORVEX.CFG in a private directory, runs InitSetUp and
// checks what it left in SetUp and in the file; also decodes the bytes
// directly with DecodeSetUp. The directory and the capture console are set
// up on the first call.
TSetUpReplay ReplaySetUpFile(const uint8_t* data, size_t size);

#endif
