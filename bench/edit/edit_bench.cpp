// A key typed into an input line to the frame that shows it, in the bare
// application on the headless screen at 1024x768 in 256 colours: the key
// delivered through the tree to the focused line, the desktop painting, the
// frame shown. Reference: the same line given another text of the same
// length, repainted and shown without a key,
// the least any change of it costs (goal <= 1.5: editing, scrolling and the
// caret add little to the repaint). Second figure: a key at the start of a
// line holding 30 000 characters against the same key in a line of 100 that
// fills the field as well (both given to the line itself): an input line
// costs what it shows, not its length (goal <= 1.2). Prints one row per figure (see
// bench/redraw/measure.h).
#include <string>

#include "bench/redraw/demo_scene.h"
#include "bench/redraw/measure.h"
#include "gadgets/dialog.h"
#include "gadgets/inputline.h"
#include "graphics/desktop.h"
#include "platform/gr/gr.h"

namespace {

const bench::ScreenMode Mode{1024, 768, 256};
constexpr int LongText = 30000;

// A dialog at (x, y) holding one input line with text, the caret at its start.
TInputLine* BuildLine(bench::RunningApp& running, int x, int y, const std::string& text) {
  TDialog* dialog = new TDialog(x, y, 460, 120, "Edit");
  TInputLine* line = new TInputLine(20, 50, 420, LongText + 10);
  line->SetText(text.c_str());
  line->Select(0, 0);
  dialog->Insert(line);
  Desktop->Insert(dialog);
  running.Idle();
  return line;
}

TEvent Key(int code) {
  TEvent e;
  e.What = EvKeyDown;
  e.ScanCode = code;
  return e;
}

void Show(bench::RunningApp& running) {
  running.Idle();
  MouseWaitEvent(0);  // the frame shown
}

// A character typed, then taken back with Backspace, one per call, so that
// the text stays the same.
auto Typing(bench::RunningApp& running, TInputLine* line, bool throughTree) {
  return [&running, line, throughTree, typed = false]() mutable {
    TEvent e = Key(typed ? KbBackspace : 'x');
    typed = !typed;
    if (throughTree)
      running.Deliver(e);
    else
      line->HandleEvent(&e);
    Show(running);
  };
}

void Report(const std::string& figure, const bench::Pair& pair, const std::string& reference,
            double goal) {
  char goalText[16];
  std::snprintf(goalText, sizeof goalText, "<= %.1f", goal);
  bench::Row(figure, bench::Duration(pair.subject),
             reference + ": " + bench::Duration(pair.reference), pair.Ratio(), goalText,
             bench::Met(pair.Ratio() <= goal));
}

}  // namespace

int main() {
  bench::RunningApp running(Mode, bench::Program::BareApplication);
  std::string longText;
  while (int(longText.size()) < LongText) longText += "lorem ipsum ";
  longText.resize(LongText);
  TInputLine* longLine = BuildLine(running, 520, 100, longText);
  TInputLine* fullLine = BuildLine(running, 520, 300, longText.substr(0, 100));
  TInputLine* shortLine = BuildLine(running, 20, 100, "Some text.");  // in front, focused

  // The reference changes the text too: a repaint of the same pixels shows
  // no frame at all.
  const bench::Pair key = bench::Compare(Typing(running, shortLine, true), [&, other = false]() mutable {
    shortLine->SetText(other ? "Some text." : "Some texts");
    shortLine->Select(0, 0);
    other = !other;
    Show(running);
  });
  Report("key typed into an input line to its frame shown", key, "the line repainted", 1.5);

  const bench::Pair length =
      bench::Compare(Typing(running, longLine, false), Typing(running, fullLine, false));
  Report("key typed at the start of a 30 000-character line", length, "100 characters", 1.2);
  return 0;
}
