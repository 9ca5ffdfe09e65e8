// libFuzzer entry: random bytes as an object file.
#include <cstddef>
#include <cstdint>

#include "object_stream_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReplayObjectStream(data, size);
  return 0;
}
