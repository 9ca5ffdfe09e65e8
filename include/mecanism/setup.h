// The configuration record SetUp, stored as the 396-byte file ORVEX.CFG in the
// toolkit directory; created with defaults when missing or short.
#ifndef ORVEX_MECANISM_SETUP_H
#define ORVEX_MECANISM_SETUP_H

#include <cstdint>

constexpr int SetUpFileSize = 396;

struct TDrive {
  int16_t Present;
  char Name[12];
};

struct TSetUp {
  char SystemFontName[22];
  int16_t ScreenX;
  int16_t ScreenY;
  int16_t ScreenColors;   // 16, 256 or 32000 (true colour)
  int16_t DosVer1;        // here: the running kernel's major version
  int16_t DosVer2;        // and minor version
  TDrive Drives[26];
};

extern TSetUp SetUp;

// Loads the record (defaults and a rewrite when missing or short) and reports it
// on the debug log and on standard output.
void InitSetUp();
// Writes the record; the file is replaced atomically. A failure leaves its code
// in Error.
void WriteSetUp();
void DoneSetUp();

// The record in its file form, little-endian, field by field, and back.
void EncodeSetUp(const TSetUp& record, unsigned char bytes[SetUpFileSize]);
// Decodes count bytes (count <= 396) over record, keeping the bytes beyond.
void DecodeSetUp(const unsigned char* bytes, int count, TSetUp& record);

#endif
