// Buttons: the caption helpers; TButton (construction and stream form, mouse,
// auto-repeat, keys, drawing); TStdButton (caption and icon layout, stream
// form); the two ready-made standard buttons.
#include "gadgets/button.h"

#include <cstring>

#include "common/basic.h"
#include "common/error.h"
#include "drawings/drawings.h"
#include "graphics/fontsys.h"
#include "graphics/graphics.h"
#include "graphics/mapping.h"
#include "graphics/shell.h"
#include "mecanism/disk.h"
#include "mecanism/mecanism.h"

short REGTBUTTON = 0;
const char* IDENTTBUTTON = "TButton";
short REGTSTDBUTTON = 0;
const char* IDENTTSTDBUTTON = "TStdButton";

namespace {

// A standard button keeps this many pixels free on each side of its caption,
// and this many between its icon and its right edge.
constexpr int CaptionMargin = 4;
constexpr int IconMargin = 4;

}  // namespace

// ---- Caption helpers -----------------------------------------------------------

int HotKeyOf(const char* text) {
  const char* mark = text ? strchr(text, '&') : nullptr;
  return mark ? static_cast<unsigned char>(mark[1]) : 0;
}

void ReadOwnedString(TDisk* disk, char** text) {
  char* read = nullptr;
  ReadString(disk, &read);
  SafeFree(*text);
  *text = read;
}

// ---- TButton -------------------------------------------------------------------

TButton::TButton() { Init(0, 0, 0); }

TButton::TButton(int x, int y, int width, int height, int32_t command, int scanCode, int options)
    : TZone(x, y, width, height) {
  Init(command, scanCode, options);
}

TButton::TButton(const TRect& where, int32_t command, int scanCode, int options) : TZone(where) {
  Init(command, scanCode, options);
}

TButton::~TButton() {
  if (Destroyed == FALSE) Done();
}

void TButton::Init(int32_t command, int scanCode, int options) {
  Register = REGTBUTTON;
  Ident = IDENTTBUTTON;
  Command = command;
  ScanCode = scanCode;
  SetOptions(OfSelectable | OfTakesKeys);
  if (options & BoCreateDisabled) SetStatus(SfDisabled);
  ButtonOptions = options & ~BoCreateDisabled;
  MouseAspect = MouseAspectButton;
}

// The shell's alarm keeps a bare pointer: it must not outlive the button.
void TButton::Done() {
  if (AlarmComm == CmRepeat && AlarmPtr == this) SetAlarm(0, 0, nullptr);
  TAtom::Done();
}

TAtom* TButton::Duplicate() { return new TButton(); }

// WriteInt's four little-endian bytes are exactly the raw form of Command.
void TButton::Write(TDisk* disk) {
  TZone::Write(disk);
  WriteInt(disk, Command);
  WriteInt(disk, ScanCode);
  WriteInt(disk, ButtonOptions);
}

// A button read back is not held down, whatever it was when written.
void TButton::Read(TDisk* disk) {
  TZone::Read(disk);
  int command = Command;
  ReadInt(disk, &command);
  Command = command;
  ReadInt(disk, &ScanCode);
  ReadInt(disk, &ButtonOptions);
  ClearStatus(SfPressed);
}

int TButton::MouseLDown(TPoint&, int) {
  if (GetStatus(SfDisabled) || !GetStatus(SfMouseInside)) return FALSE;
  SetStatus(SfPressed);
  Invalidate();
  if (ButtonOptions & BoActOnPress) Action();
  if (ButtonOptions & BoAutoRepeat) SetAlarm(CmRepeat, RepeatFirstDelay, this);
  return TRUE;
}

int TButton::MouseLUp(TPoint&, int) {
  if (!GetStatus(SfPressed)) return FALSE;
  ClearStatus(SfPressed);
  Invalidate();
  if (GetStatus(SfMouseInside) && !(ButtonOptions & BoActOnPress)) Action();
  return TRUE;
}

// A repeat tick that finds the button released or the pointer outside is not
// renewed: the repeat stops for the rest of that press.
int TButton::HandleCommand(int32_t command, char, short, int32_t, void* infoPtr) {
  if (command == CmRepeat) {
    if (infoPtr == this && GetStatus(SfPressed) && GetStatus(SfMouseInside)) {
      Action();
      SetAlarm(CmRepeat, RepeatNextDelay, this);
    }
  } else if ((command == CmSelected || command == CmUnselected) && Focus()) {
    Invalidate();
  }
  return FALSE;
}

int TButton::KeyDown(int key) {
  if (TObject::KeyDown(key)) return TRUE;
  if (GetStatus(SfDisabled)) return FALSE;
  int k = key;
  if (ButtonOptions & BoCaseBlind) ScanCodeUpr(k);
  if ((GetStatus(SfSelected) && k == KbSpace) || (ScanCode != 0 && k == ScanCode)) {
    KeyboardAction();
    return TRUE;
  }
  return FALSE;
}

