// An application's tree running in this process on the headless screen,
// the capture console and the test clock, driven by random actions (key
// presses, clicks, drags and holds aimed at its zones, posted commands), and
// the checks of the tree's consistency. The demonstration's run (the event
// storm, the dispatch fuzzer) and the object-file fuzzer build on it.
//
// Exit codes the application sets (a quit, a right press) are cleared, so
// the run goes on.
#ifndef ORVEX_TESTS_ROBUSTNESS_TREE_DRIVER_H
#define ORVEX_TESTS_ROBUSTNESS_TREE_DRIVER_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/screen/screen.h"

class TApp;
class TAtom;

namespace robustness {

// Where the driver's decisions come from: a random engine in the storm, the
// bytes of an input in the fuzzers.
class TChoices {
 public:
  virtual ~TChoices() = default;
  // A number below bound (bound > 0).
  virtual unsigned Below(unsigned bound) = 0;
  // False once there is nothing more to decide from.
  virtual bool More() const { return true; }
};

// A toolkit directory with the build's colour files (no ORVEX.CFG: 640 x 480
// in 16 colours), the environment pointing at it, and the application that
// start makes (the toolkit's whole start-up) running for real; the destructor
// deletes it as a program does.
class TTreeRun {
 public:
  // commands: the numbers the tree knows, posted by the Command action
  // besides random ones; never: a number never posted (0 for none).
  TTreeRun(const std::function<TApp*()>& start, std::vector<int> commands, int never = 0);
  virtual ~TTreeRun();
  TTreeRun(const TTreeRun&) = delete;
  TTreeRun& operator=(const TTreeRun&) = delete;

  // Plays one random action, its zone gestures aimed at the zones of aim's
  // subtree (the whole tree when aim is null); returns the number of input
  // events it took (a posted command counts as one). False in settled when
  // the loop did not come back to an idle tick within its bound (a hang).
  int PlayAction(TChoices& choices, bool& settled, TAtom* aim = nullptr);
  // Plays a screen script (all its events queued at once, as a fast hand or
  // a replayed session gives them); false as for a hang, or for a bad script.
  bool PlayScript(const std::string& script);
  // Posts command and turns the loop until it is idle; false as for a hang.
  bool Post(int command);

  // "" when the tree is sound, else what is broken: sibling links that do not
  // mirror each other or a son whose father is not its father, two selected
  // sons in one sibling chain, a mouse-active zone outside the tree, a
  // desktop son that is no window or has crossed corners (except given, a
  // window whose rectangle came from outside, such as a file); with regions,
  // also visible regions that overlap one another or what a window in front
  // hides, or that together with it leave a pixel of the screen uncovered.
  std::string CheckTree(bool regions, const TAtom* given = nullptr) const;

  TApp* Root() const { return root_; }

 private:
  struct Toolkit;
  // Queues the events and turns the loop until it is idle with nothing queued.
  bool Play(const std::vector<platform::screen::Event>& events, const std::vector<long>& waits);
  bool Settle();
  int PickCommand(TChoices& choices) const;

  std::unique_ptr<Toolkit> toolkit_;
  TApp* root_ = nullptr;
  std::vector<int> commands_;
  int never_;
};

}  // namespace robustness

#endif
