// Debug log: one text per Debug call, the file reopened and closed for every
// write so that it is complete up to the last line even after a crash.
// The file is ORVEXDEBUG when set, else DEBUG.TXT in the ORVEXPATH directory
// when that is a directory the program may write in, else DEBUG.TXT in the
// working directory.
#ifndef ORVEX_COMMON_DEBUG_H
#define ORVEX_COMMON_DEBUG_H

#include <cstdio>

extern char ModeDebug;    // bit 0 set: logging on
extern FILE* FileDebug;   // the log's stream while a write is in progress

// Stores mode; with bit 0 set, creates the log afresh with its header.
void InitDebug(char mode);
// printf-like; appends to the log when bit 0 of ModeDebug is set. "\n" is
// written as CR LF, as a DOS text-mode stream does.
void Debug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DoneDebug();
// A problem the program goes on after: one line on the terminal (standard
// output) and in the log. printf-like, without the final "\n".
void Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The path the log is written to (resolved from the environment at InitDebug).
const char* DebugFilePath();

#endif
