// The object-stream reader fed with outside bytes: shared by the libFuzzer
// entry and by the replay test of the corpus.
#ifndef ORVEX_TESTS_FUZZ_OBJECT_STREAM_INPUT_H
#define ORVEX_TESTS_FUZZ_OBJECT_STREAM_INPUT_H

#include <cstddef>
#include <cstdint>

struct TStreamReplay {
  int Objects;   // top-level records read whole
  int Error;     // the error that ended the reading (112 at a clean end)
};

// Reads records from the bytes until the first failure, deletes what was read
// and clears Error. The register holds TAtom, TObject and TCaptioned (a
// TObject with a string and a point), set up on the first call.
TStreamReplay ReplayObjectStream(const uint8_t* data, size_t size);

#endif
