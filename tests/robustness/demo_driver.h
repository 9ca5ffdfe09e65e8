// The demonstration's tree running in this process on the headless screen,
// the capture console and the test clock, driven by random actions (key
// presses, clicks, drags and holds aimed at its zones, posted commands), and
// the checks of the tree's consistency. Shared by the event storm and the
// dispatch fuzzer.
//
// The phase test is kept out: its menu choice is disabled and its command
// never posted. Quit, Alt+X and right presses set the exit code, which the
// driver clears, so the run goes on.
#ifndef ORVEX_TESTS_ROBUSTNESS_DEMO_DRIVER_H
#define ORVEX_TESTS_ROBUSTNESS_DEMO_DRIVER_H

#include <memory>
#include <string>
#include <vector>

#include "platform/screen/screen.h"

class TMonApp;

namespace robustness {

// Where the driver's decisions come from: a random engine in the storm, the
// bytes of an input in the fuzzer.
class TChoices {
 public:
  virtual ~TChoices() = default;
  // A number below bound (bound > 0).
  virtual unsigned Below(unsigned bound) = 0;
  // False once there is nothing more to decide from.
  virtual bool More() const { return true; }
};

// A toolkit directory with the build's colour files (no ORVEX.CFG: 640 x 480
// in 16 colours), the environment pointing at it, and the demonstration
// started for real; the destructor shuts it down as the program does.
class TDemoRun {
 public:
  TDemoRun();
  ~TDemoRun();
  TDemoRun(const TDemoRun&) = delete;
  TDemoRun& operator=(const TDemoRun&) = delete;

  // Plays one random action; returns the number of input events it took
  // (a posted command counts as one). False in settled when the loop did
  // not come back to an idle tick within its bound (a hang).
  int PlayAction(TChoices& choices, bool& settled);
  // Plays a screen script (all its events queued at once, as a fast hand or
  // a replayed session gives them); false as for a hang, or for a bad script.
  bool PlayScript(const std::string& script);

  // "" when the tree is sound, else what is broken: sibling links that do not
  // mirror each other or a son whose father is not its father, two selected
  // sons in one sibling chain, a mouse-active zone outside the tree, a
  // desktop son that is no window or has crossed corners; with regions, also visible regions that
  // overlap one another or what a window in front hides, or that together
  // with it leave a pixel of the screen uncovered.
  std::string CheckTree(bool regions) const;

  TMonApp* App() const { return app_; }

 private:
  struct Toolkit;
  // Queues the events and turns the loop until it is idle with nothing queued.
  bool Play(const std::vector<platform::screen::Event>& events, const std::vector<long>& waits);
  bool Post(int command);
  bool Settle();

  std::unique_ptr<Toolkit> toolkit_;
  TMonApp* app_ = nullptr;
};

}  // namespace robustness

#endif
