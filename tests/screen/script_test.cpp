// Screen scripts: what each command gives, how bad lines are reported, and a
// recording read back as the events that were recorded.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/screen/script.h"
#include "scratch.h"

namespace {

using platform::screen::Event;
using platform::screen::EventKind;
using platform::screen::Recorder;
using platform::screen::ScriptReader;
using platform::screen::ScriptStep;

// Reads a text that must be valid. A failure is recorded but does not stop the caller, which then
// gets whatever steps there are. Each call makes its own reader, so locks set by one text cannot
// reach the next.
std::vector<ScriptStep> Read(const std::string& text) {
  ScriptReader reader;
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_TRUE(reader.Read(text, "script", steps, error)) << text << ": " << error;
  return steps;
}

// The fields change meaning with the kind, which keeps the table rows short; a wheel step puts its
// notches in key. Fields left out are expected to be 0.
struct Expected {
  EventKind kind;
  int key = 0;          // Key: the code; buttons: the button; motion: x
  int kbstat = 0;       // motion: y
  // The delay before this event, counted from the step before it and not from the start of the
  // script.
  long waitMs = 0;
};

// Compares just the fields that have a meaning for the kind. Captures, clipboard lines and Quit
// fall into the default case, where key and kbstat must be 0; their name is not compared here, so
// tests that care about it check it themselves.
void ExpectStep(const ScriptStep& step, const Expected& e, const std::string& text) {
  EXPECT_EQ(step.event.kind, e.kind) << text;
  EXPECT_EQ(step.waitMs, e.waitMs) << text;
  switch (e.kind) {
    case EventKind::Motion:
      EXPECT_EQ(step.event.x, e.key) << text;
      EXPECT_EQ(step.event.y, e.kbstat) << text;
      break;
    case EventKind::ButtonDown:
    case EventKind::ButtonUp:
      EXPECT_EQ(step.event.button, e.key) << text;
      EXPECT_EQ(step.event.kbstat, e.kbstat) << text;
      break;
    case EventKind::Wheel: EXPECT_EQ(step.event.steps, e.key) << text; break;
    default:
      EXPECT_EQ(step.event.key, e.key) << text;
      EXPECT_EQ(step.event.kbstat, e.kbstat) << text;
      break;
  }
}

// A line may give several events or none: click gives a press and a release, while wait and locks
// only change the events after them. Two waits add up, 250 + 50 = 300, and the locks NumLock and
// Insert give 0x20 + 0x80 = 0xA0 until "locks none". A number after key is taken as the code
// itself, so Ctrl+0x41 stays 0x41 where Ctrl+c becomes 0x03.
TEST(Script, CommandsGiveTheirEvents) {
  const struct {
    const char* text;
    std::vector<Expected> steps;
  } cases[] = {
      {"move 10 20", {{EventKind::Motion, 10, 20}}},
      {"press left", {{EventKind::ButtonDown, 1}}},
      {"release right", {{EventKind::ButtonUp, 2}}},
      {"click middle", {{EventKind::ButtonDown, 4}, {EventKind::ButtonUp, 4}}},
      {"press Shift+left", {{EventKind::ButtonDown, 1, 0x02}}},
      {"key F1", {{EventKind::Key, 0x13B}}},
      {"key pgdn", {{EventKind::Key, 0x151}}},
      {"key Shift+F1", {{EventKind::Key, 0x154, 0x02}}},
      {"key RShift+Tab", {{EventKind::Key, 0x10F, 0x01}}},
      {"key Alt+x", {{EventKind::Key, 0x12D, 0x08}}},
      {"key Alt+y\nkey Alt+z", {{EventKind::Key, 0x12C, 0x08}, {EventKind::Key, 0x115, 0x08}}},
      {"key Ctrl+c", {{EventKind::Key, 0x03, 0x04}}},
      {"key Ctrl+Alt+Del", {{EventKind::Key, 0x1C3, 0x0C}}},
      {"key a", {{EventKind::Key, 'a'}}},
      {"key A", {{EventKind::Key, 'A'}}},
      {"key +", {{EventKind::Key, '+'}}},
      {"key Shift++", {{EventKind::Key, '+', 0x02}}},
      {"key \xC3\xA9", {{EventKind::Key, 0x82}}},
      {"key Space", {{EventKind::Key, ' '}}},
      {"key 0x148", {{EventKind::Key, 0x148}}},
      {"key 27", {{EventKind::Key, 27}}},
      {"key Ctrl+0x41", {{EventKind::Key, 0x41, 0x04}}},
      {"type Hi \xC3\xA9", {{EventKind::Key, 'H'}, {EventKind::Key, 'i'}, {EventKind::Key, ' '}, {EventKind::Key, 0x82}}},
      {"wait 250\nwait 50\nkey b", {{EventKind::Key, 'b', 0, 300}}},
      {"locks NumLock Insert\nkey b\nlocks none\nkey c", {{EventKind::Key, 'b', 0xA0}, {EventKind::Key, 'c'}}},
      {"capture shot.png", {{EventKind::Capture}}},
      {"wheel 3\nwait 20\nwheel -100", {{EventKind::Wheel, 3}, {EventKind::Wheel, -100, 0, 20}}},
      {"clipboard  two  words ", {{EventKind::Clipboard}}},
      {"quit", {{EventKind::Quit}}},
      {"# a comment\n\n   key b  \r\n", {{EventKind::Key, 'b'}}},
  };
  for (const auto& c : cases) {
    const std::vector<ScriptStep> steps = Read(c.text);
    // Fatal, since the loop below indexes both lists with the same i.
    ASSERT_EQ(steps.size(), c.steps.size()) << c.text;
    for (size_t i = 0; i < steps.size(); ++i) ExpectStep(steps[i], c.steps[i], c.text);
  }
  // The name runs to the end of the line, so a space inside it is kept.
  EXPECT_EQ(Read("capture out/shot 1.png")[0].event.name, "out/shot 1.png");
  // Blanks around the text go, those inside stay, and the text remains UTF-8, unlike typed keys,
  // which become code page 437. The literal is split before the "e" because C++ would otherwise
  // read it as another digit of \x9F.
  EXPECT_EQ(Read("clipboard  Gr\xC3\xBC\xC3\x9F" "e  to you ")[0].event.name, "Gr\xC3\xBC\xC3\x9F" "e  to you");
  // A bare clipboard line is valid and gives an empty text, whereas a bare capture is an error.
  EXPECT_EQ(Read("clipboard")[0].event.name, "");
}

// The messages are compared whole, so changing their wording means changing this table.
TEST(Script, BadLinesAreReportedWithTheirLineAndAddNothing) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"jump 1", "script:1: unknown command \"jump\""},
      {"key a\nmove 1", "script:2: move needs two coordinates"},
      {"move 1 2 3", "script:1: move needs two coordinates"},
      {"move 1 99999999", "script:1: move needs two coordinates"},
      {"press nose", "script:1: unknown button \"nose\""},
      {"key NoSuchKey", "script:1: unknown key \"NoSuchKey\""},
      {"key", "script:1: unknown key \"\""},
      {"key Ctrl+;", "script:1: \"Ctrl+;\" gives no key code"},
      {"key \xE2\x98\x83", "script:1: \"\xE2\x98\x83\" is not in code page 437"},
      {"key 0x10000", "script:1: bad key code \"0x10000\""},
      {"type a\xFF", "script:1: type: a character is not in code page 437"},
      {"wait -5", "script:1: wait needs milliseconds (0 to 86400000)"},
      {"wait soon", "script:1: wait needs milliseconds (0 to 86400000)"},
      {"locks Shift", "script:1: unknown lock \"Shift\""},
      {"capture", "script:1: capture needs a file name"},
      {"wheel 0", "script:1: wheel needs notches (1 to 100 away from the user, -1 to -100 towards)"},
      {"wheel 101", "script:1: wheel needs notches (1 to 100 away from the user, -1 to -100 towards)"},
      {"wheel up", "script:1: wheel needs notches (1 to 100 away from the user, -1 to -100 towards)"},
  };
  for (const auto& c : cases) {
    ScriptReader reader;
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(reader.Read(c.text, "script", steps, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    // Reading is all or nothing: in "key a\nmove 1" the first line is good, but its key must not
    // be left in steps.
    EXPECT_TRUE(steps.empty()) << c.text;
  }
}

// When the file cannot be opened there is no line to blame, so the message has the path and the
// system's reason without a line number.
TEST(Script, MissingFileIsReported) {
  ScriptReader reader;
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_FALSE(reader.ReadFile("/nonexistent/session.txt", steps, error));
  EXPECT_EQ(error, "/nonexistent/session.txt: No such file or directory");
}

// Leaves steps and name at their defaults; wheel and capture events get them set afterwards.
Event MakeEvent(EventKind kind, int key = 0, int kbstat = 0, int x = 0, int y = 0, int button = 0) {
  Event e;
  e.kind = kind;
  e.key = key;
  e.kbstat = kbstat;
  e.x = x;
  e.y = y;
  e.button = button;
  return e;
}

TEST(Recorder, RecordingReadsBackAsTheRecordedEvents) {
  testing_support::ScratchDirectory dir;
  const std::string path = dir.File("session.txt");
  // Times are absolute milliseconds here, while a script holds only the waits between events.
  std::vector<std::pair<long, Event>> session = {
      {1100, MakeEvent(EventKind::Motion, 0, 0x20, 30, 40)},
      {1100, MakeEvent(EventKind::ButtonDown, 0, 0x22, 30, 40, 1)},
      {1180, MakeEvent(EventKind::ButtonUp, 0, 0x20, 31, 40, 1)},
      {1500, MakeEvent(EventKind::Key, 'A', 0x22)},
      {1520, MakeEvent(EventKind::Key, 0x12D, 0x28)},
      {1530, MakeEvent(EventKind::Key, 0x12C, 0x08)},
      {1600, MakeEvent(EventKind::Key, 0x13B, 0x00)},
      {1601, MakeEvent(EventKind::Key, 0x82, 0x00)},
      {1602, MakeEvent(EventKind::Key, ' ', 0x08)},
      {1603, MakeEvent(EventKind::Key, 0x41, 0x04)},
      {1604, MakeEvent(EventKind::Key, 0x1C8, 0x01)},
      {1605, MakeEvent(EventKind::Key, '+', 0x00)},
      {1700, MakeEvent(EventKind::Wheel, 0, 0x20, 50, 60)},
      {1750, MakeEvent(EventKind::Wheel, 0, 0x20, 50, 60)},
      {1900, MakeEvent(EventKind::Quit)},
  };
  // Entries 12 and 13 are the two wheel events, one in each direction. Inserting a session entry
  // before them shifts these indices and the ones used below.
  session[12].second.steps = 2;
  session[13].second.steps = -1;
  {
    // The scope ends the recorder before its file is read back.
    Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, 1000, error)) << error;
    for (size_t i = 0; i < session.size(); ++i) {
      recorder.Record(session[i].second, session[i].first);
      // Entry 6 is F1. The mark has the same time, so its capture must come back with a wait of 0.
      if (i == 6) recorder.Mark(1600);
    }
  }
  ScriptReader reader;
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(reader.ReadFile(path, steps, error)) << error;

  // The release and the first wheel moved the pointer: each comes with a
  // move of its own; the mark after F1 is a capture named after the
  // recording.
  std::vector<std::pair<long, Event>> expected = session;
  // The three insertions go from front to back, and each index counts those already made: the
  // first wheel, entry 12 of the session, stands at 14 by now. The second wheel turns at the same
  // place and gets no move.
  expected.insert(expected.begin() + 2, {1180, MakeEvent(EventKind::Motion, 0, 0x20, 31, 40)});
  Event mark = MakeEvent(EventKind::Capture);
  mark.name = "session-1.png";
  expected.insert(expected.begin() + 8, {1600, mark});
  expected.insert(expected.begin() + 14, {1700, MakeEvent(EventKind::Motion, 0, 0x20, 50, 60)});

  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  ASSERT_EQ(steps.size(), expected.size()) << text.str();
  // Must equal the start time given to Open: the first event at 1100 then has a wait of 100.
  long previousMs = 1000;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Event& want = expected[i].second;
    const Event& got = steps[i].event;
    SCOPED_TRACE("step " + std::to_string(i) + " of\n" + text.str());
    EXPECT_EQ(steps[i].waitMs, expected[i].first - previousMs);
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.key, want.key);
    EXPECT_EQ(got.kbstat, want.kbstat);
    EXPECT_EQ(got.button, want.button);
    EXPECT_EQ(got.steps, want.steps);
    EXPECT_EQ(got.name, want.name);
    // Only move lines carry coordinates in a script, so the positions of buttons and wheels are
    // checked through the moves before them.
    if (got.kind == EventKind::Motion) {
      EXPECT_EQ(got.x, want.x);
      EXPECT_EQ(got.y, want.y);
    }
    // Taken from the expected times and not from the waits read, so one wrong wait does not make
    // the later steps fail too.
    previousMs = expected[i].first;
  }
}

}  // namespace
