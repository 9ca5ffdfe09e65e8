// The demonstration's tree run by the tree driver (TTreeRun): shared by the
// event storm and the dispatch fuzzer.
//
// The phase test is kept out: its menu choice is disabled and its command
// never posted. Quit, Alt+X and right presses set the exit code, which the
// driver clears, so the run goes on.
#ifndef ORVEX_TESTS_ROBUSTNESS_DEMO_DRIVER_H
#define ORVEX_TESTS_ROBUSTNESS_DEMO_DRIVER_H

#include "tree_driver.h"

namespace robustness {

class TDemoRun : public TTreeRun {
 public:
  TDemoRun();
};

}  // namespace robustness

#endif
