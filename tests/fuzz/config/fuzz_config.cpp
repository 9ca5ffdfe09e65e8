// libFuzzer entry: random bytes as the configuration file.
#include <cstddef>
#include <cstdint>

#include "config_input.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StopOnFault("configuration reader", ReplaySetUpFile(data, size).Fault);
  return 0;
}
