// Shared by the fuzz targets whose input functions report a broken property
// (config, readln, dispatch): reading a corpus file for the replay tests, and
// turning a fault into a finding in the libFuzzer entries.
#ifndef ORVEX_TESTS_FUZZ_FUZZ_SUPPORT_H
#define ORVEX_TESTS_FUZZ_FUZZ_SUPPORT_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<uint8_t> CorpusBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

// A fault stops the fuzzer as a crash would, the input kept as its artifact.
inline void StopOnFault(const char* reader, const std::string& fault) {
  if (fault.empty()) return;
  std::fprintf(stderr, "%s: %s\n", reader, fault.c_str());
  std::abort();
}

#endif
