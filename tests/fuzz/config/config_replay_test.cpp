// Replays the configuration corpus: short, cut, overlong and odd files, and
// whatever the fuzzer adds, load into a usable record and leave ORVEX.CFG
// whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "config_input.h"
#include "fuzz/fuzz_support.h"

namespace {

const std::filesystem::path Corpus = ORVEX_CONFIG_CORPUS_DIR;

TSetUpReplay Replay(const std::filesystem::path& file) {
  const std::vector<uint8_t> bytes = CorpusBytes(file);
  return ReplaySetUpFile(bytes.data(), bytes.size());
}

}  // namespace

TEST(ConfigCorpus, ShortFilesAreRewrittenWholeOnesKept) {
  struct Case {
    const char* file;
    bool rewritten;
  };
  const Case cases[] = {
      {"empty.cfg", true},
      {"one-byte.cfg", true},
      {"cut-in-font-name.cfg", true},
      {"short-by-one.cfg", true},
      {"whole.cfg", false},
      {"longer-than-a-record.cfg", false},
      {"font-name-without-end.cfg", false},
  };
  for (const Case& c : cases) {
    TSetUpReplay replay = Replay(Corpus / c.file);
    EXPECT_EQ(replay.Fault, "") << c.file;
    EXPECT_EQ(replay.Rewritten, c.rewritten) << c.file;
  }
}

TEST(ConfigCorpus, EveryCorpusFileLoadsCleanly) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Corpus)) {
    EXPECT_EQ(Replay(entry.path()).Fault, "") << entry.path();
    ++files;
  }
  EXPECT_GE(files, 7);
}
