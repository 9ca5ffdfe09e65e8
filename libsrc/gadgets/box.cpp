// Choice gadgets: TGroupBox (the group's value, its data and its engraved
// frame), TItemBox (caption, keys, drawing), TCheckBox and TRadioBox.
#include "gadgets/box.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "common/error.h"
#include "drawings/drawings.h"
#include "graphics/colors.h"
#include "graphics/fontsys.h"
#include "graphics/mapping.h"
#include "mecanism/disk.h"

short REGTGROUPBOX = 0;
const char* IDENTTGROUPBOX = "TGroupBox";
short REGTITEMBOX = 0;
const char* IDENTTITEMBOX = "TItemBox";
short REGTCHECKBOX = 0;
const char* IDENTTCHECKBOX = "TCheckBox";
short REGTRADIOBOX = 0;
const char* IDENTTRADIOBOX = "TRadioBox";

namespace {

// The marker square of an item box, and where its caption starts.
constexpr int MarkerSize = 16;
constexpr int CaptionX = 20;
// Where a box's check mark or dot sits in its marker.
constexpr int MarkInset = 3;
// Where a group box's title starts.
constexpr int TitleX = 10;

// title with one space on each side, from SafeMAlloc; null for a null title.
char* PaddedTitle(const char* title) {
  if (!title) return nullptr;
  const size_t size = strlen(title) + 3;
  char* text = static_cast<char*>(SafeMAlloc(size));
  if (text) snprintf(text, size, " %s ", title);
  return text;
}

}  // namespace

// ---- TGroupBox -----------------------------------------------------------------

TGroupBox::TGroupBox() { Init(nullptr); }

TGroupBox::TGroupBox(int x, int y, int width, int height, const char* title)
    : TZone(x, y, width, height) {
  Init(title);
}

TGroupBox::TGroupBox(const TRect& where, const char* title) : TZone(where) { Init(title); }

TGroupBox::~TGroupBox() {
  if (Destroyed == FALSE) Done();
}

void TGroupBox::Init(const char* title) {
  Register = REGTGROUPBOX;
  Ident = IDENTTGROUPBOX;
  SetOptions(OfSelectable | OfTakesKeys);
  Value = 0;
  Text = PaddedTitle(title);
}

void TGroupBox::Done() {
  SafeFree(Text);
  TAtom::Done();
}

TAtom* TGroupBox::Duplicate() { return new TGroupBox(); }

void TGroupBox::Write(TDisk* disk) {
  TZone::Write(disk);
  WriteString(disk, Text);
}

void TGroupBox::Read(TDisk* disk) {
  TZone::Read(disk);
  ReadOwnedString(disk, &Text);
}

// Value follows the sons' data, so that sons holding data of their own are
// never overwritten by it.
void TGroupBox::SetData(void* data) {
  TObject::SetData(data);
  memcpy(&Value, static_cast<char*>(data) + TObject::DataSize(), sizeof Value);
  Invalidate();
}

void TGroupBox::GetData(void* data) {
  TObject::GetData(data);
  memcpy(static_cast<char*>(data) + TObject::DataSize(), &Value, sizeof Value);
}

int TGroupBox::DataSize() { return TObject::DataSize() + static_cast<int>(sizeof Value); }

// An engraved line: dark, with a light line below and to the right of it.
// The title, drawn on the back colour, cuts the top line.
void TGroupBox::Draw(TRect&) {
  if (Where.Empty()) return;
  const int w = Where.L();
  const int h = Where.H();
  SetSysColor(GetColor(1));
  LineX(0, 6, w - 1);
  LineY(0, 7, h - 1);
  LineX(2, h - 2, w - 2);
  LineY(w - 2, 8, h - 3);
  SetSysColor(GetColor(3));
  LineX(1, 7, w - 1);
  LineY(1, 8, h - 1);
  LineX(3, h - 1, w - 1);
  LineY(w - 1, 8, h - 2);
  if (!Text || !FontSystem) return;
  SetSysColor(GetColor(0));
  FontSystem->BackColor(NoSysColor[GetColor(2)]);
  PutStr(TitleX, 0, Text, FontSystem);
  FontSystem->BackColor(GrNOCOLOR);
}

// ---- TItemBox ------------------------------------------------------------------

TItemBox::TItemBox() { Init(nullptr); }

TItemBox::TItemBox(int x, int y, int width, int options, const char* text)
    : TButton(x, y, width, ItemBoxHeight, 0, 0, options) {
  Init(text);
}

TItemBox::TItemBox(const TRect& where, int options, const char* text)
    : TButton(where._P1._X, where._P1._Y, where.L(), ItemBoxHeight, 0, 0, options) {
  Init(text);
}

TItemBox::~TItemBox() {
  if (Destroyed == FALSE) Done();
}

// The caption is cut before its hot key is looked for: a cut '&' gives none.
void TItemBox::Init(const char* text) {
  Register = REGTITEMBOX;
  Ident = IDENTTITEMBOX;
  Text = SafeStrDup(text);
  if (!Text) return;
  if (FontSystem) FontSystem->TruncSysStr(Where.L() - CaptionX, text, Text);
  if (const int hotKey = HotKeyOf(Text)) ScanCode = hotKey;
}

void TItemBox::Done() {
  SafeFree(Text);
  TButton::Done();
}

TAtom* TItemBox::Duplicate() { return new TItemBox(); }

void TItemBox::Write(TDisk* disk) {
  TButton::Write(disk);
  WriteString(disk, Text);
}

void TItemBox::Read(TDisk* disk) {
  TButton::Read(disk);
  ReadOwnedString(disk, &Text);
}

