// Writes the seeds of the object-file fuzzer (ObjectSeeds) into a folder,
// the corpus of the repository when run as
//   build/tests/fuzz/objects/make_object_seeds tests/fuzz/objects/corpus
// Files of the same name are replaced; the others stay.
#include <cstdio>
#include <fstream>
#include <string>

#include "objects_input.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_object_seeds FOLDER\n");
    return 2;
  }
  int written = 0;
  for (const TObjectSeed& seed : ObjectSeeds()) {
    std::ofstream out(std::string(argv[1]) + "/" + seed.Name, std::ios::binary);
    out.write(seed.Bytes.data(), std::streamsize(seed.Bytes.size()));
    if (!out) {
      std::fprintf(stderr, "make_object_seeds: %s not written\n", seed.Name.c_str());
      return 1;
    }
    ++written;
  }
  std::printf("%d seeds written in %s\n", written, argv[1]);
  return 0;
}
