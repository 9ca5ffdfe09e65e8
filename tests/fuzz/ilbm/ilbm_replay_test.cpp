// Replays the picture corpus: damaged pictures, and whatever the fuzzer adds,
// load without touching memory outside the adapter, in the mode they ask for
// or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "ilbm_input.h"
#include "platform/vga/adapter.h"

namespace {

const std::filesystem::path Corpus = ORVEX_ILBM_CORPUS_DIR;

int Replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives no bytes here, so a mistyped name is replayed just like an
  // empty picture.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  return ReplayIlbm(bytes.data(), bytes.size());
}

}  // namespace

TEST(IlbmCorpus, DamagedPicturesEndInTheirMode) {
  using namespace platform::vga;
  struct Case {
    const char* file;
    int mode;
  };
  // The expected mode is the one the adapter is left in after the load: text mode where the damage
  // must keep the picture from being shown, a graphics mode where that mode must be set in spite
  // of the damage.
  const Case cases[] = {
      {"empty.lbm", ModeText80x25},
      {"not-form.lbm", ModeText80x25},
      {"header-only.lbm", ModeText80x25},
      {"no-cmap.lbm", Mode640x480x16},
      {"no-body.lbm", Mode320x200x256},
      {"short-cmap.lbm", Mode640x480x16},
      {"odd-chunk.lbm", Mode640x480x16},
      {"length-past-end.lbm", Mode640x480x16},
      {"length-top-bit.lbm", Mode640x480x16},
      {"planar-run-overflow.lbm", Mode640x480x16},
      {"chunky-run-overflow.lbm", Mode320x200x256},
      {"body-cut-in-run.lbm", Mode640x480x16},
      {"plain-planar.lbm", Mode640x480x16},
  };
  for (const Case& c : cases) EXPECT_EQ(Replay(Corpus / c.file), c.mode) << c.file;
}

TEST(IlbmCorpus, EveryCorpusFileLoads) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Corpus)) {
    int mode = Replay(entry.path());
    EXPECT_TRUE(mode == platform::vga::ModeText80x25 || mode == platform::vga::Mode640x480x16 ||
                mode == platform::vga::Mode320x200x256)
        << entry.path();
    ++files;
  }
  // The table above has 13 rows, so an empty or half-copied folder fails here instead of passing
  // with few files or none checked. Raise the number along with the table.
  EXPECT_GE(files, 13);
}
