// Writes the colour files GNU16.COL and GNU256.COL into the directory given as
// the only argument: for every 15-bit colour, the 4x4 pattern of palette
// positions made by the toolkit's own dithering rule.
#include <cstdio>
#include <memory>
#include <string>

#include "graphics/colors.h"

namespace {

bool WriteColorFile(const std::string& directory, int mode) {
  TRGB palette[256];
  int count = DitherPalette(mode, palette);
  auto table = std::make_unique<unsigned char[]>(DitherTableSize);
  CompleteDitherTable(table.get(), 0, palette, count);
  std::string path = directory + "/GNU" + std::to_string(count) + ".COL";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    std::perror(path.c_str());
    return false;
  }
  bool written = std::fwrite(table.get(), 1, DitherTableSize, file) == size_t(DitherTableSize);
  if (std::fclose(file) != 0 || !written) {
    std::fprintf(stderr, "%s: write failed\n", path.c_str());
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-DIRECTORY\n", argv[0]);
    return 2;
  }
  bool ok = WriteColorFile(argv[1], ColorMode16) && WriteColorFile(argv[1], ColorMode256);
  return ok ? 0 : 1;
}
