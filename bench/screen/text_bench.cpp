// Text drawing against the memory operation it stands on, measured in the
// same run: GrDrawString of 30 characters in Helvetica (transparent and
// filled background, 256 colours) against memcpy of the string box's rows.
// Prints each ratio after the benchmark table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/gr/gr.h"
#include "platform/screen/screen.h"

namespace {

// Times drawing one fixed string on a headless 256-colour screen, with and without a background
// colour, and copying a box of the same width between two plain buffers. Both loops move down the
// frame in the same steps, so they touch memory in a similar pattern. The reporter keeps each time
// under its benchmark's name, and main looks those names up after the run to print the ratios.
constexpr int Width = 640, Height = 480;
constexpr char Text[] = "The quick brown fox jumps over";   // 30 characters
// sizeof also counts the terminating zero, so 31 - 1 gives 30.
constexpr int Length = sizeof Text - 1;

GrTextOption Options(GrFont* font, GrColor background) {
  GrTextOption o{};
  o.txo_font = font;
  o.txo_fgcolor.v = 15;
  o.txo_bgcolor.v = background;
  return o;
}

void DrawString(benchmark::State& state, GrColor background) {
  GrFont* font = GrLoadFont("HELV15");
  if (!font) {
    state.SkipWithError("HELV15 not found");
    return;
  }
  const GrTextOption o = Options(font, background);
  int y = 0;
  for (auto _ : state) {
    GrDrawString(Text, Length, 20, y, &o);
    // Steps one 14-row box down and wraps at 466: after 462 comes 476 % 466 = 10. As y stays at
    // 465 or less, the 14 rows from y end by row 478, inside the frame.
    y = (y + 14) % (Height - 14);
  }
  GrUnloadFont(font);
}

// The bytes of the string box, copied row by row within a frame.
void BoxMemcpy(benchmark::State& state) {
  // The font serves only to measure the string's width, so it is released before the timed loop.
  GrFont* font = GrLoadFont("HELV15");
  const GrTextOption o = Options(font, GrNOCOLOR);
  const size_t boxWidth = static_cast<size_t>(GrStringWidth(Text, Length, &o));
  GrUnloadFont(font);
  std::vector<char> from(size_t{Width} * Height, 1), to(from.size());
  int y = 0;
  for (auto _ : state) {
    // The source is always the top 14 rows, while the destination follows y and starts at column
    // 20, like the drawn text.
    for (int row = 0; row < 14; ++row)
      std::memcpy(to.data() + (y + row) * Width + 20, from.data() + row * Width, boxWidth);
    benchmark::ClobberMemory();
    y = (y + 14) % (Height - 14);
  }
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // A later run with the same name replaces the earlier time, so with repetitions the last one
    // counts.
    for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;
};

// Prints nothing when either name has no time, as after a filtered run, or when the reference is
// zero, which avoids the division.
void PrintRatio(const RatioReporter& r, const std::string& subject, const std::string& reference) {
  const auto s = r.times.find(subject), ref = r.times.find(reference);
  if (s == r.times.end() || ref == r.times.end() || ref->second <= 0) return;
  std::printf("%-28s %7.1f x %s\n", subject.c_str(), s->second / ref->second, reference.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  platform::screen::UseHeadless();
  if (!GrSetMode(GR_width_height_color_graphics, Width, Height, GrColor(256))) return 1;
  // These names are the keys PrintRatio looks up below; a name changed in one place only makes its
  // ratio line vanish.
  benchmark::RegisterBenchmark("draw_string/transparent", DrawString, GrNOCOLOR);
  benchmark::RegisterBenchmark("draw_string/filled", DrawString, GrColor(1));
  benchmark::RegisterBenchmark("box_memcpy", BoxMemcpy);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  GrSetMode(GR_80_25_text);
  std::printf("\nRatios against the reference of the same bytes:\n");
  PrintRatio(reporter, "draw_string/transparent", "box_memcpy");
  PrintRatio(reporter, "draw_string/filled", "box_memcpy");
  benchmark::Shutdown();
  return 0;
}
