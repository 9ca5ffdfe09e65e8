// From input received to the frame that shows its effect, in the running
// demonstration's own event loop with the real clock: 1000 clicks on the
// dialog's "&Yes" button, played from a script while the frames are shown
// in the SDL window (under Xvfb: tests/screen/with_xvfb.sh), or, with
// ORVEX_SCREEN=headless or without a display, on a headless screen with a
// refresh of 16 ms. Before each press and each release the
// pointer moves by one pixel at a random moment of the refresh, so that the
// input meets every phase of the frames shown. A press has shown its effect
// when the shown button's top edge is sunk, a release when it is raised
// again. Goal: p99 under one refresh plus the show cost (the p99 of
// composing and presenting a frame, measured in the same run).
// Usage: bench_latency [clicks]. Prints one row per figure (see
// bench/redraw/measure.h).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "bench/redraw/demo_scene.h"
#include "bench/redraw/measure.h"
#include "gadgets/button.h"
#include "platform/gr/gr.h"
#include "platform/screen/headless.h"
#include "platform/screen/sdl_screen.h"

namespace {

using platform::screen::Event;
using platform::screen::EventKind;

constexpr long EventGapMs = 20;   // between a press and its release, a release and the next press
constexpr int DefaultClicks = 1000;

// A screen that shows frames in the SDL window when a display can be had and
// ORVEX_SCREEN does not ask for the headless screen (which then has a
// refresh of 16 ms), and takes its input from a script, timing each
// left press and release from the moment the graphics layer receives it to
// the first frame shown whose probe (a row of pixels) has the look expected.
class TimedScreen final : public platform::screen::Backend {
 public:
  TimedScreen() {
    const char* wanted = std::getenv("ORVEX_SCREEN");
    std::string error;
    if (!wanted || std::string(wanted) != "headless") shown_ = platform::screen::OpenSdlScreen("", error);
    inWindow_ = shown_ != nullptr;
    if (!shown_) shown_ = std::make_unique<platform::screen::HeadlessScreen>();
  }
  bool InWindow() const { return inWindow_; }

  bool Open(int width, int height) override { return shown_->Open(width, height) && input_.Open(width, height); }
  void Close() override { shown_->Close(); }
  platform::screen::Surface BeginFrame() override {
    composeStart_ = bench::NowSeconds();
    surface_ = shown_->BeginFrame();
    return surface_;
  }
  bool SurfaceLost() const override { return shown_->SurfaceLost(); }
  void Changed(int x, int y, int width, int height) override { shown_->Changed(x, y, width, height); }
  void SendChanged() override { shown_->SendChanged(); }
  void Present() override {
    shown_->Present();
    const double now = bench::NowSeconds();
    showCosts.push_back(now - composeStart_);
    if (waiting_ && Probe() == (waiting_->kind == EventKind::ButtonDown ? sunk_ : raised_)) {
      (waiting_->kind == EventKind::ButtonDown ? pressLatencies : releaseLatencies).push_back(now - waiting_->at);
      waiting_.reset();
    }
  }
  // The window's own events first (exposure), then the script's.
  bool Poll(Event& event) override {
    if (shown_->Poll(event)) return true;
    if (!input_.Poll(event)) return false;
    const bool leftButton = (event.kind == EventKind::ButtonDown || event.kind == EventKind::ButtonUp) &&
                            event.button == platform::screen::ButtonLeft;
    if (leftButton && probing_) waiting_ = Pending{event.kind, bench::NowSeconds()};
    return true;
  }
  void Wait(long timeoutMs) override { input_.Wait(timeoutMs); }
  void Idle() override { shown_->Idle(); }
  // The window's display draws the pointer, as it does for the program.
  bool SetPointerImage(const platform::screen::PointerImage* image) override {
    return shown_->SetPointerImage(image);
  }
  void WarpPointer(int x, int y) override {
    shown_->WarpPointer(x, y);
    input_.WarpPointer(x, y);
  }
  long RefreshMs() const override { return inWindow_ ? shown_->RefreshMs() : HeadlessRefreshMs; }

  platform::screen::HeadlessScreen& Script() { return input_; }
  // The probe: count pixels of row y from x, as last shown.
  void SetProbe(int x, int y, int count) { probeX_ = x, probeY_ = y, probeCount_ = count; }
  std::vector<uint32_t> Probe() const {
    const uint32_t* row = surface_.pixels + ptrdiff_t(probeY_) * surface_.pitch + probeX_;
    return surface_.pixels ? std::vector<uint32_t>(row, row + probeCount_) : std::vector<uint32_t>();
  }
  // From now on presses and releases are timed, against these looks.
  void StartProbing(std::vector<uint32_t> raised, std::vector<uint32_t> sunk) {
    raised_ = std::move(raised);
    sunk_ = std::move(sunk);
    probing_ = true;
    showCosts.clear();
  }

