// How the costs of the display grow, on the headless screen at 1024x768 in
// 256 colours, in the bare application (the standard desktop only):
// - with 1, 5, 20 and 50 overlapping standard windows in a cascade: the
//   recomputation of every window's visible region (UpdateClipZone) and the
//   full redraw (command 2101);
// - with 1, 10, 100 and 500 buttons in one window: the full redraw, the
//   repaint after a press on one button, and a mouse move.
// Each figure is timed against memset of the frame in alternating rounds, and
// each size is then compared with the smallest one through those ratios. The
// exponent e of cost ~ size^e from the second size to the largest says how
// the cost grows; the goal is that it grows no faster than the work: the
// pairs of windows for the regions (e = 2: each window's pieces are cut by
// every window in front), the windows or buttons drawn for the rest (e = 1),
// with 0.2 allowed for the noise of timings on a shared machine. Prints one
// row per figure (see bench/redraw/measure.h).
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "bench/redraw/demo_scene.h"
#include "bench/redraw/measure.h"
#include "gadgets/button.h"
#include "gadgets/stdwin.h"
#include "graphics/desktop.h"
#include "graphics/scrzone.h"
#include "graphics/window.h"
#include "platform/gr/gr.h"

namespace {

const bench::ScreenMode Mode{1024, 768, 256};
const std::vector<int> WindowCounts = {1, 5, 20, 50};
const std::vector<int> ButtonCounts = {1, 10, 100, 500};

constexpr double TimingNoise = 0.2;   // allowed on a growth exponent
constexpr int CascadeStep = 8;
constexpr int CascadeWidth = 360, CascadeHeight = 260;
constexpr int ButtonWidth = 40, ButtonStepX = 45, ButtonStepY = 26;

// Takes every window but the desk window (the first son) off the desktop.
void ClearDesktop(bench::RunningApp& running) {
  while (Desktop->Son() && Desktop->Son()->Next()) delete Desktop->Son()->Last();
  running.Idle();
}

void BuildCascade(bench::RunningApp& running, int windows) {
  ClearDesktop(running);
  for (int i = 0; i < windows; ++i)
    Desktop->Insert(new TStdWindow(10 + i * CascadeStep, 10 + i * CascadeStep, CascadeWidth, CascadeHeight,
                                   "Cascade", TRUE));
  running.Idle();
}

// One window filling the screen, its buttons in rows from its top-left; the
// last button inserted.
TStdButton* BuildButtons(bench::RunningApp& running, int count) {
  ClearDesktop(running);
  TStdWindow* window = new TStdWindow(0, 0, Mode.width, Mode.height, "Buttons", TRUE);
  const int perRow = (Mode.width - 20) / ButtonStepX;
  TStdButton* button = nullptr;
  for (int i = 0; i < count; ++i) {
    button = new TStdButton(10 + (i % perRow) * ButtonStepX, 30 + (i / perRow) * ButtonStepY, ButtonWidth, 0, 0,
                            0, "Ok", nullptr);
    window->Insert(button);
  }
  Desktop->Insert(window);
  running.Idle();
  return button;
}

long RegionPieces() {
  long pieces = 0;
  for (TAtom* son = Desktop->Son(); son; son = son->Next())
    if (TWindow* window = dynamic_cast<TWindow*>(son))
      for (TScreenZone* piece = window->Clipping->Son(); piece; piece = piece->Next()) ++pieces;
  return pieces;
}

// Seconds per call of work, and that time over memset of the frame.
struct Cost {
  double seconds = 0, perMemset = 0;
};

Cost Measure(const std::function<void()>& work) {
  std::vector<char> frame(size_t(Mode.FrameBytes()));
  int fill = 1;
  const bench::Pair pair = bench::Compare(work, [&] {
    std::memset(frame.data(), fill, frame.size());
    fill ^= 3;
  });
  return {pair.subject, pair.Ratio()};
}

// A row per size (time, and its growth against the smallest size), then the
// exponent from the second size to the largest against the goal.
void Report(const std::string& figure, const std::string& unit, const std::vector<int>& sizes,
            const std::vector<Cost>& costs, const std::vector<std::string>& notes, double maxExponent) {
  for (size_t i = 0; i < sizes.size(); ++i)
    bench::Row(figure + ", " + std::to_string(sizes[i]) + " " + unit + notes[i], bench::Duration(costs[i].seconds),
               std::to_string(sizes[0]) + ": " + bench::Duration(costs[0].seconds),
               costs[i].perMemset / costs[0].perMemset, "report", "report");
  const size_t last = sizes.size() - 1;
  const double exponent =
      std::log(costs[last].perMemset / costs[1].perMemset) / std::log(double(sizes[last]) / sizes[1]);
  const double allowed = maxExponent + TimingNoise;
  char goal[32];
  std::snprintf(goal, sizeof goal, "<= %.1f", allowed);
  bench::Row(figure + ": growth exponent, " + std::to_string(sizes[1]) + " to " + std::to_string(sizes[last]) +
                 " " + unit,
             bench::Number(exponent), "the work: " + bench::Number(maxExponent), exponent / maxExponent, goal,
             bench::Met(exponent <= allowed));
}

void WindowGrowth(bench::RunningApp& running) {
  std::vector<Cost> clip, redraw;
  std::vector<std::string> notes;
  for (int windows : WindowCounts) {
    BuildCascade(running, windows);
    clip.push_back(Measure([] { Desktop->UpdateClipZone(); }));
    redraw.push_back(Measure([&] { running.RedrawAll(); }));
    notes.push_back(" (" + std::to_string(RegionPieces()) + " pieces)");
  }
  Report("visible regions recomputed", "windows", WindowCounts, clip, notes, 2);
  Report("full redraw", "windows", WindowCounts, redraw, notes, 1);
}

void ButtonGrowth(bench::RunningApp& running) {
  std::vector<Cost> redraw, press, move;
  const std::vector<std::string> notes(ButtonCounts.size());
  for (int buttons : ButtonCounts) {
    TStdButton* button = BuildButtons(running, buttons);
    redraw.push_back(Measure([&] { running.RedrawAll(); }));
    const TPoint centre = bench::CentreOf(button);
    press.push_back(Measure([&] {
      running.Deliver(EvMouseLDown, centre, GR_M_LEFT);
      running.Idle();
      running.Deliver(EvMouseLUp, centre, 0);
      running.DeliverPosted();
      running.Idle();
    }));
    int step = 0;
    move.push_back(Measure([&] {
      running.Deliver(EvMouseMove, TPoint(step % Mode.width, (step * 7) % Mode.height));
      ++step;
    }));
  }
  Report("full redraw", "buttons", ButtonCounts, redraw, notes, 1);
  Report("click on one button", "buttons", ButtonCounts, press, notes, 1);
  Report("mouse move", "buttons", ButtonCounts, move, notes, 1);
}

}  // namespace

int main() {
  bench::RunningApp running(Mode, bench::Program::BareApplication);
  WindowGrowth(running);
  ButtonGrowth(running);
  return 0;
}
