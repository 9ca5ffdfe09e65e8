// The gallery's classes: the answer text TAnswerText and the application
// TGalleryApp with its menus and three windows.
//
// Sections: TAnswerText; the windows; the commands.
#include "gallery.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/basic.h"
#include "gadgets/box.h"
#include "gadgets/button.h"
#include "gadgets/gauge.h"
#include "gadgets/inputline.h"
#include "gadgets/listbox.h"
#include "gadgets/menus.h"
#include "gadgets/scrollbar.h"
#include "gadgets/stattext.h"
#include "gadgets/stdwin.h"
#include "graphics/desktop.h"
#include "graphics/fontsys.h"
#include "tools/filedlg.h"
#include "tools/msgbox.h"

namespace {

// The gallery's constructor builds three windows and a menu bar on the desktop, and from then on
// everything runs through command numbers. Menu choices and gadgets carry a command, HandleCommand
// acts on it, and the result goes to gadgets reached through member pointers that the Build
// methods set. The dialogs' menu choices and the third window's buttons carry the same commands,
// so both take the same path. Those pointers must be set before the first command is handled.
constexpr int GaugeStep = 5;
// Limits both the name's input line and the input box; a char buffer for it needs one byte more
// for the terminator.
constexpr int NameLength = 40;

const char* const ColourNames[] = {"Amber",  "Blue",   "Brown",   "Cyan",   "Gold",
                                   "Green",  "Grey",   "Indigo",  "Lime",   "Magenta",
                                   "Maroon", "Navy",   "Olive",   "Orange", "Pink",
                                   "Purple", "Red",    "Silver",  "Teal",   "Violet",
                                   "White",  "Yellow"};

}  // namespace

// ---- TAnswerText -----------------------------------------------------------------

// A line of text that the program changes: the answer of the last dialog, or
// the value of a scroll bar. It paints its letters on whatever lies beneath.
class TAnswerText : public TZone {
 public:
  TAnswerText(int x, int y, int width, const std::string& text)
      : TZone(x, y, width, 20), Text(text) {}

  // Keeps its own copy of the text; without Invalidate the old letters would stay on screen until
  // something else caused a redraw.
  void SetText(const std::string& text) {
    Text = text;
    Invalidate();
  }
  const std::string& GetText() const { return Text; }

  void Draw(TRect&) override {
    // Sized for the whole text and its terminator, for the case where nothing has to be cut.
    std::vector<char> shown(Text.size() + 1);
    // The 8 taken off are a margin of 4 on each side, matching the 4 given to PutStr: a zone 290
    // wide leaves 282 for letters.
    FontSystem->TruncStr(Where.L() - 8, Text.c_str(), shown.data());
    SetSysColor(GetColor(0));
    PutStr(4, 4, shown.data(), FontSystem);
  }

 private:
  std::string Text;
};

// ---- The windows -----------------------------------------------------------------

TGalleryApp::TGalleryApp(const char* programPath) : TApp(programPath) {
  // The base constructor has already inserted a desktop, so the windows can be put on it here.
  BuildButtonsWindow();
  BuildListsWindow();
  BuildDialogsWindow();
  Desktop->Insert(BuildMenus());
}

TMenu* TGalleryApp::BuildMenus() {
  TMenu* dialogs = new TMenu("Dialogs", 0);
  dialogs->Insert(new TMenuChoice("&Message box", 0, CmAskMessage, 0, 0));
  dialogs->Insert(new TMenuChoice("&Input box", 0, CmAskInput, 0, 0));
  dialogs->Insert(new TMenuChoice("&File dialog", 0, CmAskFile, 0, 0));

  TMenu* bar = new TMenu("Gallery", OfMainMenu);
  bar->Insert(new TMenuChoice("&Dialogs", dialogs, 0));
  bar->Insert(new TMenuChoice());
  // The only choice here with a global key: TApp::KeyDown finds it through the main menu's hot
  // keys and posts its command.
  bar->Insert(new TMenuChoice("&Quit", KeyAltX, CmGalleryQuit, 0, 0));
  bar->InitChoices();
  return bar;
}

