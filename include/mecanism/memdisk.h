// TMemoryDisk: a TDisk on bytes in memory, so that objects can be written and
// read back without a file (undo steps, copies, checks of outside bytes).
#ifndef ORVEX_MECANISM_MEMDISK_H
#define ORVEX_MECANISM_MEMDISK_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mecanism/disk.h"

using TBytes = std::vector<uint8_t>;

class TMemoryDisk : public TDisk {
 public:
  // A disk to write to; Take gives what was written.
  TMemoryDisk();
  // A disk that reads a copy of bytes.
  explicit TMemoryDisk(const TBytes& bytes);
  TMemoryDisk(const uint8_t* data, size_t size);
  ~TMemoryDisk() override;

  // The bytes written so far; the disk takes no more writes afterwards.
  TBytes Take();
  // Of a disk that reads: the bytes read so far.
  size_t Used() const;

 private:
  void OpenRead();

  TBytes Source;
  char* Buffer = nullptr;   // open_memstream's buffer while writing
  size_t Size = 0;
};

#endif
