// Replays the corpus of the designer's open path: every file kept there, and
// whatever the fuzzer adds, opens as a form or is refused with a reason,
// never a crash, and what opens saves and reads back to the same bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "designer_open_input.h"
#include "fuzz/fuzz_support.h"

namespace {

const std::filesystem::path Corpus(ORVEX_DESIGNER_CORPUS_DIR);

TEST(DesignerOpenCorpus, EveryFileOpensOrIsRefusedWithAReason) {
  int opened = 0, refused = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Corpus)) {
    const std::vector<uint8_t> bytes = CorpusBytes(entry.path());
    const TDesignerOpenReplay replay = ReplayDesignerOpen(bytes.data(), bytes.size());
    EXPECT_EQ(replay.Fault, "") << entry.path().filename();
    (replay.Opened ? opened : refused)++;
  }
  EXPECT_GT(opened, 0) << "the corpus keeps forms that open";
  EXPECT_GT(refused, 0) << "and files that are refused";
}

}  // namespace
