#include "dispatch_input.h"

#include "demo_driver.h"

namespace {

// Decisions from the input's bytes: one byte for a bound up to 256, two
// above; 0 once they have run out.
class TByteChoices : public robustness::TChoices {
 public:
  TByteChoices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  unsigned Below(unsigned bound) override {
    unsigned value = Byte();
    if (bound > 256) value = value << 8 | Byte();
    return value % bound;
  }
  bool More() const override { return at_ < size_; }

 private:
  unsigned Byte() { return at_ < size_ ? data_[at_++] : 0; }
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

TDispatchReplay ReplayDispatch(const uint8_t* data, size_t size) {
  TByteChoices choices(data, size);
  robustness::TDemoRun run;
  TDispatchReplay replay = {0, ""};
  while (choices.More() && replay.Fault.empty()) {
    bool settled = true;
    run.PlayAction(choices, settled);
    replay.Actions++;
    replay.Fault = settled ? run.CheckTree(false) : "the loop did not come back to an idle tick";
  }
  if (replay.Fault.empty()) replay.Fault = run.CheckTree(true);
  return replay;
}
