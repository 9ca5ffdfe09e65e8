// Events through the demonstration's tree, on the headless screen:
// - mouse moves along a sweep of the whole screen, each handed to the
//   application as the loop hands it (the shell tracks the zone under the
//   pointer), against a bare walk that visits every object of the tree once
//   and does nothing else; goal: at least 500000 moves per second;
// - keys that nothing takes, typed while the dialog is in front and
//   focused: along the focus path, to the gadgets that take keys without the
//   focus, then to the main menu's hot keys; against the same bare walk.
// Prints one row per figure (see bench/redraw/measure.h).
#include <vector>

#include "bench/redraw/demo_scene.h"
#include "bench/redraw/measure.h"
#include "gadgets/button.h"
#include "graphics/desktop.h"
#include "graphics/scrzone.h"
#include "graphics/window.h"

namespace {

constexpr double MinMovesPerSecond = 500000;
constexpr int SweepStep = 7;        // pixels between two points of the sweep
constexpr int UnusedKey = 'w';      // no gadget, menu choice or hot key has it

// Every object once, sons first to last; the sum keeps the walk from being
// optimised away.
long VisitAll(TAtom* atom) {
  long sum = 0;
  for (; atom; atom = atom->Next()) sum += atom->Register + VisitAll(atom->Son());
  return sum;
}

long CountAll(TAtom* atom) {
  long count = 0;
  for (; atom; atom = atom->Next()) count += 1 + CountAll(atom->Son());
  return count;
}

std::vector<TPoint> Sweep(const bench::ScreenMode& mode) {
  std::vector<TPoint> points;
  for (int y = 0; y < mode.height; y += SweepStep)
    for (int x = 0; x < mode.width; x += SweepStep) points.emplace_back(y % 2 ? mode.width - 1 - x : x, y);
  return points;
}

long PendingAreas() {
  long count = 0;
  for (TScreenZone* piece = Desktop->ToDrawZones->Son(); piece; piece = piece->Next()) ++count;
  return count;
}

}  // namespace

int main() {
  const bench::ScreenMode mode{640, 480, 256};
  bench::RunningApp running(mode, bench::Program::Demonstration);
  TAtom* root = &running.App();
  const long objects = CountAll(root);
  volatile long sink = 0;
  auto walk = [&] { sink = sink + VisitAll(root); };

  const std::vector<TPoint> sweep = Sweep(mode);
  size_t next = 0;
  auto move = [&] {
    running.Deliver(EvMouseMove, sweep[next]);
    if (++next == sweep.size()) {
      next = 0;
      // What the moves invalidated (highlighted choices) is painted as the
      // loop would, once per sweep, so that the pending region stays short.
      if (PendingAreas() > 0) running.Idle();
    }
  };
  const bench::Pair moves = bench::Compare(move, walk);
  const double movesPerSecond = 1 / moves.subject;
  bench::Row("mouse moves through the demonstration's tree (" + std::to_string(objects) + " objects)",
             bench::Number(movesPerSecond, " /s"),
             "bare walk of the tree: " + bench::Duration(moves.reference), moves.Ratio(), ">= 500000 /s",
             bench::Met(movesPerSecond >= MinMovesPerSecond));

  // The dialog comes to the front and takes the focus, as a click on it does.
  TWindow* dialog = bench::WindowOf(bench::FindButton("&Yes"));
  dialog->ComeToForeground();
  running.Idle();
  TEvent key;
  key.What = EvKeyDown;
  key.ScanCode = UnusedKey;
  const bench::Pair keys = bench::Compare([&] { running.Deliver(key); }, walk);
  bench::Row("keys through the focused dialog", bench::Number(1 / keys.subject, " /s"),
             "bare walk of the tree: " + bench::Duration(keys.reference), keys.Ratio(), "report", "report");
  return 0;
}
