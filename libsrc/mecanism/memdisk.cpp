#include "mecanism/memdisk.h"

#include <cstdio>
#include <cstdlib>

#include "common/error.h"

// Both start on /dev/null (TDisk opens a file), then swap in a memory stream.
TMemoryDisk::TMemoryDisk() : TDisk("/dev/null", DiskWrite) {
  if (!FileHandle) return;
  std::fclose(FileHandle);
  FileHandle = open_memstream(&Buffer, &Size);
  if (!FileHandle) Error = ErrOpen;
}

TMemoryDisk::TMemoryDisk(const TBytes& bytes) : TDisk("/dev/null", DiskRead), Source(bytes) {
  OpenRead();
}

TMemoryDisk::TMemoryDisk(const uint8_t* data, size_t size)
    : TDisk("/dev/null", DiskRead), Source(data, data + size) {
  OpenRead();
}

// An empty source keeps /dev/null, which is empty too.
void TMemoryDisk::OpenRead() {
  if (!FileHandle || Source.empty()) return;
  std::fclose(FileHandle);
  FileHandle = fmemopen(Source.data(), Source.size(), "rb");
  if (!FileHandle) Error = ErrOpen;
}

// The stream is closed here, before its buffer goes.
TMemoryDisk::~TMemoryDisk() {
  if (FileHandle) std::fclose(FileHandle);
  FileHandle = nullptr;
  std::free(Buffer);
}

TBytes TMemoryDisk::Take() {
  if (FileHandle) std::fflush(FileHandle);
  return Buffer ? TBytes(Buffer, Buffer + Size) : TBytes();
}

size_t TMemoryDisk::Used() const {
  const long position = FileHandle ? std::ftell(FileHandle) : 0;
  return position > 0 ? size_t(position) : 0;
}
