// Timing for the benchmarks of the running toolkit: a subject and its
// reference are timed in alternating rounds in the same process, so that
// both see the same load, and each figure is the median of its rounds. Also
// the row format that bench/run-all.sh gathers into one table.
#ifndef ORVEX_BENCH_REDRAW_MEASURE_H
#define ORVEX_BENCH_REDRAW_MEASURE_H

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Seconds of the monotonic clock (CLOCK_MONOTONIC on Linux).
inline double NowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Seconds per call of work, from enough calls to fill minSeconds.
inline double SecondsPerCall(const std::function<void()>& work, double minSeconds) {
  using Clock = std::chrono::steady_clock;
  long calls = 0;
  const Clock::time_point start = Clock::now();
  double elapsed = 0;
  do {
    work();
    ++calls;
    elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  } while (elapsed < minSeconds);
  return elapsed / double(calls);
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Pair {
  double subject = 0, reference = 0;   // seconds per call, medians
  double Ratio() const { return reference > 0 ? subject / reference : 0; }
};

// Median seconds per call of subject and of reference over rounds rounds,
// the two alternating; each round runs at least roundSeconds.
inline Pair Compare(const std::function<void()>& subject, const std::function<void()>& reference,
                    int rounds = 9, double roundSeconds = 0.05) {
  std::vector<double> s, r;
  subject();     // warm caches and lazy set-up once
  reference();
  for (int i = 0; i < rounds; ++i) {
    s.push_back(SecondsPerCall(subject, roundSeconds));
    r.push_back(SecondsPerCall(reference, roundSeconds));
  }
  return {Median(s), Median(r)};
}

// One row of the table: what, measured, reference, their ratio, the goal and
// whether it is met ("report" when the figure has no goal). The fields are
// separated by '|' so that bench/run-all.sh can gather the rows of every
// program; a row starts with "ROW|".
inline void Row(const std::string& figure, const std::string& measured, const std::string& reference,
                double ratio, const std::string& goal, const char* met) {
  std::printf("ROW|%s|%s|%s|%.3g|%s|%s\n", figure.c_str(), measured.c_str(), reference.c_str(), ratio,
              goal.c_str(), met);
  std::fflush(stdout);
}

inline const char* Met(bool met) { return met ? "yes" : "NO"; }

// "12.3 us" and the like, for seconds.
inline std::string Duration(double seconds) {
  char text[32];
  if (seconds >= 1) std::snprintf(text, sizeof text, "%.2f s", seconds);
  else if (seconds >= 1e-3) std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  else std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
  return text;
}

inline std::string Number(double value, const char* unit = "") {
  char text[48];
  std::snprintf(text, sizeof text, value >= 100 ? "%.0f%s" : "%.3g%s", value, unit);
  return text;
}

}  // namespace bench

#endif
