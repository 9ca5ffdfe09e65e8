#include "mecanism/setup.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "common/basic.h"
#include "common/debug.h"
#include "common/error.h"
#include "mecanism/disk.h"
#include "platform/console/console.h"

TSetUp SetUp;

namespace {

// Offsets in the file form.
constexpr int AtFontName = 0;
constexpr int AtScreenX = 22;
constexpr int AtScreenY = 24;
constexpr int AtScreenColors = 26;
constexpr int AtDosVer1 = 28;
constexpr int AtDosVer2 = 30;
constexpr int AtDrives = 32;
constexpr int DriveSize = 14;
constexpr int AtDriveName = 2;

void PutInt16(unsigned char* at, int16_t value) {
  auto bits = static_cast<uint16_t>(value);
  at[0] = static_cast<unsigned char>(bits & 0xFF);
  at[1] = static_cast<unsigned char>(bits >> 8);
}

int16_t GetInt16(const unsigned char* at) { return static_cast<int16_t>(at[0] | (at[1] << 8)); }

// The whole file form over record. A font name without its terminating zero
// gets one in its last byte, so that it can always be used as a string.
void DecodeAll(const unsigned char* bytes, TSetUp& record) {
  memcpy(record.SystemFontName, bytes + AtFontName, sizeof record.SystemFontName);
  if (!memchr(record.SystemFontName, 0, sizeof record.SystemFontName))
    record.SystemFontName[sizeof record.SystemFontName - 1] = '\0';
  record.ScreenX = GetInt16(bytes + AtScreenX);
  record.ScreenY = GetInt16(bytes + AtScreenY);
  record.ScreenColors = GetInt16(bytes + AtScreenColors);
  record.DosVer1 = GetInt16(bytes + AtDosVer1);
  record.DosVer2 = GetInt16(bytes + AtDosVer2);
  for (int d = 0; d < 26; ++d) {
    const unsigned char* drive = bytes + AtDrives + d * DriveSize;
    record.Drives[d].Present = GetInt16(drive);
    memcpy(record.Drives[d].Name, drive + AtDriveName, sizeof record.Drives[d].Name);
  }
}



// The running kernel's version stands for the DOS version.
void RunningSystemVersion(int16_t& major, int16_t& minor) {
  struct utsname system;
  int first = 0, second = 0;
  if (uname(&system) == 0) sscanf(system.release, "%d.%d", &first, &second);
  major = static_cast<int16_t>(first);
  minor = static_cast<int16_t>(second);
}

void PutDefaults() {
  strcpy(SetUp.SystemFontName, "HELV14");
  SetUp.ScreenX = 640;
  SetUp.ScreenY = 480;
  SetUp.ScreenColors = 16;
  RunningSystemVersion(SetUp.DosVer1, SetUp.DosVer2);
}

// The mode the replaced file has, else what a newly created file would get.
mode_t ModeForReplacement(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) == 0) return status.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes the record through fd, forced to the disk; the error code on failure.
int WriteRecordTo(int fd) {
  unsigned char bytes[SetUpFileSize];
  EncodeSetUp(SetUp, bytes);
  for (size_t done = 0; done < sizeof bytes;) {
    const ssize_t n = write(fd, bytes + done, sizeof bytes - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return ErrWrite;
    done += static_cast<size_t>(n);
  }
  return fsync(fd) == 0 ? 0 : ErrWrite;
}

// The temporary names are the file's name, a dot and mkstemp's six letters
// and digits.
constexpr const char* ConfigurationName = "ORVEX.CFG";
constexpr size_t TemporarySuffix = 6;

std::string ConfigurationPath() { return std::string(OrvexPath ? OrvexPath : "") + ConfigurationName; }

bool IsTemporaryName(const char* name) {
  const size_t stem = strlen(ConfigurationName);
  if (strncmp(name, ConfigurationName, stem) != 0 || name[stem] != '.') return false;
  const char* suffix = name + stem + 1;
  if (strlen(suffix) != TemporarySuffix) return false;
  for (const char* c = suffix; *c; ++c)
    if (!isalnum(static_cast<unsigned char>(*c))) return false;
  return true;
}

// Removes the temporary files that writers killed before their rename left
// in directory: only regular files of ours, no larger than a record, and old
// enough that no writer can still be at work on them.
void RemoveLeftTemporaries(const std::string& directory) {
  constexpr time_t WriterMaxSeconds = 60;
  DIR* listing = opendir(directory.empty() ? "." : directory.c_str());
  if (!listing) return;
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(listing)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    const std::string path = directory + entry->d_name;
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid() ||
        status.st_size > SetUpFileSize || now - status.st_mtime < WriterMaxSeconds)
      continue;
    unlink(path.c_str());
  }
  closedir(listing);
}

