/*
 * Wraps the POSIX file calls so that failures gather as bits in Errors instead of being returned.
 * Create or Open sets the handle that the other calls use, and a failed open turns those into
 * no-ops. Position is kept by hand and matches the real offset again after a successful Seek.
 */
#include "lbmpieces/file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr uint8_t EndOfText = 26;

int Whence(int origin) {
  switch (origin) {
    case SeekFromStart: return SEEK_SET;
    case SeekFromCurrent: return SEEK_CUR;
    case SeekFromEnd: return SEEK_END;
  }
  return -1;
}

}  // namespace

TFile::~TFile() {
  if (Handle >= 0) close(Handle);
}

void TFile::Create(const char* name) {
  Handle = open(name, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (Handle < 0) Errors |= FileErrorOpen;
}

void TFile::Open(const char* name) {
  Handle = open(name, O_RDONLY | O_CLOEXEC);
  if (Handle < 0) Errors |= FileErrorOpen;
}

size_t TFile::Read(uint8_t* buffer, size_t count) {
  if (Errors & FileErrorOpen) return 0;
  size_t got = 0;
  while (got < count) {
    ssize_t n = read(Handle, buffer + got, count - got);
    // A signal may interrupt the call before any byte has moved; that is no error, so try again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  // Counts the bytes asked for, not those received: asking for 8 with 3 left returns 3, puts 26 in
  // buffer[3] and adds 8 here.
  Position += static_cast<uint32_t>(count);
  if (got < count) {
    Errors |= FileErrorRead;
    buffer[got] = EndOfText;
  }
  return got;
}

void TFile::Write(const void* data, size_t count) {
  if (Errors & FileErrorOpen) return;
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < count) {
    ssize_t n = write(Handle, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  Position += static_cast<uint32_t>(count);
  if (done < count) Errors |= FileErrorWrite;
}

void TFile::Seek(int origin, int64_t offset) {
  if (Errors & FileErrorOpen) return;
  off_t at = Whence(origin) < 0 ? -1 : lseek(Handle, static_cast<off_t>(offset), Whence(origin));
  if (at < 0) {
    Errors |= FileErrorSeek;
    return;
  }
  Position = static_cast<uint32_t>(at);
}
