// The designer's open path under any bytes: the file read as a form, shown,
// painted, walked and saved again. Shared by the libFuzzer entry and the
// replay of the corpus.
#ifndef ORVEX_TESTS_FUZZ_DESIGNER_OPEN_INPUT_H
#define ORVEX_TESTS_FUZZ_DESIGNER_OPEN_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string>

struct TDesignerOpenReplay {
  bool Opened;         // the bytes gave a form
  std::string Error;   // why not, when they did not
  std::string Fault;   // a broken property; empty when none
};

// Properties: a refused file leaves a new untitled form and a reason; an
// accepted one, saved, reads back as a form whose saved bytes are the same.
TDesignerOpenReplay ReplayDesignerOpen(const uint8_t* data, size_t size);

#endif
