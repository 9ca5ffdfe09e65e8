// libFuzzer entry: random bytes as the configuration file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "config_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TSetUpReplay replay = ReplaySetUpFile(data, size);
  if (!replay.Fault.empty()) {
    std::fprintf(stderr, "configuration reader: %s\n", replay.Fault.c_str());
    std::abort();
  }
  return 0;
}
