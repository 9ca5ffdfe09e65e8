// A file reached through a POSIX file handle, with error marks instead of
// error returns: once the open has failed every operation does nothing, and
// failed or short transfers only leave a mark. The handle is closed when the
// object goes.
#ifndef ORVEX_LBMPIECES_FILE_H
#define ORVEX_LBMPIECES_FILE_H

#include <cstddef>
#include <cstdint>

// Bits of TFile::Errors.
constexpr uint16_t FileErrorOpen = 1;
constexpr uint16_t FileErrorWrite = 2;
constexpr uint16_t FileErrorRead = 4;
constexpr uint16_t FileErrorSeek = 16;

// Origins of TFile::Seek.
constexpr int SeekFromStart = 0;
constexpr int SeekFromCurrent = 1;
constexpr int SeekFromEnd = 2;

class TFile {
 public:
  TFile() = default;
  TFile(const TFile&) = delete;
  TFile& operator=(const TFile&) = delete;
  ~TFile();

  // Creates the file, or empties an existing one, for writing. Create or Open
  // is called once per object.
  void Create(const char* name);
  // Opens an existing file for reading.
  void Open(const char* name);
  // Reads up to `count` bytes and answers how many came. After a short read
  // the byte after the last one read is set to 26 (Ctrl-Z).
  size_t Read(uint8_t* buffer, size_t count);
  void Write(const void* data, size_t count);
  void Seek(int origin, int64_t offset);

  int Handle = -1;
  uint16_t Errors = 0;
  uint32_t Position = 0;  // advanced by the count asked for, set or moved by seeks
};

#endif
