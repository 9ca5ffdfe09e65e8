/*
 * Plays actions chosen by the input bytes on one demonstration run, checking the tree after each
 * settled action, and stops at the first fault or when bytes run out.
 */
#include "dispatch_input.h"

#include "demo_driver.h"
#include "fuzz/byte_choices.h"

TDispatchReplay ReplayDispatch(const uint8_t* data, size_t size) {
  TByteChoices choices(data, size);
  robustness::TDemoRun run;
  TDispatchReplay replay = {0, ""};
  while (choices.More() && replay.Fault.empty()) {
    bool settled = true;
    run.PlayAction(choices, settled);
    replay.Actions++;
    replay.Fault = settled ? run.CheckTree(false) : "the loop did not come back to an idle tick";
  }
  if (replay.Fault.empty()) replay.Fault = run.CheckTree(true);
  return replay;
}
