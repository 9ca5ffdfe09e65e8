/*
 * Finds, reports and checks the toolkit's two directories, and offers small helpers for path
 * separators, the current directory, time and random numbers. InitBasic fills the shared buffers
 * OrvexPath and AppPath, which stay allocated until DoneBasic. It must run after InitError, which
 * empties the handler table that InitBasic adds to. Failures go through Error and ErrorViewer,
 * while a directory that cannot be written only causes a warning.
 */
#include "common/basic.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "common/debug.h"
#include "common/error.h"
#include "platform/clock/clock.h"
#include "platform/console/console.h"

namespace console = platform::console;

char* OrvexPath = nullptr;
char* AppPath = nullptr;
const char* OrvexVer = "2.00a";

namespace {

constexpr int ErrOrvexPathMissing = 200;
constexpr char OrvexPathMissing[] = "Environement variable ORVEXPATH missing";

// ORVEX with centred dots between the letters, the version and a beta.
constexpr char Title[] = "O\xF9R\xF9V\xF9" "E\xF9X  V2.00\xE1";
constexpr char MakersNotice[] = "(c) the ORVEX developers";
constexpr const char* BuildVariant =
    sizeof(void*) == 8 ? "Linux 64 bits version\n" : "Linux 32 bits version\n";
constexpr uint8_t BannerAttribute = 31;   // bright white on blue
constexpr uint8_t NormalAttribute = 7;

// Answers 1 only after filling buffer; 0 lets GetErrorMessage ask the next handler. The copy has
// no bound, so the text must fit the 100 bytes that FatalError provides.
int BasicMessages(char* buffer) {
  if (Error != ErrOrvexPathMissing) return 0;
  strcpy(buffer, OrvexPathMissing);
  return 1;
}

// ORVEXPATH with '/' separators and a final '/'. An empty value or one too
// long for the buffer counts as missing.
bool ReadOrvexPath() {
  const char* value = getenv("ORVEXPATH");
  // Two bytes are kept back, for the added '/' and the terminator. Refusing an empty value also
  // keeps the index strlen - 1 below valid.
  if (!value || !*value || strlen(value) > PathBufferSize - 2) return false;
  strcpy(OrvexPath, value);
  ToSlash(OrvexPath);
  if (OrvexPath[strlen(OrvexPath) - 1] != '/') strcat(OrvexPath, "/");
  return true;
}

// The running executable's directory; programPath serves when the system
// cannot say, and "./" when neither names a directory.
void FindAppPath(const char* programPath) {
  // readlink adds no terminator and cuts a long path silently, so a result that fills the whole
  // allowance counts as a failure.
  ssize_t length = readlink("/proc/self/exe", AppPath, PathBufferSize - 1);
  if (length > 0 && length < PathBufferSize - 1) {
    AppPath[length] = '\0';
  } else {
    snprintf(AppPath, PathBufferSize, "%s", programPath ? programPath : "");
  }
  ToSlash(AppPath);
  // Cutting after the last slash turns "/opt/tool/app" into "/opt/tool/".
  char* lastSlash = strrchr(AppPath, '/');
  if (lastSlash)
    lastSlash[1] = '\0';
  else
    strcpy(AppPath, "./");
}

void ShowBanner(int noticeColumn) {
  console::ClearScreen();
  console::SetTextAttribute(BannerAttribute);
  console::GotoXY(1, 1);
  console::ClearToEndOfLine();
  console::Write(Title);
  console::GotoXY(noticeColumn, 1);
  console::Write(MakersNotice);
  console::SetTextAttribute(NormalAttribute);
  console::GotoXY(1, 4);
}

void ReportPaths() {
  console::StdOut(BuildVariant);
  console::StdOut("\n");
  console::StdOutPrintf("Paths to system areas : OrvexPath      = %s\n", OrvexPath);
  console::StdOutPrintf("                        AppPath        = %s\n", AppPath);
  Debug("  BASIC...     OrvexPath      = %s\n", OrvexPath);
  Debug("               AppPath        = %s\n", AppPath);
}

// Stays false until CheckOrvexPath has run, so an InitBasic that stopped early reports the
// directory as not writable.
bool orvexPathWritable = false;

// The reason OrvexPath cannot hold the toolkit's files; empty when it can.
std::string OrvexPathProblem() {
  struct stat status;
  if (stat(OrvexPath, &status) != 0) return strerror(errno);
  if (!S_ISDIR(status.st_mode)) return strerror(ENOTDIR);
  // Creating a file in a directory takes both write and search permission.
  if (access(OrvexPath, W_OK | X_OK) != 0) return std::string("cannot be written (") + strerror(errno) + ")";
  return {};
}

void CheckOrvexPath() {
  const std::string problem = OrvexPathProblem();
  orvexPathWritable = problem.empty();
  if (!orvexPathWritable)
    Warning("ORVEXPATH %s: %s; ORVEX.CFG and REGISTER.LOG cannot be kept there", OrvexPath, problem.c_str());
}

}  // namespace

// A replaced viewer that returns leaves the paths as far as they were set up.
void InitBasic(const char* programPath, int noticeColumn) {
  // Registered first, so that error 200 already has its text when the viewer runs below.
  AddErrorHandler(BasicMessages);
  OrvexPath = static_cast<char*>(SafeMAlloc(PathBufferSize));
  AppPath = static_cast<char*>(SafeMAlloc(PathBufferSize));
  // SafeMAlloc sets Error on failure and never clears it, so one test covers both buffers; an
  // error still pending from earlier stops the start here too.
  if (Error) {
    ErrorViewer();
    return;
  }
  if (!ReadOrvexPath()) {
    Error = ErrOrvexPathMissing;
    ErrorViewer();
    return;
  }
  FindAppPath(programPath);
  ShowBanner(noticeColumn);
  ReportPaths();
  CheckOrvexPath();
}

int OrvexPathIsWritable() { return orvexPathWritable; }

void DoneBasic() {
  SafeFree(OrvexPath);
  SafeFree(AppPath);
}

void ToSlash(char* s) {
  for (; *s; ++s)
    if (*s == '\\') *s = '/';
}

void ToAntiSlash(char* s) {
  for (; *s; ++s)
    if (*s == '/') *s = '\\';
}

// The buffer must hold PathBufferSize bytes; when the directory cannot be read it becomes an empty
// string.
char* GetCurDir(char* buffer) {
  if (!getcwd(buffer, PathBufferSize)) buffer[0] = '\0';
  ToSlash(buffer);
  return buffer;
}

long GetTime() { return platform::clock::Hundredths(); }

// Counts in hundredths of a second: Delay(5) waits until 50 ms after the start. The result is the
// time really spent, rounded down, so a late wake-up at 73 ms answers 7.
long Delay(long n) {
  if (n <= 0) return 0;
  long start = platform::clock::Milliseconds();
  platform::clock::WaitUntilMilliseconds(start + n * 10);
  return (platform::clock::Milliseconds() - start) / 10;
}

int Random(int n) {
  // One generator with its default seed serves the whole run, so each run draws from the same
  // sequence.
  static std::mt19937 generator;
  // Also keeps the range below from being turned round, as n = 0 would ask for 0 to -1.
  if (n <= 1) return 0;
  return std::uniform_int_distribution<int>(0, n - 1)(generator);
}
