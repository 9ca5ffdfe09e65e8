// libFuzzer entry: random MaxLength values and file bytes for ReadLn.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "readln_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StopOnFault("ReadLn", ReplayLines(data, size).Fault);
  return 0;
}
