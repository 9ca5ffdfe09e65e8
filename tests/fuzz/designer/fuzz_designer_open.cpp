// libFuzzer entry: random bytes as a file opened in the designer.
#include <cstddef>
#include <cstdint>

#include "designer_open_input.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StopOnFault("designer open", ReplayDesignerOpen(data, size).Fault);
  return 0;
}
