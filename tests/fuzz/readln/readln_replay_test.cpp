// Replays the ReadLn corpus: line ends of every kind, long lines, buffers
// with no room and extreme MaxLength values, and whatever the fuzzer adds.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "mecanism/disk.h"
#include "readln_input.h"

namespace {

const std::filesystem::path Corpus = ORVEX_READLN_CORPUS_DIR;

TLinesReplay Replay(const std::filesystem::path& file) {
  const std::vector<uint8_t> bytes = CorpusBytes(file);
  return ReplayLines(bytes.data(), bytes.size());
}

}  // namespace

TEST(ReadLnCorpus, LinesAndLongLinesAsTheFileHoldsThem) {
  struct Case {
    const char* file;
    int lines, tooLong, lastError;
  };
  const Case cases[] = {
      {"line-ends.txt", 6, 0, ErrEndOfFile},
      {"long-line-skipped.txt", 2, 2, ErrEndOfFile},  // two windows of 4, then the line end
      {"no-room.txt", 0, 5, 0},                       // 117 every time: the call limit ends it
      {"negative-length.txt", 0, 3, 0},
      {"largest-length.txt", 2, 0, ErrRead},
      {"smallest-length.txt", 0, 7, 0},
      {"window-of-1024.txt", 2, 1, ErrRead},  // 76 x after the first window
      {"zero-bytes.txt", 2, 0, ErrEndOfFile},
      {"last-line-without-end.txt", 3, 0, ErrEndOfFile},
      {"empty-file.txt", 1, 0, ErrRead},
      {"lengths-in-turn.txt", 5, 1, ErrEndOfFile},
      {"cut-header.txt", 1, 0, ErrEndOfFile},  // the default 80; the cut value is the file
  };
  for (const Case& c : cases) {
    TLinesReplay replay = Replay(Corpus / c.file);
    EXPECT_EQ(replay.Fault, "") << c.file;
    EXPECT_EQ(replay.Lines, c.lines) << c.file;
    EXPECT_EQ(replay.TooLong, c.tooLong) << c.file;
    EXPECT_EQ(replay.LastError, c.lastError) << c.file;
  }
}

TEST(ReadLnCorpus, EveryCorpusFileReadsCleanly) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Corpus)) {
    EXPECT_EQ(Replay(entry.path()).Fault, "") << entry.path();
    ++files;
  }
  EXPECT_GE(files, 12);
}
