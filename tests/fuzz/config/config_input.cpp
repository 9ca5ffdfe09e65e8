#include "config_input.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "common/basic.h"
#include "common/error.h"
#include "mecanism/setup.h"
#include "platform/console/console.h"
#include "support/scratch.h"

namespace {

constexpr unsigned char Before = 0xA5;  // every byte of the record before a load
constexpr int FontNameSize = sizeof TSetUp::SystemFontName;
constexpr int DrivesAt = 32;  // the drive table's offset in the file

using Bytes = std::string;

Bytes FileForm(const TSetUp& record) {
  unsigned char bytes[SetUpFileSize];
  EncodeSetUp(record, bytes);
  return Bytes(reinterpret_cast<char*>(bytes), SetUpFileSize);
}

// The file form of a record decoded from the first count bytes over one of
// Before bytes: a font name without its zero gets one in its last byte.
Bytes Decoded(const Bytes& input, size_t count) {
  Bytes expected = input.substr(0, count) + Bytes(SetUpFileSize - count, char(Before));
  if (expected.find('\0') >= size_t(FontNameSize)) expected[FontNameSize - 1] = '\0';
  return expected;
}

// The toolkit directory of the whole run, removed at exit.
std::string& ToolkitDirectory() {
  static testing_support::ScratchDirectory directory;
  static std::string path = directory.Path();
  return path;
}

bool OnlyTheFileIsLeft() {
  for (const auto& entry : std::filesystem::directory_iterator(ToolkitDirectory()))
    if (entry.path().filename() != "ORVEX.CFG") return false;
  return true;
}

std::string CheckDirectDecoding(const Bytes& input) {
  TSetUp record;
  memset(&record, Before, sizeof record);
  size_t count = std::min(input.size(), size_t(std::numeric_limits<int>::max()));
  DecodeSetUp(reinterpret_cast<const unsigned char*>(input.data()), int(count), record);
  if (FileForm(record) != Decoded(input, std::min(count, size_t(SetUpFileSize))))
    return "DecodeSetUp does not keep the bytes it was given and those beyond";
  return "";
}

std::string CheckLoadedRecord(const Bytes& input, bool& rewritten) {
  const std::string file = ToolkitDirectory() + "ORVEX.CFG";
  if (Error != 0) return "InitSetUp left Error " + std::to_string(Error);
  if (!memchr(SetUp.SystemFontName, 0, FontNameSize)) return "the font name has no end";
  if (!OnlyTheFileIsLeft()) return "a temporary file is left beside ORVEX.CFG";
  const Bytes stored = testing_support::FileBytes(file);
  rewritten = input.size() < size_t(SetUpFileSize);
  if (!rewritten) {
    if (stored != input) return "a whole record was rewritten";
    if (FileForm(SetUp) != Decoded(input, SetUpFileSize))
      return "a whole record was not taken as it is";
    return "";
  }
  if (strcmp(SetUp.SystemFontName, "HELV14") != 0 || SetUp.ScreenX != 640 || SetUp.ScreenY != 480 ||
      SetUp.ScreenColors != 16)
    return "a short file did not give the defaults";
  if (FileForm(SetUp).substr(DrivesAt) != Decoded(input, input.size()).substr(DrivesAt))
    return "the drive table lost the bytes that were read";
  if (stored != FileForm(SetUp)) return "the rewritten file is not the record in memory";
  return "";
}

}  // namespace

TSetUpReplay ReplaySetUpFile(const uint8_t* data, size_t size) {
  const Bytes input(reinterpret_cast<const char*>(data), size);
  TSetUpReplay replay = {false, CheckDirectDecoding(input)};
  if (!replay.Fault.empty()) return replay;

  std::ofstream(ToolkitDirectory() + "ORVEX.CFG", std::ios::binary | std::ios::trunc) << input;
  platform::console::UseCapture();  // the report goes to the model, forgotten at the next call
  OrvexPath = ToolkitDirectory().data();
  memset(&SetUp, Before, sizeof SetUp);
  Error = 0;
  InitSetUp();
  replay.Fault = CheckLoadedRecord(input, replay.Rewritten);
  OrvexPath = nullptr;
  Error = 0;
  return replay;
}
