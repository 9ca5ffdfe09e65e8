// libFuzzer entry: random bytes as an object file of any registered class,
// read, shown and played with in a running application.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "objects_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StopOnFault("object file", ReplayObjectFile(data, size).Fault);
  return 0;
}
