// The decisions of a tree driver's actions taken from a fuzz input's bytes:
// one byte for a bound up to 256, two above; 0 once they have run out.
// Shared by the fuzzers that drive a running application (dispatch, object
// files).
#ifndef ORVEX_TESTS_FUZZ_BYTE_CHOICES_H
#define ORVEX_TESTS_FUZZ_BYTE_CHOICES_H

#include <cstddef>
#include <cstdint>

#include "tree_driver.h"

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

#endif
