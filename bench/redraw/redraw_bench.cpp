// Repainting the demonstration's screen, on the headless screen:
// - the full redraw of command 2101 in 16, 256 and true colour at 640x480
//   and 1024x768, timed against memset of the frame's bytes (goal: at most
//   10x), and the pixels the desktop hands to the windows per pass against
//   the screen's pixels (goal: at most 1.5);
// - a click on the dialog's "&Yes" button, the dialog in front: the pass
//   after the press (the button sunk) and the pass after the release and its
//   command (the button raised, the gauge one step on), pixels painted
//   against the areas that changed, and the time of the whole click (both
//   events, the command and both passes) against memset of those areas.
// Prints one row per figure (see measure.h).
#include <cstring>
#include <vector>

#include "bench/redraw/demo_scene.h"
#include "bench/redraw/measure.h"
#include "gadgets/button.h"
#include "gadgets/gauge.h"
#include "graphics/desktop.h"
#include "platform/gr/gr.h"

namespace {

using bench::Met;
using bench::Row;

constexpr double MaxRedrawRatio = 10;
constexpr double MaxPaintedRatio = 1.5;

const bench::ScreenMode Modes[] = {{640, 480, 16},  {640, 480, 256},  {640, 480, 32000},
                                   {1024, 768, 16}, {1024, 768, 256}, {1024, 768, 32000}};

void FullRedraw(const bench::ScreenMode& mode) {
  bench::RunningApp running(mode, bench::Program::Demonstration);
  std::vector<char> frame(size_t(mode.FrameBytes()));
  int fill = 1;
  const bench::Pair time = bench::Compare([&] { running.RedrawAll(); },
                                          [&] {
                                            std::memset(frame.data(), fill, frame.size());
                                            fill ^= 3;
                                          });
  running.RedrawAll();
  const double painted = double(Desktop->PaintedPixels);
  const std::string name = "full redraw " + mode.Name();
  Row(name + ": time", bench::Duration(time.subject),
      "memset " + bench::Number(double(mode.FrameBytes()) / 1024, " KiB") + ": " + bench::Duration(time.reference),
      time.Ratio(), "<= 10", Met(time.Ratio() <= MaxRedrawRatio));
  const double ratio = painted / double(mode.Pixels());
  Row(name + ": pixels painted", bench::Number(painted), bench::Number(double(mode.Pixels())) + " screen pixels",
      ratio, "<= 1.5", Met(ratio <= MaxPaintedRatio));
}

TGauge* DemonstrationGauge() {
  return dynamic_cast<TGauge*>(bench::FindAtom(Desktop, [](TAtom* a) { return dynamic_cast<TGauge*>(a); }));
}

long Area(const TRect& r) { return long(r.L()) * r.H(); }

struct ClickPasses {
  long pressPainted = 0, releasePainted = 0;
};

// One click on the button with the gauge set back to 0 beforehand (without
// repainting it), so that every release moves the gauge as a first click does.
ClickPasses Click(bench::RunningApp& running, TStdButton* button, TGauge* gauge) {
  const TPoint centre = bench::CentreOf(button);
  ClickPasses passes;
  gauge->CurrentValue = 0;
  running.Deliver(EvMouseLDown, centre, GR_M_LEFT);
  running.Idle();
  passes.pressPainted = Desktop->PaintedPixels;
  running.Deliver(EvMouseLUp, centre, 0);
  running.DeliverPosted();
  running.Idle();
  passes.releasePainted = Desktop->PaintedPixels;
  return passes;
}

void ButtonClick(const bench::ScreenMode& mode, bool withPixels) {
  bench::RunningApp running(mode, bench::Program::Demonstration);
  TStdButton* yes = bench::FindButton("&Yes");
  TGauge* gauge = DemonstrationGauge();
  if (!yes || !gauge) {
    std::fprintf(stderr, "the demonstration has no \"&Yes\" button or no gauge\n");
    return;
  }
  const long buttonArea = Area(bench::ScreenRectOf(yes));
  // The gauge repaints the inside of its two-pixel bevel.
  const TRect gaugeRect = bench::ScreenRectOf(gauge);
  const long gaugeArea = long(gaugeRect.L() - 4) * (gaugeRect.H() - 4);
  // The first click brings the dialog to the front (repainting all of it);
  // the figures are those of a click on the dialog in front.
  Click(running, yes, gauge);
  const ClickPasses passes = Click(running, yes, gauge);
  if (withPixels) {
    Row("click on \"&Yes\": pixels painted after the press", bench::Number(double(passes.pressPainted)),
        bench::Number(double(buttonArea)) + " button pixels", double(passes.pressPainted) / double(buttonArea),
        "report", "report");
    Row("click on \"&Yes\": pixels painted after the release", bench::Number(double(passes.releasePainted)),
        bench::Number(double(buttonArea + gaugeArea)) + " pixels of the button and the gauge's inside",
        double(passes.releasePainted) / double(buttonArea + gaugeArea), "report", "report");
  }
  const size_t changedBytes = size_t(buttonArea * 2 + gaugeArea) * size_t(mode.BytesPerPixel());
  std::vector<char> bytes(changedBytes);
  int fill = 1;
  const bench::Pair time = bench::Compare([&] { Click(running, yes, gauge); },
                                          [&] {
                                            std::memset(bytes.data(), fill, bytes.size());
                                            fill ^= 3;
                                          });
  Row("click on \"&Yes\" " + mode.Name() + ": both passes, time", bench::Duration(time.subject),
      "memset of the changed areas: " + bench::Duration(time.reference), time.Ratio(), "report", "report");
}

}  // namespace

int main() {
  for (const bench::ScreenMode& mode : Modes) FullRedraw(mode);
  bool first = true;
  for (const bench::ScreenMode& mode : Modes) {
    if (mode.width != 640) continue;
    ButtonClick(mode, first);
    first = false;
  }
  return 0;
}
