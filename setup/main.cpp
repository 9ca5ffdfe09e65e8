// Sections: the start-to-save sequence; the frame and the introduction; the
// questions; the closing message; keys, the answer field and the cursor.
#include "setup/main.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/basic.h"
#include "common/debug.h"
#include "common/error.h"
#include "mecanism/setup.h"
#include "platform/console/console.h"

namespace con = platform::console;

char Rep = 0;
int BeepCount = 0;

namespace {

constexpr uint8_t WorkAttribute = 27;
constexpr uint8_t AnswerAttribute = 59;

constexpr int NoticeColumn = 50;
constexpr int BannerColumn = 26;
constexpr int BannerWidth = 29;
constexpr int WorkTop = 8;
constexpr int WorkBottom = 23;

constexpr char DoubleRule = '\xCD';
constexpr char Rule = '\xC4';

constexpr const char* Choice = "Your choice : ";
constexpr long RefusedKeyPause = 25;   // hundredths a refused answer stays in view

// Writes text at (column, row) of the output window.
void WriteAt(int column, int row, const char* text) {
  con::GotoXY(column, row);
  con::Write(text);
}

void WriteRepeated(char ch, int count) { con::Write(std::string(count, ch).c_str()); }

void WriteBanner() {
  const std::string rule(BannerWidth, DoubleRule);
  const char* const lines[] = {
      rule.c_str(),
      "O \xF9 R \xF9 V \xF9 E \xF9 X",
      "Object-oriented Retro Visual",
      "Environment, eXtensible",
      rule.c_str(),
  };
  int row = 1;
  for (const char* line : lines) {
    const std::string text(line);
    // Integer division puts an odd spare blank on the right: the 28-character line gets (29 - 28)
    // / 2 = 0 blanks before it and one after, the 23-character one three on each side.
    const int left = (BannerWidth - static_cast<int>(text.size())) / 2;
    std::string centred = std::string(left, ' ') + text;
    centred.resize(BannerWidth, ' ');
    WriteAt(BannerColumn, row++, centred.c_str());
  }
}

// The work area's colours, the window cleared: where every screen starts.
void OpenWorkArea() {
  // Set before the clear, which fills the window with the current attribute. AskDigit leaves
  // NormalAttribute behind, so each screen has to set this colour again.
  con::SetTextAttribute(WorkAttribute);
  con::ClearScreen();
}

// The layout shared by the resolution and colour questions: the actual
// setting, the prompt, Abort, the three choices and the answer field.
char AskOneOfThree(const char* actual, const char* prompt, const char* const choices[3]) {
  OpenWorkArea();
  WriteAt(2, 2, actual);
  WriteAt(2, 3, prompt);
  WriteAt(5, 5, "0. Abort   ");
  for (int i = 0; i < 3; ++i) WriteAt(5, 7 + i, choices[i]);
  // Written last, because AskDigit takes the cursor position as its answer field. The prompt is 14
  // characters long, so from column 5 the field falls at column 19.
  WriteAt(5, 11, Choice);
  return AskDigit(3);
}

// One whole key: an extended key's scan code is taken with its 0, so that it
// cannot pass for a second key (Alt+B's scan code, 0x30, reads as the digit 0).
int GetKeyStroke() {
  const int key = GetChar();
  if (key == 0) GetChar();
  return key;
}

void Echo(int key) {
  const char text[2] = {static_cast<char>(key), '\0'};
  con::Write(text);
}

}  // namespace

int RunSetup(const char* programPath) {
  InitDebug(1);
  Debug("Initialisation...\n");
  InitError();
  InitBasic(programPath, NoticeColumn);
  InitSetUp();
  Screen();
  Present();
  // Short-circuit evaluation stops at the first abort, so the later questions are not shown.
  // Answers already given stay in SetUp but are not written: 2 and then 0 leaves 800x600 in memory
  // and skips WriteSetUp.
  const bool aborted = AskGraphReso() || AskGraphColors() || Confirme();
  if (!aborted) {
    WriteSetUp();
    // Saying "Termined normally" over a lost save would be a lie.
    if (Error != 0) ErrorViewer();
  }
  // Services are closed in the reverse order of their start, debugging last.
  DoneBasic();
  DoneError();
  DoneDebug();
  return aborted ? 1 : 0;
}

void Screen() {
  con::SetTextAttribute(NormalAttribute);
  con::ClearScreen();
  WriteBanner();
  WriteAt(1, 25, "V2.00\xE1");
  WriteAt(44, 25, "Made with care by the ORVEX team");
  con::SetTextAttribute(WorkAttribute);
  con::GotoXY(1, 24);
  WriteRepeated(Rule, 80);
  con::GotoXY(1, 7);
  // The title row fills the width exactly: 6 rule characters, the 15 of the title and 59 more make
  // 80.
  WriteRepeated(Rule, 6);
  con::Write(" SETUP Program ");
  WriteRepeated(Rule, 59);
  // Comes after the frame is drawn, because from here on positions count from the window's corner
  // and clearing stays inside it. Row 1 is now screen row 8.
  con::SetWindow(1, WorkTop, con::Columns, WorkBottom);
  con::ClearScreen();
}