// Buttons of every kind, a gauge that two repeating buttons move, check and
// radio boxes in their group boxes and a static text.
void TGalleryApp::BuildButtonsWindow() {
  TStdWindow* window = new TStdWindow(5, 110, 310, 265, "Buttons and boxes", FALSE);
  // Command 0 has no case in HandleCommand, so this button is there only to be seen and pressed.
  window->Insert(new TStdButton(15, 32, 70, 0, 0, BoCaseBlind, "&Plain", nullptr));
  window->Insert(new TStdButton(95, 32, 80, 0, 0, BoCreateDisabled, "Disabled", nullptr));
  window->Insert(new TOkButton(185, 32));
  window->Insert(new TCancelButton(15, 62));
  // Acting on press and repeating lets a held button keep sending its command; at 5 a step, the
  // full way from 0 to 100 takes 20 of them.
  const int repeat = BoActOnPress | BoAutoRepeat | BoCaseBlind;
  window->Insert(new TStdButton(105, 62, 70, CmGaugeDown, 0, repeat, "L&ess", nullptr));
  window->Insert(new TStdButton(185, 62, 70, CmGaugeUp, 0, repeat, "&More", nullptr));
  Gauge = new TGauge(15, 94, 280, 20);
  window->Insert(Gauge);

  TGroupBox* checks = new TGroupBox(10, 124, 140, 80, "Check boxes");
  // The check boxes' values are separate bits, so both can be ticked at once: 1 and 2 together
  // make 3.
  checks->Insert(new TCheckBox(10, 22, 120, BoCaseBlind, 1, "&Bold"));
  checks->Insert(new TCheckBox(10, 46, 120, BoCaseBlind, 2, "&Italic"));
  window->Insert(checks);
  TGroupBox* radios = new TGroupBox(160, 124, 140, 100, "Radio boxes");
  radios->Insert(new TRadioBox(10, 22, 120, BoCaseBlind, 1, "&Left"));
  radios->Insert(new TRadioBox(10, 46, 120, BoCaseBlind, 2, "&Centre"));
  radios->Insert(new TRadioBox(10, 70, 120, BoCaseBlind, 4, "&Right"));
  window->Insert(radios);
  window->Insert(new TStaticText(10, 210, 140, 20, "A static text"));
  window->SetColorGroup(0);
  Desktop->Insert(window);
}

// A list box of colours with its own bar, a vertical scroll bar and its
// value, and a horizontal one that sets the gauge.
void TGalleryApp::BuildListsWindow() {
  TStdWindow* window = new TStdWindow(320, 5, 315, 265, "Lists and scroll bars", FALSE);
  window->Insert(new TStaticText(10, 30, 170, 20, "C&olours", TRUE));
  Colours = new TListBox(10, 50, 190, 154, CmColourChosen);
  // The shade is the outer loop, so the whole list of names comes once per shade: 3 times 22 gives
  // 66 items, enough to make the list scroll.
  for (const char* shade : {"Light ", "", "Dark "})
    for (const char* name : ColourNames) Colours->AddItem((std::string(shade) + name).c_str());
  window->Insert(Colours);
  TScrollBar* vertical = new TScrollBar(215, 50, ScrollBarSize, 154, CmVerticalBar);
  vertical->SetRange(0, 100, 10);
  window->Insert(vertical);
  VerticalValue = new TAnswerText(235, 118, 75, "0");
  window->Insert(VerticalValue);
  GaugeBar = new TScrollBar(10, 216, 290, ScrollBarSize, CmGaugeBar);
  // The same 0 to 100 that SetGauge clamps to, so a position of the bar is a gauge value without
  // conversion.
  GaugeBar->SetRange(0, 100, 10);
  window->Insert(GaugeBar);
  window->SetColorGroup(3);
  Desktop->Insert(window);
}

