/*
 * Keeps a debugging log and prints warnings, which also go into the log. InitDebug chooses the
 * path once and, if bit 0 of the mode is set, starts the file afresh with a heading. Each Debug
 * call then opens, appends and closes, so FileDebug is set only during a write and earlier
 * messages survive a sudden exit. With an empty logPath or bit 0 clear nothing is logged, but
 * Warning still prints.
 */
#include "common/debug.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/basic.h"
#include "platform/console/console.h"

char ModeDebug = 0;
FILE* FileDebug = nullptr;

namespace {

constexpr char Header[] = "ORVEX 2.0. Debugging file\n-------------------------\n\n";
constexpr char LogName[] = "DEBUG.TXT";

std::string logPath;   // empty: no log

// The directory must not be empty, because back() needs a character; the callers see to that.
std::string InDirectory(std::string directory) {
  ToSlash(directory.data());
  if (directory.back() != '/') directory += '/';
  return directory + LogName;
}

bool IsWritableDirectory(const char* path) {
  struct stat status;
  return stat(path, &status) == 0 && S_ISDIR(status.st_mode) && access(path, W_OK | X_OK) == 0;
}

// ORVEXDEBUG names the file itself, the other two choices a directory. ORVEXPATH is read from the
// environment because TApp calls InitDebug before InitBasic has set OrvexPath.
std::string ChosenPath() {
  if (const char* named = getenv("ORVEXDEBUG"); named && *named) return named;
  if (const char* orvex = getenv("ORVEXPATH"); orvex && *orvex && IsWritableDirectory(orvex))
    return InDirectory(orvex);
  std::vector<char> here(PathBufferSize);
  if (getcwd(here.data(), here.size())) return InDirectory(here.data());
  return "";
}

// A directory anybody may write to (a shared temporary directory) could hold a
// planted file or link under the log's name: no log there.
bool InSharedDirectory(const std::string& path) {
  size_t slash = path.rfind('/');
  // Keeping the slash makes "/DEBUG.TXT" give "/" and not an empty name.
  std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  struct stat status;
  // A directory that cannot be examined counts as shared, so no log is kept there.
  return stat(directory.c_str(), &status) != 0 || (status.st_mode & S_IWOTH);
}

// Opens the log for one write (links are not followed) into FileDebug.
bool OpenLog(int extraFlags) {
  if (logPath.empty()) return false;
  int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | extraFlags, 0644);
  if (fd < 0) return false;
  FileDebug = fdopen(fd, "wb");
  // A failed fdopen leaves the descriptor with the caller; after success fclose closes it.
  if (!FileDebug) close(fd);
  return FileDebug != nullptr;
}

// Writes text with every "\n" as CR LF and closes the log.
void WriteAndClose(const std::string& text) {
  for (char c : text) {
    if (c == '\n') fputc('\r', FileDebug);
    fputc(c, FileDebug);
  }
  fclose(FileDebug);
  FileDebug = nullptr;
}

}  // namespace

void InitDebug(char mode) {
  ModeDebug = mode;
  logPath = ChosenPath();
  if (!logPath.empty() && InSharedDirectory(logPath)) logPath.clear();
  if ((ModeDebug & 1) && OpenLog(O_TRUNC)) WriteAndClose(Header);
}

namespace {

std::string Formatted(const char* format, va_list arguments) {
  va_list again;
  // The first vsnprintf, which only measures, uses up its argument list, so the second needs a
  // copy made beforehand.
  va_copy(again, arguments);
  int size = vsnprintf(nullptr, 0, format, arguments);
  std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  if (size > 0) vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

}  // namespace

void Debug(const char* format, ...) {
  if (!(ModeDebug & 1) || !OpenLog(O_APPEND)) return;
  va_list arguments;
  va_start(arguments, format);
  const std::string text = Formatted(format, arguments);
  va_end(arguments);
  WriteAndClose(text);
}

void Warning(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const std::string text = Formatted(format, arguments);
  va_end(arguments);
  // The finished text goes in as an argument, so a percent sign in it is not taken for a format.
  platform::console::StdOutPrintf("%s\n", text.c_str());
  Debug("%s\n", text.c_str());
}

void DoneDebug() {}

const char* DebugFilePath() { return logPath.c_str(); }
