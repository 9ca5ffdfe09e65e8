// TDisk: the toolkit's file object, a buffered binary file with the sticky
// error model: every operation does nothing while Error is set, and a failure
// sets Error instead of returning a status.
#ifndef ORVEX_MECANISM_DISK_H
#define ORVEX_MECANISM_DISK_H

#include <cstdio>

// Access values for Open (only the two low bits count).
constexpr int DiskWrite = 1;   // create or truncate
constexpr int DiskRead = 2;

// Error numbers set by the file layer (texts in the error module).
constexpr int ErrOpen = 110;
constexpr int ErrCreate = 111;
constexpr int ErrRead = 112;
constexpr int ErrWrite = 113;
constexpr int ErrClose = 114;
constexpr int ErrSeek = 115;
constexpr int ErrEndOfFile = 116;
constexpr int ErrLineTooLong = 117;

constexpr int TmpSize = 1030;      // ReadLn's line buffer
constexpr int MaxLineRead = 1024;  // bytes a ReadLn looks at, at most

extern const char CrLf[2];
extern char Tmp[TmpSize];

class TDisk {
 public:
  TDisk(const char* name, int access);
  virtual ~TDisk();

  virtual void Close();
  virtual void Open(const char* name, int access);
  virtual void Read(void* buffer, int size);
  virtual long Seek(long offset, char mode);
  virtual void Write(const void* buffer, int size);
  virtual long Position();

  // Reads one text line into buffer (MaxLength + 1 bytes); see the line rules.
  void ReadLn(char* buffer, int maxLength);
  // Writes the text then CR LF.
  void WriteLn(const char* buffer);

  FILE* FileHandle = nullptr;   // null when the open failed
  int LastRead = 0;             // bytes the last Read transferred
};

#endif
