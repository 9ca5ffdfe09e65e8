// One fuzz input for the event dispatch of the demonstration's tree: the
// bytes decide, one after the other, the actions of the demonstration
// driver (which key, which click or drag on which zone, which command),
// played on a freshly started demonstration until the bytes run out.
#ifndef ORVEX_TESTS_FUZZ_DISPATCH_INPUT_H
#define ORVEX_TESTS_FUZZ_DISPATCH_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string>

struct TDispatchReplay {
  int Actions;        // actions played
  std::string Fault;  // empty, or what broke: a hang or the tree's check
};

// The tree's links are checked after every action, its visible regions at
// the end; the demonstration is shut down before returning.
TDispatchReplay ReplayDispatch(const uint8_t* data, size_t size);

#endif