  std::vector<double> pressLatencies, releaseLatencies, showCosts;   // seconds, as measured

 private:
  static constexpr long HeadlessRefreshMs = 16;
  struct Pending {
    EventKind kind;
    double at;
  };

  std::unique_ptr<platform::screen::Backend> shown_;
  bool inWindow_ = false;
  platform::screen::HeadlessScreen input_;
  platform::screen::Surface surface_;
  double composeStart_ = 0;
  std::optional<Pending> waiting_;
  bool probing_ = false;
  int probeX_ = 0, probeY_ = 0, probeCount_ = 0;
  std::vector<uint32_t> raised_, sunk_;
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

Event Motion(int x, int y) {
  Event e;
  e.kind = EventKind::Motion;
  e.x = x;
  e.y = y;
  return e;
}

Event Button(EventKind kind, int button) {
  Event e;
  e.kind = kind;
  e.button = button;
  return e;
}

// The clicks as input, each press and release preceded by a one-pixel move
// at a random moment of the refresh before it; a right click at the end
// ends the demonstration's loop.
void QueueClicks(platform::screen::HeadlessScreen& screen, TPoint centre, int clicks, long refreshMs) {
  std::mt19937 random(1995);
  std::uniform_int_distribution<long> phase(0, refreshMs - 1);
  int side = 1;
  for (int i = 0; i < clicks; ++i)
    for (EventKind kind : {EventKind::ButtonDown, EventKind::ButtonUp}) {
      const long beforeInput = phase(random);
      screen.Push(Motion(centre._X + side, centre._Y), EventGapMs - beforeInput);
      screen.Push(Button(kind, platform::screen::ButtonLeft), beforeInput);
      side = -side;
    }
  screen.Push(Button(EventKind::ButtonDown, platform::screen::ButtonRight), EventGapMs);
  screen.Push(Button(EventKind::ButtonUp, platform::screen::ButtonRight), 0);
}

void Report(const std::string& what, const std::vector<double>& latencies, int expected, long refreshMs,
            double showCost) {
  const double allowed = double(refreshMs) / 1000.0 + showCost;
  const std::string reference =
      "refresh " + std::to_string(refreshMs) + " ms + show p99 " + bench::Duration(showCost);
  const double p50 = Percentile(latencies, 0.5), p99 = Percentile(latencies, 0.99);
  const std::string counted = " (" + std::to_string(latencies.size()) + " of " + std::to_string(expected) + ")";
  bench::Row(what + ", p50" + counted, bench::Duration(p50), reference, p50 / allowed, "report",
             "report");
  bench::Row(what + ", p99" + counted, bench::Duration(p99), reference, p99 / allowed,
             "< refresh + show", bench::Met(p99 < allowed && int(latencies.size()) == expected));
}

}  // namespace

int main(int argc, char** argv) {
  const int clicks = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultClicks;
  TimedScreen screen;
  bench::RunningApp running({640, 480, 256}, bench::Program::Demonstration, &screen);
  TStdButton* yes = bench::FindButton("&Yes");
  if (!yes) {
    std::fprintf(stderr, "the demonstration has no \"&Yes\" button\n");
    return 1;
  }
  const TRect button = bench::ScreenRectOf(yes);
  const TPoint centre = bench::CentreOf(yes);
  screen.SetProbe(button._P1._X, button._P1._Y, button.L() / 2);
  // A first click brings the dialog to the front; the looks of the probe
  // are taken from the frames of a second one, each shown once a refresh
  // has passed.
  const long refreshMs = screen.RefreshMs();
  auto showNow = [refreshMs] {
    std::this_thread::sleep_for(std::chrono::milliseconds(refreshMs + 1));
    MouseWaitEvent(0);
  };
  for (int pass = 0; pass < 2; ++pass) {
    running.Deliver(EvMouseLDown, centre, GR_M_LEFT);
    running.Idle();
    showNow();
    const std::vector<uint32_t> sunk = screen.Probe();
    running.Deliver(EvMouseLUp, centre, 0);
    running.DeliverPosted();
    running.Idle();
    showNow();
    if (pass == 1) screen.StartProbing(screen.Probe(), sunk);
  }
  QueueClicks(screen.Script(), centre, clicks, refreshMs);
  running.App().EventsLoop(&running.App());
  const double showCost = Percentile(screen.showCosts, 0.99);
  const std::string where = screen.InWindow() ? " (SDL window)" : " (headless)";
  Report("click on \"&Yes\": press to the sunk button shown" + where, screen.pressLatencies, clicks, refreshMs,
         showCost);
  Report("click on \"&Yes\": release to the raised button shown" + where, screen.releaseLatencies, clicks,
         refreshMs, showCost);
  return 0;
}
