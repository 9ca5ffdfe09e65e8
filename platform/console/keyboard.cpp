#include "platform/console/keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/console/terminal.h"

namespace platform::console::detail {
namespace {

// How long the rest of an escape sequence may take to arrive; a lone Escape
// key is recognised after this.
constexpr int EscapeTimeoutMs = 50;

constexpr int KeyEscape = 27;
constexpr int KeyBackspace = 8;
constexpr int KeyDel = 0x7F;

// PC scan codes.
constexpr int ScanBackTab = 0x0F, ScanF1 = 0x3B, ScanF11 = 0x85, ScanF12 = 0x86;
constexpr int ScanHome = 0x47, ScanUp = 0x48, ScanPageUp = 0x49, ScanLeft = 0x4B;
constexpr int ScanRight = 0x4D, ScanEnd = 0x4F, ScanDown = 0x50, ScanPageDown = 0x51;
constexpr int ScanInsert = 0x52, ScanDelete = 0x53;

// The final letter of "ESC [ ..." or "ESC O ...": cursor keys, F1-F4, Shift+Tab.
int ScanOfLetter(int letter) {
  switch (letter) {
    case 'A': return ScanUp;
    case 'B': return ScanDown;
    case 'C': return ScanRight;
    case 'D': return ScanLeft;
    case 'H': return ScanHome;
    case 'F': return ScanEnd;
    case 'Z': return ScanBackTab;
    case 'P': case 'Q': case 'R': case 'S': return ScanF1 + (letter - 'P');
    default: return 0;
  }
}

// The number of "ESC [ n ~".
int ScanOfNumber(int number) {
  switch (number) {
    case 1: case 7: return ScanHome;
    case 2: return ScanInsert;
    case 3: return ScanDelete;
    case 4: case 8: return ScanEnd;
    case 5: return ScanPageUp;
    case 6: return ScanPageDown;
    case 11: case 12: case 13: case 14: case 15: return ScanF1 + (number - 11);
    case 17: case 18: case 19: case 20: case 21: return ScanF1 + 5 + (number - 17);
    case 23: return ScanF11;
    case 24: return ScanF12;
    default: return 0;
  }
}

// One byte of standard input; -1 within the timeout, -2 at its end.
int ReadStandardInput(int timeoutMs) {
  for (;;) {
    struct pollfd input = {STDIN_FILENO, POLLIN, 0};
    int ready = poll(&input, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return NoByteYet;
    unsigned char byte;
    ssize_t n = read(STDIN_FILENO, &byte, 1);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return n == 1 ? byte : InputEnded;
  }
}

class TerminalKeys : public KeySource {
 public:
  TerminalKeys() : decoder_(ReadStandardInput) {}
  int Next() override {
    EnterRawInput();
    return decoder_.Next();
  }

 private:
  KeyDecoder decoder_;
};

class StreamKeys : public KeySource {
 public:
  int Next() override {
    int byte = ReadStandardInput(-1);
    return byte < 0 ? -1 : byte;
  }
};

class TestKeys : public KeySource {
 public:
  explicit TestKeys(const std::string& keys) : keys_(keys) {}
  int Next() override {
    return next_ < keys_.size() ? static_cast<unsigned char>(keys_[next_++]) : -1;
  }

 private:
  std::string keys_;
  size_t next_ = 0;
};

}  // namespace

int KeyDecoder::Next() {
  for (;;) {
    if (!pending_.empty()) {
      int key = pending_.front();
      pending_.pop_front();
      return key;
    }
    int byte = reader_(-1);
    if (byte < 0) return -1;
    if (byte == KeyDel) return KeyBackspace;
    if (byte != KeyEscape) return byte;
    int key = DecodeEscape();
    if (key >= 0) return key;
  }
}

// After ESC: a key, or -1 for a sequence that names no key we know.
int KeyDecoder::DecodeEscape() {
  int byte = reader_(EscapeTimeoutMs);
  if (byte < 0) return KeyEscape;
  if (byte == '[') return DecodeCsi();
  if (byte == 'O') {
    int scan = ScanOfLetter(reader_(EscapeTimeoutMs));
    return scan ? Extended(scan) : -1;
  }
  pending_.push_back(byte);   // Alt+key: Escape, then the key
  return KeyEscape;
}

// "ESC [" parameters (digits and ';', modifiers ignored), then a final byte;
// "ESC [ [ A".."E" are the Linux console's F1-F5.
int KeyDecoder::DecodeCsi() {
  int number = 0;
  bool firstParameter = true;
  for (;;) {
    int byte = reader_(EscapeTimeoutMs);
    if (byte < 0) return -1;
    if (byte >= '0' && byte <= '9') {
      if (firstParameter && number < 1000) number = number * 10 + (byte - '0');
      continue;
    }
    if (byte == ';') {
      firstParameter = false;
      continue;
    }
    if (byte >= 0x20 && byte <= 0x3F) continue;   // other parameter and intermediate bytes
    int scan = 0;
    if (byte == '~') {
      scan = ScanOfNumber(number);
    } else if (byte == '[') {
      int letter = reader_(EscapeTimeoutMs);
      if (letter >= 'A' && letter <= 'E') scan = ScanF1 + (letter - 'A');
    } else {
      scan = ScanOfLetter(byte);
    }
    return scan ? Extended(scan) : -1;
  }
}

int KeyDecoder::Extended(int scanCode) {
  pending_.push_back(scanCode);
  return 0;
}

std::unique_ptr<KeySource> StandardInputKeys() {
  if (isatty(STDIN_FILENO)) return std::make_unique<TerminalKeys>();
  return std::make_unique<StreamKeys>();
}

std::unique_ptr<KeySource> StringKeys(const std::string& keys) {
  return std::make_unique<TestKeys>(keys);
}

}  // namespace platform::console::detail
