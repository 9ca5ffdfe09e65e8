// A TDisk reading a fuzz input's bytes: the object file fuzzers read their
// records from it.
#ifndef ORVEX_TESTS_FUZZ_MEMORY_DISK_H
#define ORVEX_TESTS_FUZZ_MEMORY_DISK_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "mecanism/disk.h"

// Its standard file reads from a copy of the bytes in memory.
class TMemoryDisk : public TDisk {
 public:
  TMemoryDisk(const uint8_t* data, size_t size) : TDisk("/dev/null", DiskRead), Bytes(data, data + size) {
    if (Bytes.empty() || FileHandle == nullptr) return;   // /dev/null is empty too
    fclose(FileHandle);
    FileHandle = fmemopen(Bytes.data(), Bytes.size(), "rb");
  }
  // Bytes read so far.
  size_t Used() const { return FileHandle ? size_t(ftell(FileHandle)) : 0; }
  std::vector<uint8_t> Bytes;
};

#endif