void Present() {
  OpenWorkArea();
  con::GotoXY(1, 1);
  con::Write("  This program is used in order to setup ORVEX's configuration.\r\n"
             "  You will be able to specify those parameters : \r\n"
             "      \xF9 Screen resolution\r\n"
             "      . Screen colors\r\n"
             "\r\n"
             "\r\n"
             "  Press any key to continue...\r\n");
  // With input already ended this returns at once, and the first question then answers Abort.
  GetKeyStroke();
}

BOOLEAN AskGraphReso() {
  static const char* const choices[3] = {
      "1. 640x480  (with all drivers)",
      "2. 800x600  (with SVGA driver)",
      "3. 1024x768 (with SVGA driver and a big screen (>14'))",
  };
  static constexpr int16_t sizes[3][2] = {{640, 480}, {800, 600}, {1024, 768}};
  char actual[80];
  snprintf(actual, sizeof actual, "The actual graphical resolution is : %dx%d", SetUp.ScreenX,
           SetUp.ScreenY);
  Rep = AskOneOfThree(actual, "Choose the new graphical resolution...", choices);
  if (Rep == 0) return TRUE;
  // Rep is 1 to 3 here, since AskDigit(3) lets nothing higher through and 0 has returned above;
  // answer 2 picks sizes[1], 800x600. The rows must keep the order of choices.
  SetUp.ScreenX = sizes[Rep - 1][0];
  SetUp.ScreenY = sizes[Rep - 1][1];
  return FALSE;
}

BOOLEAN AskGraphColors() {
  static const char* const choices[3] = {
      "1. 16       (with all drivers)",
      "2. 256      (with SVGA driver)",
      "3. 32000    (with SVGA driver)",
  };
  static constexpr int16_t colors[3] = {16, 256, 32000};
  char actual[80];
  snprintf(actual, sizeof actual, "The actual graphical colors is : %d colors", SetUp.ScreenColors);
  Rep = AskOneOfThree(actual, "Choose the new graphical colors...", choices);
  if (Rep == 0) return TRUE;
  SetUp.ScreenColors = colors[Rep - 1];
  return FALSE;
}

BOOLEAN Confirme() {
  OpenWorkArea();
  WriteAt(2, 2, "You choose the following parameters...");
  con::GotoXY(5, 4);
  con::Printf("Graphical resolution       : %dx%d", SetUp.ScreenX, SetUp.ScreenY);
  con::GotoXY(5, 5);
  con::Printf("Graphical colors           : %d", SetUp.ScreenColors);
  WriteAt(2, 6, "Please confirm before saving...");
  WriteAt(5, 8, "0. Abort");
  WriteAt(5, 9, "1. Exit and save new parameters");
  WriteAt(5, 11, Choice);
  Rep = AskDigit(1);
  return Rep == 0 ? TRUE : FALSE;
}

void Quit(int aborted) {
  con::SetTextAttribute(NormalAttribute);
  // The work window would otherwise confine the clear to rows 8 to 23 and leave the frame on
  // screen.
  con::SetWindow(1, 1, con::Columns, con::Rows);
  con::ClearScreen();
  con::StdOut(aborted ? "ORVEX SETUP Program Aborted.\n\n" : "ORVEX SETUP Termined normally.\n\n");
  std::exit(0);
}

int GetChar() { return con::ReadKey(); }

char AskDigit(char Max) {
  // Remembered once, because echoing a key moves the cursor and each retry has to start at the
  // same cell.
  const int column = con::WhereX();
  const int row = con::WhereY();
  con::SetTextAttribute(AnswerAttribute);
  int digit = 0;
  for (;;) {
    WriteAt(column, row, "_");
    con::GotoXY(column, row);
    const int key = GetKeyStroke();
    if (key == InputEnded) {
      // digit may still hold a refused key's value, such as 7 after '7' with Max 3, so Abort is
      // set explicitly.
      digit = 0;
      break;
    }
    Echo(key);
    digit = key - '0';
    // Other keys fall outside the range by subtraction: with Max 3, 'A' gives 65 - 48 = 17, Enter
    // 13 - 48 = -35, and an extended key, returned as 0, gives -48.
    if (digit >= 0 && digit <= Max) break;
    Delay(RefusedKeyPause);
  }
  con::SetTextAttribute(NormalAttribute);
  return static_cast<char>(digit);
}

void SetCursorShape(char Ins) { con::SetCursorShape(Ins ? 6 : 0, 7); }

void beep() { ++BeepCount; }
