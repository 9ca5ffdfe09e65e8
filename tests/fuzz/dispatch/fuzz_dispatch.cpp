// libFuzzer entry: random bytes as the actions played on the demonstration.
#include <cstddef>
#include <cstdint>
#include <string>

#include "dispatch_input.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TDispatchReplay replay = ReplayDispatch(data, size);
  const std::string where = "dispatch after " + std::to_string(replay.Actions) + " actions";
  StopOnFault(where.c_str(), replay.Fault);
  return 0;
}
