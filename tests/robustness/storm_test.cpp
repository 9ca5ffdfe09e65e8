// The event storm: random keys, clicks, drags, holds and commands through the
// demonstration's tree on the headless screen, with the tree checked after
// every 1000 events. ORVEX_STORM_EVENTS and ORVEX_STORM_SEED change the
// length and the seed (the long run of the storm_long label uses them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "demo_driver.h"

namespace {

class TRandomChoices : public robustness::TChoices {
 public:
  explicit TRandomChoices(unsigned seed) : engine_(seed) {}
  unsigned Below(unsigned bound) override { return unsigned(engine_() % bound); }

 private:
  std::mt19937 engine_;
};

long FromEnvironment(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

}  // namespace

TEST(EventStorm, TheDemonstrationsTreeStaysSound) {
  const long events = FromEnvironment("ORVEX_STORM_EVENTS", 200000);
  const auto seed = unsigned(FromEnvironment("ORVEX_STORM_SEED", 1));
  constexpr long CheckEvery = 1000;
  robustness::TDemoRun run;
  TRandomChoices choices(seed);
  long played = 0;
  for (long nextCheck = CheckEvery; played < events;) {
    bool settled = true;
    played += run.PlayAction(choices, settled);
    ASSERT_TRUE(settled) << "no idle tick after event " << played << " (seed " << seed << ")";
    if (played < nextCheck) continue;
    ASSERT_EQ(run.CheckTree(true), "") << "after event " << played << " (seed " << seed << ")";
    nextCheck += CheckEvery;
  }
  EXPECT_EQ(run.CheckTree(true), "");
}
