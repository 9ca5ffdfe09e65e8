// Showing a 1024 x 768 frame of the 256-colour mode in the SDL window, against
// what it must cost at least, measured in the same run: a full-frame fill,
// the palette conversion and a copy of the converted frame. SDL's GL-backed
// texture path is measured beside it by the same program, started again with
// SDL_FRAMEBUFFER_ACCELERATION=1 (SDL decides its path once per process).
// Goals: the window path at most 2x the reference, the texture path at least
// 8x slower than the window path. Needs an X server:
//   tests/screen/with_xvfb.sh build/bench/screen/bench_show
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/gr/gr.h"
#include "platform/screen/screen.h"

namespace {

constexpr int Width = 1024, Height = 768;
constexpr const char* TexturePathFlag = "--texture-path";

// Changes the frame (all of it, or one pixel), lets a refresh pass on the
// test clock and shows it: composing what changed, then presenting the whole
// window.
void ShowFrames(benchmark::State& state, bool wholeFrame) {
  platform::clock::UseTestClock(0);
  if (!GrSetMode(GR_width_height_color_graphics, Width, Height, GrColor(256))) {
    state.SkipWithError(("no window: " + platform::screen::LastError()).c_str());
    return;
  }
  GrColor c = 1;
  const long before = GrFramesShown();
  for (auto _ : state) {
    if (wholeFrame) GrFilledBox(0, 0, Width - 1, Height - 1, c);
    else GrPlot(0, 0, c);
    c ^= 3;
    platform::clock::Advance(1000);
    MouseWaitEvent(0);
  }
  if (GrFramesShown() - before != static_cast<long>(state.iterations())) state.SkipWithError("frames were not shown");
  GrSetMode(GR_80_25_text);
  platform::clock::UseRealClock();
}

void FillConvertCopy(benchmark::State& state) {
  std::vector<uint8_t> frame(size_t{Width} * Height);
  std::vector<uint32_t> palette(256), converted(frame.size()), surface(frame.size());
  for (int i = 0; i < 256; ++i) palette[i] = 0x010101u * i;
  int c = 1;
  for (auto _ : state) {
    std::memset(frame.data(), c, frame.size());
    for (size_t i = 0; i < frame.size(); ++i) converted[i] = palette[frame[i]];
    std::memcpy(surface.data(), converted.data(), surface.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
    c ^= 3;
  }
}

struct Times {
  double real = 0, cpu = 0;   // per iteration, microseconds
};

class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) times[r.run_name.function_name] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
  }
  std::map<std::string, Times> times;
};

template <typename... Arguments>
void Register(const std::string& name, void (*function)(benchmark::State&, Arguments...), Arguments... arguments) {
  benchmark::RegisterBenchmark(name.c_str(), function, arguments...)
      ->UseRealTime()
      ->MeasureProcessCPUTime()
      ->Unit(benchmark::kMicrosecond);
}

// The texture path's times (whole frame, one pixel), from this program run
// again with SDL's texture framebuffer; zero when they could not be measured.
std::pair<Times, Times> MeasureTexturePath(const char* self) {
  const std::string command = std::string("SDL_FRAMEBUFFER_ACCELERATION=1 '") + self + "' " + TexturePathFlag;
  Times frame, pixel;
  if (FILE* child = popen(command.c_str(), "r")) {
    if (std::fscanf(child, "texture %lf %lf %lf %lf", &frame.real, &frame.cpu, &pixel.real, &pixel.cpu) != 4)
      frame = pixel = {};
    pclose(child);
  }
  return {frame, pixel};
}

void PrintRatio(const char* what, double subject, double reference, const char* goal, bool met) {
  std::printf("%-44s %6.2f  (goal %s)%s\n", what, reference > 0 ? subject / reference : 0.0, goal,
              met ? "" : "  MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  const bool texturePath = argc > 1 && std::strcmp(argv[1], TexturePathFlag) == 0;
  if (texturePath) {
    // Only the times go to standard output, for the parent to read.
    argv[1] = argv[0];
    --argc;
    ++argv;
  }
  const std::string path = texturePath ? "texture_path" : "window_surface";
  Register("show_frame/" + path, ShowFrames, true);
  Register("show_pixel/" + path, ShowFrames, false);
  if (!texturePath) Register("fill_convert_copy", FillConvertCopy);
  benchmark::Initialize(&argc, argv);
  TimesReporter reporter;
  if (texturePath) reporter.SetOutputStream(&std::cerr);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (texturePath) {
    const Times frame = reporter.times["show_frame/texture_path"], pixel = reporter.times["show_pixel/texture_path"];
    std::printf("texture %.1f %.1f %.1f %.1f\n", frame.real, frame.cpu, pixel.real, pixel.cpu);
    return 0;
  }

  const Times frame = reporter.times["show_frame/window_surface"];
  const Times pixel = reporter.times["show_pixel/window_surface"];
  const Times reference = reporter.times["fill_convert_copy"];
  const auto [textureFrame, texturePixel] = MeasureTexturePath(argv[0]);
  std::printf("\nPer frame, ms (CPU of the process):    window surface    texture path\n");
  std::printf("  whole frame changed                %7.3f (%6.3f)   %7.3f (%6.3f)\n", frame.real / 1e3,
              frame.cpu / 1e3, textureFrame.real / 1e3, textureFrame.cpu / 1e3);
  std::printf("  one pixel changed                  %7.3f (%6.3f)   %7.3f (%6.3f)\n", pixel.real / 1e3,
              pixel.cpu / 1e3, texturePixel.real / 1e3, texturePixel.cpu / 1e3);
  std::printf("  fill + convert + copy (reference)  %7.3f\n\n", reference.real / 1e3);
  PrintRatio("whole frame / reference", frame.real, reference.real, "<= 2", frame.real <= 2 * reference.real);
  PrintRatio("texture / window, whole frame, time", textureFrame.real, frame.real, ">= 8",
             textureFrame.real >= 8 * frame.real);
  PrintRatio("texture / window, whole frame, CPU", textureFrame.cpu, frame.cpu, ">= 8", textureFrame.cpu >= 8 * frame.cpu);
  PrintRatio("texture / window, one pixel, time", texturePixel.real, pixel.real, ">= 8",
             texturePixel.real >= 8 * pixel.real);
  PrintRatio("texture / window, one pixel, CPU", texturePixel.cpu, pixel.cpu, ">= 8", texturePixel.cpu >= 8 * pixel.cpu);
  return 0;
}
