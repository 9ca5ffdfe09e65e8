// Reading screen scripts into steps, and recording a session as a script.
#include "platform/screen/script.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/console/cp437.h"
#include "platform/screen/keys.h"

namespace platform::screen {
namespace {

// ReadFile checks this against the file's size before it allocates the text.
constexpr std::streamoff MaxScriptBytes = 64 << 20;
// 24 hours, 86400000 ms, for one wait command; several in a row add up and may together exceed it.
constexpr long MaxWaitMs = 24L * 3600 * 1000;
constexpr int MaxCoordinate = 1 << 16;
constexpr int MaxWheelSteps = 100;

struct ButtonName {
  const char* name;
  int bit;
};
// ParseButton and ButtonWord share this table, so a button word the recorder writes reads back as
// the same bit.
constexpr ButtonName Buttons[] = {{"left", ButtonLeft}, {"right", ButtonRight}, {"middle", ButtonMiddle}};

// The result is false in every case, so a caller can set its message and return in one statement.
bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// '\r' counts as a blank because Read splits at '\n' alone: the lines of a CR LF script then lose
// their '\r' when trimmed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the first word of s.
std::string_view FirstWord(std::string_view& s) {
  size_t end = 0;
  while (end < s.size() && !IsBlank(s[end])) ++end;
  const std::string_view word = s.substr(0, end);
  // The rest is trimmed so that the next call starts on a word. An empty result therefore means
  // that nothing is left, which is what ends the loop over lock words.
  s = Trimmed(s.substr(end));
  return word;
}

// The whole word must be the number: "12x" fails because the conversion stops before its end, and
// so does "4 5". value may have been written even when the result is false (a number out of
// range), so callers use it only on true.
template <typename Number>
bool ParseNumber(std::string_view word, Number& value, Number low, Number high) {
  int base = 10;
  if (word.starts_with("0x") || word.starts_with("0X")) {
    word.remove_prefix(2);
    base = 16;
  }
  const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  return !word.empty() && failure == std::errc() && end == word.data() + word.size() && value >= low &&
         value <= high;
}

// A single digit is a character, not a code: "5" is the key 5, while "27" and "0x5" are codes.
bool IsCode(std::string_view word) {
  return word.size() > 1 && (word[0] >= '0' && word[0] <= '9');
}

// Splits "Ctrl+Alt+x" into its modifier bits and "x".
std::string_view StripModifiers(std::string_view word, int& modifiers) {
  modifiers = 0;
  // A '+' at either end of what is left is no separator. "Ctrl++" loses "Ctrl+" and leaves "+",
  // whose '+' is at position 0, so the loop ends with the plus key.
  for (size_t plus = word.find('+'); plus != std::string_view::npos && plus > 0 && plus + 1 < word.size();
       plus = word.find('+')) {
    const int bits = KbBitsByName(word.substr(0, plus));
    // An unknown word before '+' stays in place, so the caller meets the whole of "Foo+x" and
    // rejects it as a key or button.
    if (!(bits & KbModifiers)) break;
    modifiers |= bits;
    word.remove_prefix(plus + 1);
  }
  return word;
}

// The code-page-437 byte of a word that is exactly one character; -1 when
// it is longer, -2 when code page 437 lacks it.
int SingleCharacter(std::string_view word) {
  if (word.empty()) return -1;
  size_t pos = 0;
  const int byte = console::NextCp437(word, pos);
  // Tested before byte: a longer word may still be a key name, even when its first character is
  // not in the code page.
  if (pos != word.size()) return -1;
  return byte < 0 ? -2 : byte;
}

// Shift alone leaves the character as it is, since the character already tells its case. With Ctrl
// or Alt the code comes from the key that bears the character; 0 when there is no such key, which
// ParseKey reports.
int CharacterCode(int byte, int modifiers) {
  if (!(modifiers & (KbCtrl | KbAlt))) return byte;
  const PcKey* key = KeyByChar(byte);
  return key ? KeyCode(*key, modifiers) : 0;
}

bool ParseButton(std::string_view word, int& button, int& modifiers) {
  word = StripModifiers(word, modifiers);
  for (const ButtonName& b : Buttons) {
    if (word == b.name) {
      button = b.bit;
      return true;
    }
  }
  return false;
}

std::string ButtonWord(int button) {
  for (const ButtonName& b : Buttons)
    if (b.bit == button) return b.name;
  // A button value that is not exactly one of the table's bits is written as left, so that the
  // line stays readable as a script.
  return "left";
}

}  // namespace

bool ParseKey(std::string_view word, int& code, int& modifiers, std::string& error) {
  const std::string_view key = StripModifiers(word, modifiers);
  code = 0;
  // Codes go first, since a word such as "27" is longer than one character and would otherwise be
  // looked up as a name. The code is taken as given; the modifiers are returned beside it and do
  // not alter it.
  if (IsCode(key)) {
    if (!ParseNumber(key, code, 1, 0xFFFF)) return Fail(error, "bad key code \"" + std::string(key) + "\"");
    return true;
  }
  const int byte = SingleCharacter(key);
  if (byte == -2) return Fail(error, "\"" + std::string(key) + "\" is not in code page 437");
  if (byte >= 0) {
    code = CharacterCode(byte, modifiers);
  } else if (const PcKey* named = key.size() > 1 ? KeyByName(key) : nullptr) {
    code = KeyCode(*named, modifiers);
  } else {
    return Fail(error, "unknown key \"" + std::string(key) + "\"");
  }
  if (code == 0) return Fail(error, "\"" + std::string(word) + "\" gives no key code");
  return true;
}

// Each candidate is parsed again and accepted only if it yields the same code and modifiers. Code
// 0x61 with Alt shows why: "Alt+a" would read back as the code of Alt with that key, not 0x61, so
// it is passed over.
std::string KeyWord(int code, int modifiers) {
  const std::string prefix = ModifierPrefix(modifiers);
  std::vector<std::string> candidates;
  // Control characters and the blank are left out: a bare blank would be trimmed off the line when
  // read, hence the word Space below.
  if (code > ' ' && code < 0x100 && code != 0x7F) {
    candidates.emplace_back();
    console::AppendCp437AsUtf8(static_cast<uint8_t>(code), candidates.back());
  }
  if (code == ' ') candidates.push_back("Space");
  if (const PcKey* key = KeyGiving(code, modifiers)) candidates.push_back(key->name);
  for (const std::string& candidate : candidates) {
    int parsedCode = 0, parsedModifiers = 0;
    std::string error;
    if (ParseKey(prefix + candidate, parsedCode, parsedModifiers, error) && parsedCode == code &&
        parsedModifiers == modifiers)
      return prefix + candidate;
  }
  // The last resort reads back for codes 1 to 0xFFFF, because ParseKey takes a code whatever the
  // modifiers. The 0x prefix keeps small codes from being read as characters: 5 becomes "0x5", not
  // the digit key.
  char number[16];
  std::snprintf(number, sizeof number, "0x%X", static_cast<unsigned>(code));
  return prefix + number;
}

// ---- Reading -------------------------------------------------------------------

std::string ScriptReader::Command(std::string_view line, State& state, std::vector<ScriptStep>& steps) const {
  std::string_view rest = Trimmed(line);
  if (rest.empty() || rest.front() == '#') return {};
  const std::string_view command = FirstWord(rest);
  auto add = [&](EventKind kind, int modifiers) -> Event& {
    // The first event added takes the whole pending wait and the next gets 0: after "wait 50", a
    // click gives a press due after 50 ms and a release due at once. The returned reference holds
    // only until the next add, which may move the vector's elements.
    steps.push_back({state.pendingWaitMs, {}});
    state.pendingWaitMs = 0;
    Event& event = steps.back().event;
    event.kind = kind;
    event.kbstat = modifiers | state.locks;
    return event;
  };

  if (command == "move") {
    const std::string_view xWord = FirstWord(rest);
    int x = 0, y = 0;
    if (!ParseNumber(xWord, x, -MaxCoordinate, MaxCoordinate) || !ParseNumber(rest, y, -MaxCoordinate, MaxCoordinate))
      return "move needs two coordinates";
    Event& motion = add(EventKind::Motion, 0);
    motion.x = x;
    motion.y = y;
  } else if (command == "press" || command == "release" || command == "click") {
    int button = 0, modifiers = 0;
    if (!ParseButton(rest, button, modifiers)) return "unknown button \"" + std::string(rest) + "\"";
    // A click passes both tests and so adds two events, press before release.
    if (command != "release") add(EventKind::ButtonDown, modifiers).button = button;
    if (command != "press") add(EventKind::ButtonUp, modifiers).button = button;
  } else if (command == "wheel") {
    // This hides the parameter of the same name; add still appends to the vector, which it
    // captured before.
    int steps = 0;
    if (!ParseNumber(rest, steps, -MaxWheelSteps, MaxWheelSteps) || steps == 0)
      return "wheel needs notches (1 to 100 away from the user, -1 to -100 towards)";
    add(EventKind::Wheel, 0).steps = steps;
  } else if (command == "clipboard") {
    add(EventKind::Clipboard, 0).name = rest;
  } else if (command == "key") {
    int code = 0, modifiers = 0;
    std::string error;
    if (!ParseKey(rest, code, modifiers, error)) return error;
    add(EventKind::Key, modifiers).key = code;
  } else if (command == "type") {
    for (size_t pos = 0; pos < rest.size();) {
      const int byte = console::NextCp437(rest, pos);
      // Steps for the characters before this one have been added already; Read throws them away
      // with its copy.
      if (byte < 0) return "type: a character is not in code page 437";
      add(EventKind::Key, 0).key = byte;
    }
  } else if (command == "wait") {
    long ms = 0;
    if (!ParseNumber(rest, ms, 0L, MaxWaitMs)) return "wait needs milliseconds (0 to 86400000)";
    // Added, not set: "wait 100" then "wait 50" delays the next event by 150 ms.
    state.pendingWaitMs += ms;
  } else if (command == "locks") {
    int locks = 0;
    for (std::string_view word = FirstWord(rest); !word.empty(); word = FirstWord(rest)) {
      const int bits = KbBitsByName(word);
      if (word != "none" && !(bits & KbLocks)) return "unknown lock \"" + std::string(word) + "\"";
      locks |= bits & KbLocks;
    }
    // The new set replaces the old one, and only after every word has been accepted. A bare
    // "locks" clears them all, as "none" does.
    state.locks = locks;
  } else if (command == "capture") {
    if (rest.empty()) return "capture needs a file name";
    add(EventKind::Capture, 0).name = rest;
  } else if (command == "quit") {
    add(EventKind::Quit, 0);
  } else {
    return "unknown command \"" + std::string(command) + "\"";
  }
  return {};
}

bool ScriptReader::Read(std::string_view text, const std::string& origin, std::vector<ScriptStep>& steps,
                        std::string& error) {
  // Lines work on copies of the state and on a separate list, both committed after the last line.
  // A bad line thus leaves the reader and the caller's steps as they were.
  State state = state_;
  std::vector<ScriptStep> read;
  int lineNumber = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    // The last line needs no newline; a newline at the very end starts no further line.
    if (end == std::string_view::npos) end = text.size();
    ++lineNumber;
    const std::string problem = Command(text.substr(start, end - start), state, read);
    if (!problem.empty()) {
      error = origin + ":" + std::to_string(lineNumber) + ": " + problem;
      return false;
    }
    start = end + 1;
  }
  state_ = state;
  steps.insert(steps.end(), read.begin(), read.end());
  return true;
}

