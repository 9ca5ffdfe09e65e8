// Replays the dispatch corpus: each file, a sequence of actions on a freshly
// started demonstration, leaves its tree sound and the loop idle.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "dispatch_input.h"
#include "fuzz/fuzz_support.h"

namespace {

const std::filesystem::path Corpus = ORVEX_DISPATCH_CORPUS_DIR;

}  // namespace

TEST(DispatchCorpus, EveryCorpusFileLeavesTheTreeSound) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Corpus)) {
    const std::vector<uint8_t> bytes = CorpusBytes(entry.path());
    TDispatchReplay replay = ReplayDispatch(bytes.data(), bytes.size());
    EXPECT_EQ(replay.Fault, "") << entry.path() << " after " << replay.Actions << " actions";
    ++files;
  }
  EXPECT_GT(files, 0);
}
