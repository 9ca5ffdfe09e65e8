// Replays the object-file corpus and the seeds made from the classes
// registered now (so a class registered after the corpus was made is
// covered too): each file, read in the running application, shown, played
// with and freed, leaves no fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/error.h"
#include "fuzz/fuzz_support.h"
#include "mecanism/atom.h"
#include "objects_input.h"

namespace {

const std::filesystem::path Corpus = ORVEX_OBJECTS_CORPUS_DIR;

TEST(ObjectFileCorpus, EveryCorpusFileIsReadShownAndFreedWithoutFault) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Corpus)) {
    const std::vector<uint8_t> bytes = CorpusBytes(entry.path());
    TObjectFileReplay replay = ReplayObjectFile(bytes.data(), bytes.size());
    EXPECT_EQ(replay.Fault, "") << entry.path() << " after " << replay.Actions << " actions";
    ++files;
  }
  EXPECT_GT(files, 0);
}

// The seeds made of whole objects are read back whole; those of the desktop
// classes are refused. (A prototype's own record may lack a part its reader
// requires.)
TEST(ObjectFileCorpus, TheSeedsOfEveryRegisteredClassArePlayedWithoutFault) {
  const std::vector<TObjectSeed> seeds = ObjectSeeds();
  EXPECT_GT(seeds.size(), size_t(NbRegObjects));
  const std::set<std::string> whole = {"every-gadget-dialog.obj", "menu-with-choices.obj",
                                       "window-holding-a-menu.obj"};
  for (const TObjectSeed& seed : seeds) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(seed.Bytes.data());
    TObjectFileReplay replay = ReplayObjectFile(bytes, seed.Bytes.size());
    EXPECT_EQ(replay.Fault, "") << seed.Name;
    if (whole.count(seed.Name)) {
      EXPECT_TRUE(replay.Read) << seed.Name << ": error " << replay.Error;
    }
    if (seed.Name.find("Desktop") != std::string::npos) {
      EXPECT_EQ(replay.Error, ErrDamagedObject) << seed.Name;
    }
  }
}

}  // namespace
