// TStaticText: the label.
#include "gadgets/stattext.h"

#include <cstring>

#include "common/error.h"
#include "gadgets/button.h"
#include "graphics/fontsys.h"
#include "mecanism/atom.h"
#include "mecanism/mecanism.h"

short REGTSTATICTEXT = 0;
const char* IDENTTSTATICTEXT = "TStaticText";

namespace {
constexpr int TextMargin = 4;  // left and top offset of the text; also kept free on the right
constexpr int LabelColor = 0;  // a system colour, not a colour-group entry

// Alt with an upper-case letter: its scan code (PC keyboard rows) times 256;
// 0 for any other character.
int AltKeyOf(int letter) {
  static const char* const Rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const int RowScanCodes[] = {0x10, 0x1E, 0x2C};
  for (int row = 0; row < 3; row++)
    if (const char* at = std::strchr(Rows[row], letter); at && letter != 0)
      return (RowScanCodes[row] + int(at - Rows[row])) * 256;
  return 0;
}
}  // namespace

TStaticText::TStaticText() { Init(nullptr); }

TStaticText::TStaticText(int x, int y, int width, int height, const char* text, BOOLEAN label)
    : TZone(x, y, width, height) {
  Init(text, label);
}

TStaticText::TStaticText(const TRect& where, const char* text, BOOLEAN label) : TZone(where) {
  Init(text, label);
}

TStaticText::~TStaticText() {
  if (Destroyed == FALSE) Done();
}

// A label is cut as a caption, so that it never ends in a dangling '&'.
void TStaticText::Init(const char* text, BOOLEAN label) {
  Register = REGTSTATICTEXT;
  Ident = IDENTTSTATICTEXT;
  if (label) SetOptions(OfLabel | OfTakesKeys);
  Text = nullptr;
  if (!text) return;
  Text = static_cast<char*>(SafeMAlloc(std::strlen(text) + 1));
  if (!Text) return;
  if (label)
    FontSystem->TruncSysStr(Where.L() - TextMargin, text, Text);
  else
    FontSystem->TruncStr(Where.L() - TextMargin, text, Text);
}

void TStaticText::Done() {
  SafeFree(Text);
  TAtom::Done();
}

TAtom* TStaticText::Duplicate() { return new TStaticText(); }

void TStaticText::Write(TDisk* disk) {
  TZone::Write(disk);
  WriteString(disk, Text);
}

void TStaticText::Read(TDisk* disk) {
  TZone::Read(disk);
  SafeFree(Text);
  ReadString(disk, &Text);
}

void TStaticText::Draw(TRect&) {
  SetSysColor(LabelColor);
  if (!Text) return;
  if (GetOptions(OfLabel))
    PutSysStr(TextMargin, TextMargin, Text, FontSystem);
  else
    PutStr(TextMargin, TextMargin, Text, FontSystem);
}

int TStaticText::HotKey() { return GetOptions(OfLabel) ? HotKeyOf(Text) : 0; }

int TStaticText::KeyDown(int key) {
  int hotKey = HotKey();
  if (hotKey == 0) return FALSE;
  int typed = key;
  ScanCodeUpr(typed);
  ScanCodeUpr(hotKey);
  if (typed != hotKey && key != AltKeyOf(hotKey)) return FALSE;
  for (TObject* next = Next(); next; next = next->Next())
    if (next->GetOptions(OfSelectable) && !next->GetStatus(SfDisabled)) {
      next->Select();
      return TRUE;
    }
  return FALSE;
}