void Report() {
  Debug("  SETUP...     System Font    = %s\n"
        "               Screen Size    = (%d,%d) %d colors\n"
        "               DOS Version    = %d.%d\n",
        SetUp.SystemFontName, SetUp.ScreenX, SetUp.ScreenY, SetUp.ScreenColors, SetUp.DosVer1,
        SetUp.DosVer2);
  platform::console::StdOutPrintf(
      "Current SetUp         : System Font    = %s\n"
      "                        Screen Size    = (%d,%d) %d colors\n"
      "                        DOS Version    = %d.%d\n",
      SetUp.SystemFontName, SetUp.ScreenX, SetUp.ScreenY, SetUp.ScreenColors, SetUp.DosVer1,
      SetUp.DosVer2);
}

}  // namespace

void EncodeSetUp(const TSetUp& record, unsigned char bytes[SetUpFileSize]) {
  memcpy(bytes + AtFontName, record.SystemFontName, sizeof record.SystemFontName);
  PutInt16(bytes + AtScreenX, record.ScreenX);
  PutInt16(bytes + AtScreenY, record.ScreenY);
  PutInt16(bytes + AtScreenColors, record.ScreenColors);
  PutInt16(bytes + AtDosVer1, record.DosVer1);
  PutInt16(bytes + AtDosVer2, record.DosVer2);
  for (int d = 0; d < 26; ++d) {
    unsigned char* drive = bytes + AtDrives + d * DriveSize;
    PutInt16(drive, record.Drives[d].Present);
    memcpy(drive + AtDriveName, record.Drives[d].Name, sizeof record.Drives[d].Name);
  }
}

void DecodeSetUp(const unsigned char* bytes, int count, TSetUp& record) {
  unsigned char merged[SetUpFileSize];
  EncodeSetUp(record, merged);
  if (count > 0) memcpy(merged, bytes, static_cast<size_t>(count < SetUpFileSize ? count : SetUpFileSize));
  DecodeAll(merged, record);
}

// An error pending on entry belongs to someone else and is cleared at the end
// anyway: it must not pass for a missing file and have the settings rewritten.
void InitSetUp() {
  Error = 0;
  std::string path = ConfigurationPath();
  {
    unsigned char bytes[SetUpFileSize];
    TDisk disk(path.c_str(), DiskRead);
    disk.Read(bytes, SetUpFileSize);
    DecodeSetUp(bytes, disk.LastRead, SetUp);
  }
  if (Error) {
    Error = 0;
    PutDefaults();
    WriteSetUp();
    const int cause = errno;
    if (Error && OrvexPathIsWritable())
      Warning("ORVEX.CFG cannot be written in %s: %s; the settings hold for this run only", OrvexPath,
              strerror(cause));
  }
  Error = 0;
  Report();
}

// Written beside the file under a temporary name, through the descriptor
// that created it, then renamed over it: an interrupted or failed write
// leaves the previous file whole. Nothing is written while an error is
// pending.
void WriteSetUp() {
  if (Error) return;
  const std::string directory = OrvexPath ? OrvexPath : "";
  const std::string path = ConfigurationPath();
  std::string temporary = path + "." + std::string(TemporarySuffix, 'X');
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    Error = ErrOpen;
    return;
  }
  fchmod(fd, ModeForReplacement(path));
  const int written = WriteRecordTo(fd);
  const int closed = close(fd) == 0 ? 0 : ErrClose;
  Error = written ? written : closed;
  if (!Error && rename(temporary.c_str(), path.c_str()) != 0) Error = ErrOpen;
  if (Error) {
    unlink(temporary.c_str());
    return;
  }
  RemoveLeftTemporaries(directory);
}

void DoneSetUp() {}
