// Basic services: the two system directories, the start-up banner, path
// separators, the current directory, the time base in hundredths of a second,
// Delay and Random.
#ifndef ORVEX_COMMON_BASIC_H
#define ORVEX_COMMON_BASIC_H

constexpr int PathBufferSize = 300;

extern char* OrvexPath;        // toolkit directory, '/' separators, trailing '/'
extern char* AppPath;          // directory of the running program, trailing '/'
extern const char* OrvexVer;   // "2.00a"

// Sets up OrvexPath (from ORVEXPATH) and AppPath (from the running executable;
// programPath when that cannot be read), writes the banner and the path report.
// Error 200 through ErrorViewer when ORVEXPATH is missing. The makers' notice
// stands at noticeColumn of row 1 (the setup program puts it at 50).
// An OrvexPath that is no directory the program may write in is said in one
// line (Warning, debug.h): ORVEX.CFG and REGISTER.LOG cannot be kept there.
void InitBasic(const char* programPath, int noticeColumn = 40);
void DoneBasic();
// Non-zero when InitBasic found OrvexPath a directory the program may write
// in; the writers of its files then say their own failures.
int OrvexPathIsWritable();

void ToSlash(char* s);
void ToAntiSlash(char* s);
// The working directory with '/' separators into buffer (300 bytes); returns it.
char* GetCurDir(char* buffer);
// Hundredths of a second since the program started.
long GetTime();
// Waits until at least n hundredths have passed; returns the time waited.
// Does not burn a core; frames of the graphics layer are shown meanwhile.
long Delay(long n);
// 0 <= r < n.
int Random(int n);

#endif
