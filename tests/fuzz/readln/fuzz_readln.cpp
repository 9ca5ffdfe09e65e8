// libFuzzer entry: random MaxLength values and file bytes for ReadLn.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "readln_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TLinesReplay replay = ReplayLines(data, size);
  if (!replay.Fault.empty()) {
    std::fprintf(stderr, "ReadLn: %s\n", replay.Fault.c_str());
    std::abort();
  }
  return 0;
}
