// A scratch toolkit directory (ORVEXPATH) holding the build's colour files
// (from ORVEX_TEST_DATA_DIR) and no ORVEX.CFG, so that the toolkit starts in
// 640 x 480 with 16 colours and writes its files there; WriteSetUpFor asks
// for another mode.
#ifndef ORVEX_TESTS_SUPPORT_TOOLKIT_DIRECTORY_H
#define ORVEX_TESTS_SUPPORT_TOOLKIT_DIRECTORY_H

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "mecanism/setup.h"
#include "scratch.h"

struct TToolkitDirectory : testing_support::ScratchDirectory {
  TToolkitDirectory() {
    for (const char* file : {"GNU16.COL", "GNU256.COL"})
      std::filesystem::copy_file(std::string(ORVEX_TEST_DATA_DIR) + "/" + file, File(file));
  }

  // ORVEX.CFG for width x height x colors, with the font HELV15 and DOS 6.22.
  void WriteSetUpFor(int width, int height, int colors) const {
    TSetUp record{};
    std::snprintf(record.SystemFontName, sizeof record.SystemFontName, "HELV15");
    record.ScreenX = static_cast<int16_t>(width);
    record.ScreenY = static_cast<int16_t>(height);
    record.ScreenColors = static_cast<int16_t>(colors);
    record.DosVer1 = 6;
    record.DosVer2 = 22;
    unsigned char bytes[SetUpFileSize];
    EncodeSetUp(record, bytes);
    std::ofstream(File("ORVEX.CFG"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), SetUpFileSize);
  }
};

#endif
