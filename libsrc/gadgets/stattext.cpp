// TStaticText: the label.
#include "gadgets/stattext.h"

#include <cstring>

#include "common/error.h"
#include "graphics/fontsys.h"
#include "mecanism/atom.h"

short REGTSTATICTEXT = 0;
const char* IDENTTSTATICTEXT = "TStaticText";

namespace {
constexpr int TextMargin = 4;  // left and top offset of the text; also kept free on the right
constexpr int LabelColor = 0;  // a system colour, not a colour-group entry
}  // namespace

TStaticText::TStaticText() { Init(nullptr); }

TStaticText::TStaticText(int x, int y, int width, int height, const char* text)
    : TZone(x, y, width, height) {
  Init(text);
}

TStaticText::TStaticText(const TRect& where, const char* text) : TZone(where) { Init(text); }

TStaticText::~TStaticText() {
  if (Destroyed == FALSE) Done();
}

void TStaticText::Init(const char* text) {
  Register = REGTSTATICTEXT;
  Ident = IDENTTSTATICTEXT;
  Text = nullptr;
  if (!text) return;
  Text = static_cast<char*>(SafeMAlloc(std::strlen(text) + 1));
  if (Text) FontSystem->TruncStr(Where.L() - TextMargin, text, Text);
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
  if (Text) PutStr(TextMargin, TextMargin, Text, FontSystem);
}
