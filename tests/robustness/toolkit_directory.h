// A scratch toolkit directory (ORVEXPATH) holding the build's colour files
// and no ORVEX.CFG, so that the toolkit starts in 640 x 480 with 16 colours
// and writes its files there.
#ifndef ORVEX_TESTS_ROBUSTNESS_TOOLKIT_DIRECTORY_H
#define ORVEX_TESTS_ROBUSTNESS_TOOLKIT_DIRECTORY_H

#include <filesystem>
#include <string>

#include "support/scratch.h"

struct TToolkitDirectory : testing_support::ScratchDirectory {
  TToolkitDirectory() {
    for (const char* file : {"GNU16.COL", "GNU256.COL"})
      std::filesystem::copy_file(std::string(ORVEX_TEST_DATA_DIR) + "/" + file, File(file));
  }
};

#endif
