// Drawing speed of the graphics layer against the memory operations it
// stands on, measured in the same run: a full-frame GrFilledBox against
// memset of the frame's bytes, 1000 scattered 50 x 50 boxes against memset of
// their rows, a full-frame GrBitBlt against memcpy. Prints each ratio after
// the benchmark table, from the medians of repeated runs (goals: 1.5, 1.5
// and 2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/gr/gr.h"
#include "platform/screen/screen.h"

namespace {

constexpr int Width = 1024, Height = 768;
constexpr int BoxSide = 50, BoxCount = 1000;

struct Format {
  const char* name;
  GrColor colors;
  int bytesPerPixel;
};
const Format Formats[] = {{"16", 16, 1}, {"256", 256, 1}, {"true", 32000, 4}};

void SetMode(const Format& f) {
  GrSetMode(GR_width_height_color_graphics, Width, Height, f.colors);
}

struct Box {
  int x, y;
};
std::vector<Box> ScatteredBoxes() {
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> x(0, Width - BoxSide), y(0, Height - BoxSide);
  std::vector<Box> boxes(BoxCount);
  for (Box& b : boxes) b = {x(random), y(random)};
  return boxes;
}

void FrameFill(benchmark::State& state, const Format& f) {
  SetMode(f);
  GrColor c = 1;
  for (auto _ : state) {
    GrFilledBox(0, 0, Width - 1, Height - 1, c);
    c ^= 3;
  }
  state.SetBytesProcessed(state.iterations() * int64_t{Width} * Height * f.bytesPerPixel);
}

void FrameMemset(benchmark::State& state, const Format& f) {
  std::vector<char> frame(size_t{Width} * Height * f.bytesPerPixel);
  int c = 1;
  for (auto _ : state) {
    std::memset(frame.data(), c, frame.size());
    benchmark::ClobberMemory();
    c ^= 3;
  }
}

void Boxes(benchmark::State& state, const Format& f) {
  SetMode(f);
  const std::vector<Box> boxes = ScatteredBoxes();
  GrColor c = 1;
  for (auto _ : state) {
    for (const Box& b : boxes) GrFilledBox(b.x, b.y, b.x + BoxSide - 1, b.y + BoxSide - 1, c);
    c ^= 3;
  }
}

void BoxRowsMemset(benchmark::State& state, const Format& f) {
  const size_t pitch = size_t{Width} * f.bytesPerPixel;
  std::vector<char> frame(pitch * Height);
  const std::vector<Box> boxes = ScatteredBoxes();
  int c = 1;
  for (auto _ : state) {
    for (const Box& b : boxes) {
      char* row = frame.data() + b.y * pitch + size_t(b.x) * f.bytesPerPixel;
      for (int y = 0; y < BoxSide; ++y, row += pitch)
        std::memset(row, c, size_t{BoxSide} * f.bytesPerPixel);
    }
    benchmark::ClobberMemory();
    c ^= 3;
  }
}

void FrameBlit(benchmark::State& state, const Format& f) {
  SetMode(f);
  GrContext* source = GrCreateContext(Width, Height, nullptr, nullptr);
  for (auto _ : state) GrBitBlt(nullptr, 0, 0, source, 0, 0, Width - 1, Height - 1, GrWRITE);
  GrDestroyContext(source);
}

void FrameMemcpy(benchmark::State& state, const Format& f) {
  std::vector<char> from(size_t{Width} * Height * f.bytesPerPixel, 1), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
}

// Keeps each benchmark's median time per iteration for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        times[r.run_name.function_name] = r.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;
};

void PrintRatio(const RatioReporter& r, const std::string& subject, const std::string& reference,
                double goal) {
  const auto s = r.times.find(subject), ref = r.times.find(reference);
  if (s == r.times.end() || ref == r.times.end() || ref->second <= 0) return;
  const double ratio = s->second / ref->second;
  std::printf("%-24s %6.2f x %-24s (goal <= %.1f)%s\n", subject.c_str(), ratio,
              reference.c_str(), goal, ratio <= goal ? "" : "  OVER");
}

}  // namespace

int main(int argc, char** argv) {
  platform::screen::UseHeadless();
  // Medians of several repetitions keep the ratios steady on a busy machine.
  auto add = [](const std::string& name, void (*fn)(benchmark::State&, const Format&),
                const Format& f) {
    benchmark::RegisterBenchmark(name.c_str(), fn, f)->Repetitions(7)->ReportAggregatesOnly(true);
  };
  for (const Format& f : Formats) {
    const std::string n = f.name;
    add("fill/" + n, FrameFill, f);
    add("fill_memset/" + n, FrameMemset, f);
    add("boxes/" + n, Boxes, f);
    add("boxes_memset/" + n, BoxRowsMemset, f);
    add("blit/" + n, FrameBlit, f);
    add("blit_memcpy/" + n, FrameMemcpy, f);
  }
  // Repetitions of subject and reference interleaved, so that both see the
  // same load; a flag on the command line still overrides this.
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  GrSetMode(GR_80_25_text);
  std::printf("\nRatios against the reference of the same bytes:\n");
  for (const Format& f : Formats) {
    const std::string n = f.name;
    PrintRatio(reporter, "fill/" + n, "fill_memset/" + n, 1.5);
    PrintRatio(reporter, "boxes/" + n, "boxes_memset/" + n, 1.5);
    PrintRatio(reporter, "blit/" + n, "blit_memcpy/" + n, 2.0);
  }
  benchmark::Shutdown();
  return 0;
}