// Tab is left to the group box, which moves on among its brothers. A space
// that no selected button took activates the box that receives it, unless it
// is disabled: then the space stops there and nothing happens.
int TItemBox::KeyDown(int key) {
  if (key == KbTab || key == KbShiftTab) return FALSE;
  if (TButton::KeyDown(key)) return TRUE;
  switch (key) {
    case KbSpace:
      if (!GetStatus(SfDisabled)) KeyboardAction();
      return TRUE;
    case KbUp:
      SelectPrevious();
      return TRUE;
    case KbDown:
      SelectNext();
      return TRUE;
    default:
      return FALSE;
  }
}

// The marker is drawn on the zone narrowed to its first MarkerSize pixels.
void TItemBox::Draw(TRect&) {
  SetSysColor(GetColor(2));
  Bar(0, 0, Where.L() - 1, Where.H() - 1);
  const int right = Where._P2._X;
  Where._P2._X = Where._P1._X + MarkerSize - 1;
  const int offset = DrawFrame();
  Where._P2._X = right;
  SetSysColor(GetColor(GetStatus(SfDisabled) ? 1 : 0));
  if (Text) PutSysStr(CaptionX, 1, Text, FontSystem);
  DrawInside(offset);
  if (Focus()) DrawSelect(offset);
}

void TItemBox::DrawSelect(int) {
  SetSysColor(GetColor(1));
  Rectangle(CaptionX - 2, 0, Where.L() - 1, Where.H() - 1);
}

TGroupBox* TItemBox::Group() { return AtomCast<TGroupBox>(TAtom::Father()); }

// ---- TCheckBox -----------------------------------------------------------------

TCheckBox::TCheckBox() { Init(0); }

TCheckBox::TCheckBox(int x, int y, int width, int options, int mask, const char* text)
    : TItemBox(x, y, width, options, text) {
  Init(mask);
}

TCheckBox::~TCheckBox() {
  if (Destroyed == FALSE) Done();
}

void TCheckBox::Init(int mask) {
  Register = REGTCHECKBOX;
  Ident = IDENTTCHECKBOX;
  Mask = mask;
  Check = new TSysIcone(9, 10, ICO_CHECK);
}

void TCheckBox::Done() {
  delete Check;
  Check = nullptr;
  TItemBox::Done();
}

TAtom* TCheckBox::Duplicate() { return new TCheckBox(); }

void TCheckBox::Write(TDisk* disk) {
  TItemBox::Write(disk);
  WriteInt(disk, Mask);
}

void TCheckBox::Read(TDisk* disk) {
  TItemBox::Read(disk);
  ReadInt(disk, &Mask);
}

void TCheckBox::SetColorGroup(char group) {
  if (Check) Check->SetColorGroup(group);
  TZone::SetColorGroup(group);
}

void TCheckBox::DrawInside(int offset) {
  TGroupBox* group = Group();
  if (group && (group->Value & Mask) && Check)
    Check->Draw(Corner._X + offset + MarkInset, Corner._Y + offset + MarkInset);
}

void TCheckBox::Action() {
  TGroupBox* group = Group();
  if (!group) return;
  group->Value ^= Mask;
  Invalidate();
}

// ---- TRadioBox -----------------------------------------------------------------

TRadioBox::TRadioBox() { Init(0); }

TRadioBox::TRadioBox(int x, int y, int width, int options, int value, const char* text)
    : TItemBox(x, y, width, options, text) {
  Init(value);
}

TRadioBox::~TRadioBox() {
  if (Destroyed == FALSE) Done();
}

void TRadioBox::Init(int value) {
  Register = REGTRADIOBOX;
  Ident = IDENTTRADIOBOX;
  I1 = new TSysIcone(MarkerSize, MarkerSize, ICO_RADIO1);
  I2 = new TSysIcone(MarkerSize, MarkerSize, ICO_RADIO2);
  I3 = new TSysIcone(9, 9, ICO_RADIO3);
  Value = value;
}

void TRadioBox::Done() {
  delete I1;
  delete I2;
  delete I3;
  I1 = I2 = I3 = nullptr;
  TItemBox::Done();
}

TAtom* TRadioBox::Duplicate() { return new TRadioBox(); }

void TRadioBox::Write(TDisk* disk) {
  TItemBox::Write(disk);
  WriteInt(disk, Value);
}

void TRadioBox::Read(TDisk* disk) {
  TItemBox::Read(disk);
  ReadInt(disk, &Value);
}

void TRadioBox::SetColorGroup(char group) {
  for (TMapping* marker : {I1, I2, I3})
    if (marker) marker->SetColorGroup(group);
  TZone::SetColorGroup(group);
}

int TRadioBox::DrawFrame() {
  const bool pressed = GetStatus(SfPressed);
  if (TMapping* marker = pressed ? I1 : I2) marker->Draw(Corner._X, Corner._Y);
  return pressed ? 1 : 0;
}

void TRadioBox::DrawInside(int offset) {
  TGroupBox* group = Group();
  if (group && group->Value == Value && I3)
    I3->Draw(Corner._X + offset + MarkInset, Corner._Y + offset + MarkInset);
}

// Only this box and the one chosen before it are redrawn.
void TRadioBox::Action() {
  TGroupBox* group = Group();
  if (!group || group->Value == Value) return;
  TRadioBox* previous = nullptr;
  for (TAtom* son = group->Son(); son && !previous; son = son->Next()) {
    TRadioBox* box = dynamic_cast<TRadioBox*>(son);
    if (box && box->Value == group->Value) previous = box;
  }
  group->Value = Value;
  Invalidate();
  if (previous) previous->Invalidate();
}
