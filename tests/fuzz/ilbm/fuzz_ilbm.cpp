// libFuzzer entry: random bytes as the picture of lbmpieces.
#include <cstddef>
#include <cstdint>

#include "ilbm_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReplayIlbm(data, size);
  return 0;
}