bool ScriptReader::ReadFile(const std::string& path, std::vector<ScriptStep>& steps, std::string& error) {
  // Opened at its end, so that tellg gives the size.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return Fail(error, path + ": " + std::strerror(errno));
  const std::streamoff size = file.tellg();
  if (size > MaxScriptBytes) return Fail(error, path + ": larger than 64 MiB");
  std::string text(static_cast<size_t>(size), '\0');
  file.seekg(0);
  if (!file.read(text.data(), size)) return Fail(error, path + ": cannot be read");
  return Read(text, path, steps, error);
}

// For a script that ends in a wait: no later step carries that time, so the caller has to fetch it
// here.
long ScriptReader::TakePendingWait() {
  const long wait = state_.pendingWaitMs;
  state_.pendingWaitMs = 0;
  return wait;
}

// ---- Recording -----------------------------------------------------------------

Recorder::~Recorder() {
  if (file_) std::fclose(file_);
}

bool Recorder::Open(const std::string& path, long startMs, std::string& error) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return Fail(error, "cannot record to " + path + ": " + std::strerror(errno));
  const size_t slash = path.find_last_of('/');
  std::string stem = path.substr(slash == std::string::npos ? 0 : slash + 1);
  // A dot in front does not start an extension: "session.txt" gives "session", but ".session"
  // stays whole instead of becoming empty.
  if (const size_t dot = stem.find_last_of('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
  captureStem_ = stem;
  // The first wait is counted from the session's start, so the idle time before the first event is
  // replayed too.
  lastMs_ = startMs;
  Line("# ORVEX screen script, recorded; replay with ORVEX_SCREEN=headless ORVEX_SCRIPT=<this file>");
  return true;
}

void Recorder::Line(const std::string& line) {
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

// Waits are differences from the latest time written. With 1000 last, an event at 1250 writes
// "wait 250"; one at 1200 after it writes none and leaves 1250 in place, so time never runs
// backwards in the script.
void Recorder::WaitUntil(long atMs) {
  if (atMs > lastMs_) Line("wait " + std::to_string(atMs - lastMs_));
  lastMs_ = std::max(lastMs_, atMs);
}

void Recorder::Record(const Event& event, long atMs) {
  if (!file_ || event.kind == EventKind::Capture) return;
  WaitUntil(atMs);
  // Written before the event, since a locks line acts on what follows it. Both recorder and reader
  // start with no locks set, so the first line appears only once a lock is on.
  if ((event.kbstat & KbLocks) != locks_) {
    locks_ = event.kbstat & KbLocks;
    Line("locks " + LockWords(locks_));
  }
  const bool placed = event.kind == EventKind::ButtonDown || event.kind == EventKind::ButtonUp ||
                     event.kind == EventKind::Wheel;
  // A script's press, release or wheel carries no position, so a move is written first when the
  // pointer is elsewhere than the last one recorded. Starting from -1, -1, a first press at 0, 0
  // gets its move.
  if (event.kind == EventKind::Motion || (placed && (event.x != x_ || event.y != y_))) {
    x_ = event.x;
    y_ = event.y;
    Line("move " + std::to_string(x_) + " " + std::to_string(y_));
  }
  const int modifiers = event.kbstat & KbModifiers;
  switch (event.kind) {
    case EventKind::ButtonDown: Line("press " + ModifierPrefix(modifiers) + ButtonWord(event.button)); break;
    case EventKind::ButtonUp: Line("release " + ModifierPrefix(modifiers) + ButtonWord(event.button)); break;
    case EventKind::Wheel: Line("wheel " + std::to_string(event.steps)); break;
    case EventKind::Key: Line("key " + KeyWord(event.key, modifiers)); break;
    case EventKind::Quit: Line("quit"); break;
    // An event without a command of its own may still have written a wait; the reader adds it to
    // the next one, so the timing holds.
    default: break;
  }
}

void Recorder::Mark(long atMs) {
  if (!file_) return;
  WaitUntil(atMs);
  // The number is raised before use, so the first mark is 1. The stem has no directory, so the
  // name is relative wherever the recording lies.
  Line("capture " + captureStem_ + "-" + std::to_string(++captures_) + ".png");
}

}  // namespace platform::screen
