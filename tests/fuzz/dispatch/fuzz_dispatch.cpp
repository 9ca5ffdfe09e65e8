// libFuzzer entry: random bytes as the actions played on the demonstration.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "dispatch_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TDispatchReplay replay = ReplayDispatch(data, size);
  if (!replay.Fault.empty()) {
    std::fprintf(stderr, "dispatch after %d actions: %s\n", replay.Actions, replay.Fault.c_str());
    std::abort();
  }
  return 0;
}
