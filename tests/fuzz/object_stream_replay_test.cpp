// Replays the object-stream corpus: the damaged files kept there, and whatever
// the fuzzer adds, must end in a clean error with everything freed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/error.h"
#include "mecanism/atom.h"
#include "mecanism/disk.h"
#include "object_stream_input.h"

namespace {

const std::filesystem::path Corpus = std::filesystem::path(ORVEX_CORPUS_DIR) / "object_stream";

TStreamReplay Replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  return ReplayObjectStream(bytes.data(), bytes.size());
}

TEST(ObjectStreamCorpus, DamagedFilesEndInTheirError) {
  struct Case {
    const char* file;
    int objects;
    int error;
  };
  // The count covers top-level records read whole before the failure. ErrRead is also how an
  // undamaged file ends: two-records.bin gives 2 objects and then ErrRead, while empty.bin gives
  // the same error with 0, so both columns are needed to tell the outcomes apart.
  const Case cases[] = {
      {"empty.bin", 0, ErrRead},
      {"index-only.bin", 0, ErrRead},
      {"son-count-cut.bin", 0, ErrEndOfFile},
      {"unknown-class.bin", 0, ErrDamagedObject},
      {"negative-class.bin", 0, ErrDamagedObject},
      {"negative-son-count.bin", 0, ErrDamagedObject},
      {"absurd-son-count.bin", 0, ErrDamagedObject},
      {"too-many-sons.bin", 0, ErrDamagedObject},   // one beyond MaxObjectSons
      {"missing-son.bin", 0, ErrRead},
      {"negative-string-length.bin", 0, ErrDamagedObject},
      {"string-beyond-end.bin", 0, ErrEndOfFile},
      {"plain-atom-under-object.bin", 0, ErrDamagedObject},
      {"too-deep.bin", 0, ErrDamagedObject},
      {"cut-in-point.bin", 0, ErrEndOfFile},
      {"two-records.bin", 2, ErrRead},   // whole records, then the clean end
  };
  for (const Case& c : cases) {
    TStreamReplay replay = Replay(Corpus / c.file);
    EXPECT_EQ(replay.Objects, c.objects) << c.file;
    EXPECT_EQ(replay.Error, c.error) << c.file;
  }
  // Each replay keeps its error in the returned struct and clears the global, so nothing carries
  // over into the next test.
  EXPECT_EQ(Error, 0);
}

TEST(ObjectStreamCorpus, EveryCorpusFileReplaysToAnError) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Corpus)) {
    TStreamReplay replay = Replay(entry.path());
    // Reading stops only when ReadObject returns null, so a 0 here would mean that it gave up
    // without reporting why.
    EXPECT_NE(replay.Error, 0) << entry.path();
    files++;
  }
  // Without this an empty folder would pass unchecked.
  EXPECT_GT(files, 0);
}

}  // namespace