// Two input lines with their labels (the age takes digits only), the buttons
// of the three dialogs, and the answer of the last one.
void TGalleryApp::BuildDialogsWindow() {
  TStdWindow* window = new TStdWindow(320, 275, 315, 200, "Text and dialogs", FALSE);
  window->Insert(new TStaticText(10, 33, 60, 20, "&Name:", TRUE));
  TInputLine* name = new TInputLine(70, 30, 230, NameLength);
  name->SetText(Name.c_str());
  window->Insert(name);
  window->Insert(new TStaticText(10, 63, 60, 20, "&Age:", TRUE));
  // At most three characters, and the validator lets only digits through, so 999 is the highest
  // age.
  TInputLine* age = new TInputLine(70, 60, 60, 3);
  age->SetValidator(new TFilterValidator("0123456789"));
  window->Insert(age);
  window->Insert(new TStdButton(10, 98, 90, CmAskMessage, 0, BoCaseBlind, "&Message...", nullptr));
  window->Insert(new TStdButton(110, 98, 90, CmAskInput, 0, BoCaseBlind, "In&put...", nullptr));
  window->Insert(new TStdButton(210, 98, 90, CmAskFile, 0, BoCaseBlind, "&File...", nullptr));
  AnswerShown = new TAnswerText(10, 135, 290, "No dialog asked yet.");
  window->Insert(AnswerShown);
  window->SetColorGroup(2);
  Desktop->Insert(window);
}

// ---- The commands ----------------------------------------------------------------

void TGalleryApp::SetGauge(int value) {
  // Callers may pass a value outside the range: 98 plus a step of 5 is 103 and becomes 100. Gauge
  // and bar then get the same number, which keeps them in step whichever of them was used.
  value = std::max(0, std::min(100, value));
  Gauge->SetValue(value);
  GaugeBar->SetValue(value);
}

// Also on standard output, one line per answer, for whoever runs the gallery
// from a terminal or a script.
void TGalleryApp::Show(const std::string& answer) {
  AnswerShown->SetText(answer);
  std::printf("%s\n", answer.c_str());
  // Output to a pipe or file is normally buffered in blocks; the flush lets a script read each
  // answer at once.
  std::fflush(stdout);
}

const std::string& TGalleryApp::Answer() const { return AnswerShown->GetText(); }

namespace {

// Any result other than OK, Yes or No counts as Cancel.
const char* AnswerName(int answer) {
  switch (answer) {
    case CmOk: return "OK";
    case CmYes: return "Yes";
    case CmNo: return "No";
    default: return "Cancel";
  }
}

}  // namespace

// Returns 1 for a command handled here and 0 for one left alone.
int TGalleryApp::HandleCommand(int32_t command, char, short, int32_t, void* infoPtr) {
  switch (command) {
    case CmGalleryQuit:
      ExitCode = 1;
      return 1;
    case CmAskMessage: {
      const int answer = MessageBox(
          "Every gadget of the toolkit is in the windows behind this box. Do you want to see "
          "the other dialogs too?",
          "Message box", MbYesNoCancel);
      Show(std::string("Message box: ") + AnswerName(answer));
      return 1;
    }
    case CmAskInput: {
      // The box edits a copy, so Cancel leaves Name as it was; snprintf cuts to 40 characters and
      // always terminates.
      char text[NameLength + 1];
      std::snprintf(text, sizeof text, "%s", Name.c_str());
      const int answer = InputBox("Input box", "Your &name:", text, NameLength);
      if (answer == CmOk) Name = text;
      Show(answer == CmOk ? "Input box: " + Name : std::string("Input box: Cancel"));
      return 1;
    }
    case CmAskFile: {
      char path[PathBufferSize];
      std::snprintf(path, sizeof path, "%s", File.c_str());
      const int answer = FileDialog("Open a file", "*", path, sizeof path);
      // Only an accepted path is kept, and the next file dialog starts from it.
      if (answer == CmOk) File = path;
      Show(answer == CmOk ? "File dialog: " + File : std::string("File dialog: Cancel"));
      return 1;
    }
    case CmGaugeDown:
    case CmGaugeUp:
      SetGauge(Gauge->CurrentValue + (command == CmGaugeUp ? GaugeStep : -GaugeStep));
      return 1;
    case CmGaugeBar:
      SetGauge(GaugeBar->Value);
      return 1;
    case CmVerticalBar:
      // The vertical bar has no member pointer, so it is reached through infoPtr; whatever sends
      // this command must pass a TScrollBar there, as the cast is unchecked.
      VerticalValue->SetText(std::to_string(static_cast<TScrollBar*>(infoPtr)->Value));
      return 1;
    case CmColourChosen:
      // Goes through Show like the dialogs, so the chosen colour also replaces what Answer
      // returns.
      Show(std::string("List box: ") + Colours->Item(Colours->Selected()));
      return 1;
    default:
      return 0;
  }
}
