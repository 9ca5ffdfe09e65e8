/*
 * Splits the input into length limits and a text file, writes that file to a scratch directory and
 * reads it back through TDisk::ReadLn, checking each call against the original bytes. The global
 * Error links the steps: ReadLn sets it, CheckCall judges the call by it, and the loop then clears
 * it or stops.
 */
#include "readln_input.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "common/error.h"
#include "mecanism/disk.h"
#include "support/scratch.h"

namespace {

using Bytes = std::string;

constexpr char Untouched = 'M';  // the buffer's bytes before each call

struct TInput {
  std::vector<int> MaxLengths;
  Bytes File;
};

TInput Split(const uint8_t* data, size_t size) {
  TInput input;
  size_t at = 0;
  // A first byte of 17 asks for 17 % 16 + 1 = 2 values. When fewer than 4 bytes remain for a
  // value, the loop stops without consuming them and they become the start of the file.
  const int count = size > 0 ? data[at++] % 16 + 1 : 0;
  for (int k = 0; k < count && at + 4 <= size; ++k, at += 4) {
    uint32_t bits =
        data[at] | data[at + 1] << 8 | data[at + 2] << 16 | uint32_t(data[at + 3]) << 24;
    input.MaxLengths.push_back(static_cast<int>(bits));
  }
  if (input.MaxLengths.empty()) input.MaxLengths.push_back(80);
  input.File.assign(reinterpret_cast<const char*>(data) + at, size - at);
  return input;
}

// What ReadLn may write for maxLength: MaxLength + 1 bytes, at most its window.
size_t BufferSize(int maxLength) {
  // Widened before adding, since INT_MAX + 1 would overflow an int: 80 gives 81, -1 gives 0,
  // INT_MAX gives MaxLineRead.
  return size_t(std::clamp<long long>(static_cast<long long>(maxLength) + 1, 0, MaxLineRead));
}

bool IsLineEnd(const Bytes& bytes) {
  return bytes == "\r" || bytes == "\n" || bytes == "\r\n" || bytes == "\n\r" || bytes == "\r\n\r";
}

// The checks of one call that started at start with a buffer of room bytes.
std::string CheckCall(const Bytes& file, size_t start, size_t position, const char* buffer,
                      size_t room) {
  // Must come first: compare below throws when start lies past the file's end.
  if (position < start || position > file.size()) return "the position left the file";
  const size_t end = file.find_first_of("\r\n", start);
  const size_t lineLength = (end == Bytes::npos ? file.size() : end) - start;
  if (Error == ErrLineTooLong) {
    if (std::any_of(buffer, buffer + room, [](char c) { return c != Untouched; }))
      return "a line too long was copied";
    // With room 4, a 10-byte line is refused at 0 and at 4, then its last 2 bytes fit at 8.
    if (position != start + room || lineLength < room) return "117 without a full window of text";
    return "";
  }
  const size_t copied = strnlen(buffer, room);
  if (copied == room) return "the line has no end inside its buffer";
  if (file.compare(start, copied, buffer, copied) != 0) return "the line is not the file's text";
  if (Error == ErrEndOfFile || Error == ErrRead) {
    if (end != Bytes::npos || position != file.size()) return "the last line is not the file's end";
    // strnlen also stops at a zero byte belonging to the file, so a shorter copy is accepted only
    // there.
    if (copied != lineLength && file[start + copied] != '\0') return "the last line was cut short";
    return "";
  }
  if (Error != 0) return "unexpected error " + std::to_string(Error);
  if (end == Bytes::npos || copied > lineLength || lineLength >= room)
    return "a line beyond its window";
  if (!IsLineEnd(file.substr(end, position - end))) return "the position is not after a line end";
  return "";
}

}  // namespace

TLinesReplay ReplayLines(const uint8_t* data, size_t size) {
  static testing_support::ScratchDirectory directory;
  const TInput input = Split(data, size);
  const std::string path = directory.File("LINES.TXT");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << input.File;

  TLinesReplay replay = {0, 0, 0, ""};
  Error = 0;
  TDisk disk(path.c_str(), DiskRead);
  // With a buffer of 0 bytes the position never advances, so this limit ends the loop: 5 calls for
  // a 3-byte file.
  for (size_t call = 0; call < input.File.size() + 2 && replay.Fault.empty(); ++call) {
    const int maxLength = input.MaxLengths[call % input.MaxLengths.size()];
    const size_t room = BufferSize(maxLength);
    // Allocated at exactly room bytes, so that a memory checker can notice a write just past the
    // end.
    std::unique_ptr<char[]> buffer(new char[room]);
    std::fill_n(buffer.get(), room, Untouched);
    const size_t start = size_t(disk.Position());
    disk.ReadLn(buffer.get(), maxLength);
    replay.Fault = CheckCall(input.File, start, size_t(disk.Position()), buffer.get(), room);
    if (Error == ErrLineTooLong) {
      replay.TooLong++;
      Error = 0;
      continue;
    }
    replay.Lines++;
    if (Error != 0) {
      replay.LastError = Error;
      break;
    }
  }
  Error = 0;  // so that the disk closes its file
  return replay;
}