// The fill stays inside the zone: the clip box is the window's, not the zone's.
void TButton::Draw(TRect&) {
  SetSysColor(GetColor(2));
  Bar(0, 0, Where.L() - 1, Where.H() - 1);
  const int offset = DrawFrame();
  SetSysColor(GetColor(GetStatus(SfDisabled) ? 1 : 0));
  DrawInside(offset);
  if (Focus()) DrawSelect(offset);
}

int TButton::DrawFrame() { return Frame3D(GetStatus(SfPressed)); }

void TButton::DrawInside(int) {}

void TButton::Action() { SetCommand(Command, static_cast<void*>(this)); }

void TButton::DrawSelect(int offset) {
  SetSysColor(GetColor(1));
  Rectangle(offset + 4, offset + 4, offset + Where.L() - 5, offset + Where.H() - 5);
}

void TButton::KeyboardAction() {
  SetStatus(SfPressed);
  Invalidate();
  ShowDrawingNow();
  Delay(KeyboardPressTime);
  ClearStatus(SfPressed);
  Invalidate();
  ShowDrawingNow();
  Action();
}

// ---- TStdButton ----------------------------------------------------------------

TStdButton::TStdButton() { Init(nullptr, nullptr); }

TStdButton::TStdButton(int x, int y, int width, int32_t command, int scanCode, int options,
                       const char* text, TMapping* mapp)
    : TButton(x, y, width, StdButtonHeight, command, scanCode, options) {
  Init(text, mapp);
}

TStdButton::TStdButton(const TRect& where, int32_t command, int scanCode, int options,
                       const char* text, TMapping* mapp)
    : TButton(where._P1._X, where._P1._Y, where.L(), StdButtonHeight, command, scanCode,
              options) {
  Init(text, mapp);
}

TStdButton::~TStdButton() {
  if (Destroyed == FALSE) Done();
}

void TStdButton::Init(const char* text, TMapping* mapp) {
  Register = REGTSTDBUTTON;
  Ident = IDENTTSTDBUTTON;
  Text = nullptr;
  Mapp = mapp;
  ParamText = SafeStrDup(text);
  dXT = dYT = dXM = dYM = 0;
  Init2();
}

// The icon sits IconMargin from the right edge, centred vertically; the
// caption is cut to the width left and centred in it.
void TStdButton::Init2() {
  const int w = Where.L();
  const int h = Where.H();
  int available = w - 2 * CaptionMargin;
  if (Mapp) {
    dXM = w - Mapp->Width - IconMargin;
    dYM = (h - Mapp->Height) / 2;
    available -= Mapp->Width + IconMargin;
  }
  SafeFree(Text);
  Text = SafeStrDup(ParamText);
  if (!Text) return;
  if (FontSystem) {
    FontSystem->TruncSysStr(available, ParamText, Text);
    dXT = (available - FontSystem->WidthSysStr(Text)) / 2 + CaptionMargin;
    dYT = (h - FontSystem->HeightStr(Text)) / 2;
  }
  if (const int hotKey = HotKeyOf(Text)) ScanCode = hotKey;
}

void TStdButton::Done() {
  SafeFree(Text);
  SafeFree(ParamText);
  if (Mapp && (Mapp->Options & MappingDeletedWithObject)) delete Mapp;
  Mapp = nullptr;
  TButton::Done();
}

TAtom* TStdButton::Duplicate() { return new TStdButton(); }

void TStdButton::Write(TDisk* disk) {
  TButton::Write(disk);
  WriteString(disk, ParamText);
  const char hasIcon = Mapp ? 1 : 0;
  disk->Write(&hasIcon, 1);
  if (Mapp) Mapp->Write(disk);
}

// An icon in the record is read into a placeholder system icon; a mapping the
// button does not own is let go, never deleted.
void TStdButton::Read(TDisk* disk) {
  TButton::Read(disk);
  ReadOwnedString(disk, &ParamText);
  char hasIcon = 0;
  disk->Read(&hasIcon, 1);
  if (hasIcon == 1) {
    if (!Mapp) Mapp = new TSysIcone(7, 7, ICO_OK);
    Mapp->Read(disk);
  } else {
    if (Mapp && (Mapp->Options & MappingDeletedWithObject)) delete Mapp;
    Mapp = nullptr;
  }
  Init2();
}

void TStdButton::SetColorGroup(char group) {
  if (Mapp) Mapp->SetColorGroup(group);
  TZone::SetColorGroup(group);
}

void TStdButton::DrawInside(int offset) {
  if (Text) PutSysStr(offset + dXT, offset + dYT, Text, FontSystem);
  if (Mapp) Mapp->Draw(Corner._X + dXM + offset, Corner._Y + dYM + offset);
}

// ---- Ready-made buttons ----------------------------------------------------------

TOkButton::TOkButton(int x, int y)
    : TStdButton(x, y, 60, CmOk, KbEnter, 0, "OK", new TSysIcone(16, 11, ICO_OK)) {}

TOkButton::~TOkButton() {
  if (Destroyed == FALSE) Done();
}

TCancelButton::TCancelButton(int x, int y)
    : TStdButton(x, y, 80, CmCancel, KbEscape, 0, "Cancel", new TSysIcone(13, 12, ICO_CANCEL)) {}

TCancelButton::~TCancelButton() {
  if (Destroyed == FALSE) Done();
}
