#include "mecanism/disk.h"

#include <cstring>

#include "common/error.h"

const char CrLf[2] = {'\r', '\n'};
char Tmp[TmpSize];

TDisk::TDisk(const char* name, int access) { Open(name, access); }

// Unlike Close, gives the handle back even with an error pending, so that no
// file stays open (and unflushed) until the process ends.
TDisk::~TDisk() {
  if (!Error) {
    Close();
  } else if (FileHandle) {
    fclose(FileHandle);
    FileHandle = nullptr;
  }
}

void TDisk::Close() {
  if (Error || !FileHandle) return;
  if (fclose(FileHandle) != 0) Error = ErrClose;
  FileHandle = nullptr;
}

// A handle still open from an earlier Open is closed first.
void TDisk::Open(const char* name, int access) {
  if (FileHandle) {
    fclose(FileHandle);
    FileHandle = nullptr;
  }
  const char* mode = nullptr;
  switch (access & 3) {
    case DiskWrite: mode = "wb"; break;
    case DiskRead: mode = "rb"; break;
    default: break;
  }
  if (mode && name) FileHandle = fopen(name, mode);
  if (!FileHandle) Error = ErrOpen;
}

void TDisk::Read(void* buffer, int size) {
  if (Error) return;
  if (!FileHandle || size < 0) {
    LastRead = 0;
    Error = ErrRead;
    return;
  }
  LastRead = static_cast<int>(fread(buffer, 1, static_cast<size_t>(size), FileHandle));
  if (LastRead != size) Error = LastRead > 0 ? ErrEndOfFile : ErrRead;
}

long TDisk::Seek(long offset, char mode) {
  if (Error) return 0;
  static constexpr int Origins[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (!FileHandle || mode < 0 || mode > 2 || fseek(FileHandle, offset, Origins[int(mode)]) != 0) {
    Error = ErrSeek;
    return 0;
  }
  return offset;
}

void TDisk::Write(const void* buffer, int size) {
  if (Error) return;
  if (!FileHandle || size < 0 ||
      fwrite(buffer, 1, static_cast<size_t>(size), FileHandle) != static_cast<size_t>(size))
    Error = ErrWrite;
}

long TDisk::Position() { return FileHandle ? ftell(FileHandle) : 0; }

// The line ends at the first CR or LF among the bytes read; a CR LF, LF CR or
// CR LF CR pair or triple counts as one end. The byte after the window is
// zeroed too, so that the look-ahead never sees an earlier line's bytes.
// The window is MaxLength + 1 bytes (none when the buffer has no room, so a
// negative MaxLength gives 117), at most MaxLineRead; no MaxLength overflows.
void TDisk::ReadLn(char* buffer, int maxLength) {
  if (Error) return;
  int n = maxLength < 0 ? 0 : maxLength >= MaxLineRead ? MaxLineRead : maxLength + 1;
  long start = Position();
  memset(Tmp, 0, static_cast<size_t>(n) + 1);
  Read(Tmp, n);
  int i = 0;
  while (i < n && Tmp[i] != '\r' && Tmp[i] != '\n') ++i;
  if (i == n) {
    if (Error)
      strcpy(buffer, Tmp);
    else
      Error = ErrLineTooLong;
    return;
  }
  Error = 0;
  memcpy(buffer, Tmp, static_cast<size_t>(i));
  buffer[i] = '\0';
  if (Tmp[i] == '\r' && Tmp[i + 1] == '\n') ++i;
  if (Tmp[i] == '\n' && Tmp[i + 1] == '\r') ++i;
  Seek(start + i + 1, 0);
}

void TDisk::WriteLn(const char* buffer) {
  Write(buffer, static_cast<int>(strlen(buffer)));
  Write(CrLf, 2);
}
