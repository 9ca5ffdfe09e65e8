// Menus. Sections: key names; TMenuChoice (construction, highlighting,
// activation, drawing); TMenu (construction, sizing, keys and mouse,
// closing, walks over the choices).
#include "gadgets/menus.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/error.h"
#include "graphics/desktop.h"
#include "graphics/fontsys.h"

TMenu* MainMenu = nullptr;

short REGTMENUCHOICE = 0;
const char* IDENTTMENUCHOICE = "TMenuChoice";
short REGTMENU = 0;
const char* IDENTTMENU = "TMenu";

const char* QwertyStr1 = "QWERTZUIOP";
const char* QwertyStr2 = "ASDFGHJKL";
const char* QwertyStr3 = "YXCVBNM";

namespace {

constexpr const char* SubMenuMark = ">>";
constexpr char HotKeyMark = '&';
constexpr char MenuColorGroup = 2;

TMenuChoice* AsChoice(TAtom* atom) { return AtomCast<TMenuChoice>(atom); }

// Calls action on every son of menu that is a choice, first to last.
template <class Action>
void ForEachChoice(TAtom* menu, Action action) {
  for (TAtom* son = menu->Son(); son; son = son->Next())
    if (TMenuChoice* choice = AsChoice(son)) action(choice);
}

TMenuChoice* EnabledChoiceFrom(TAtom* atom, TAtom* (TAtom::*step)()) {
  for (; atom; atom = (atom->*step)()) {
    TMenuChoice* choice = AsChoice(atom);
    if (choice && !choice->IsDisabled()) return choice;
  }
  return nullptr;
}

}  // namespace

// ---- Key names ---------------------------------------------------------------

namespace {

// Keys whose name is one format applied to a letter of a keyboard row or to
// a number, both taken from the scan code s = key / 256.
struct THotKeyRule {
  int first, last;  // key range, both ends included
  const char* format;
  const char** row;  // letters indexed by s - first / 256; null: a number
};

const THotKeyRule HotKeyRules[] = {
    {0x1000, 0x1900, "Alt+%c", &QwertyStr1}, {0x1E00, 0x2600, "Alt+%c", &QwertyStr2},
    {0x2C00, 0x3200, "Alt+%c", &QwertyStr3}, {0x3B00, 0x4400, "F%d", nullptr},
    {0x5400, 0x5D00, "Shift+F%d", nullptr},  {0x5E00, 0x6700, "Ctrl+F%d", nullptr},
    {0x6800, 0x7100, "Alt+F%d", nullptr},
};

}  // namespace

char* MakeHotText(int key) {
  char text[20] = "";
  if (key >= 1 && key <= 26) std::snprintf(text, sizeof text, "Ctrl+%c", 'A' + key - 1);
  for (const THotKeyRule& rule : HotKeyRules) {
    if (key < rule.first || key > rule.last) continue;
    const int index = key / 256 - rule.first / 256;
    if (rule.row)
      std::snprintf(text, sizeof text, rule.format, (*rule.row)[index]);
    else
      std::snprintf(text, sizeof text, rule.format, index + 1);
  }
  return text[0] ? SafeStrDup(text) : nullptr;
}

// ---- TMenuChoice -------------------------------------------------------------

TMenuChoice::TMenuChoice() { Init(nullptr, 0, 0, nullptr, 0, OfSeparator); }

TMenuChoice::TMenuChoice(const char* text, int globalScanCode, int command, int status,
                         int options) {
  Init(text, globalScanCode, command, nullptr, status, options);
}

TMenuChoice::TMenuChoice(const char* text, TMenu* subMenu, int status) {
  Init(text, 0, 0, subMenu, status, 0);
}

TMenuChoice::~TMenuChoice() {
  if (Destroyed == FALSE) Done();
}

void TMenuChoice::Init(const char* text, int globalScanCode, int command, TMenu* subMenu,
                       int status, int options) {
  Register = REGTMENUCHOICE;
  Ident = IDENTTMENUCHOICE;
  Text = SafeStrDup(text);
  GlobalScanCode = globalScanCode;
  Command = command;
  SubMenu = subMenu;
  SetOptions(options);
  SetStatus(status);
  HotText = GlobalScanCode != 0 ? MakeHotText(GlobalScanCode) : nullptr;
  const char* mark = Text ? std::strchr(Text, HotKeyMark) : nullptr;
  LocalScanCode = mark ? static_cast<unsigned char>(mark[1]) : 0;
  wText = wHotText = 0;
}

// SubMenu is cleared before the sub-menu goes, so that its destructor finds
// no opener to clear.
void TMenuChoice::Done() {
  TMenu* subMenu = SubMenu;
  SubMenu = nullptr;
  delete subMenu;
  SafeFree(Text);
  SafeFree(HotText);
  TAtom::Done();
}

TAtom* TMenuChoice::Duplicate() { return new TMenuChoice(); }

TMenu* TMenuChoice::Father() { return dynamic_cast<TMenu*>(_Father); }

void TMenuChoice::Down() {
  if (IsDisabled() || GetStatus(SfHighlighted)) return;
  if (_Father) ForEachChoice(_Father, [](TMenuChoice* brother) { brother->Up(); });
  SetStatus(SfHighlighted);
  Invalidate();
}

void TMenuChoice::Up() {
  if (IsDisabled() || !GetStatus(SfHighlighted)) return;
  ClearStatus(SfHighlighted);
  Invalidate();
}

void TMenuChoice::BecomeActiveZone() {
  TZone::BecomeActiveZone();
  Down();
}

void TMenuChoice::LeaveActiveZone() {
  TZone::LeaveActiveZone();
  Up();
}

int TMenuChoice::MouseLDown(TPoint&, int) {
  if (!GetStatus(SfMouseInside) || IsDisabled()) return 0;
  Activate();
  return 1;
}

// The command is posted while the menu still leads up to the shell.
void TMenuChoice::Activate() {
  if (Command != 0) {
    SetCommand(Command);
    if (TMenu* menu = Father()) menu->CloseMenu();
  } else if (SubMenu) {
    OpenSubMenu();
  }
}

// The sub-menu keeps its size; its first choice lines up with this one. An
// atom cannot be linked twice, so a sub-menu already open stays as it is.
void TMenuChoice::OpenSubMenu() {
  if (!Desktop || SubMenu->_Father) return;
  TPoint corner;
  MakeGlobal(Where.P1(), corner);
  TRect& where = SubMenu->Where;
  const int width = where.L(), height = where.H();
  const int top = corner._Y + Where.H() - (MenuFirstChoiceY + MenuChoiceHeight);
  where._P1 = TPoint(corner._X + Where.L(), top);
  where._P2 = TPoint(where._P1._X + width - 1, where._P1._Y + height - 1);
  Desktop->Insert(SubMenu);
}

void TMenuChoice::Draw(TRect&) {
  const int w = Where.L(), h = Where.H();
  if (IsSeparator()) {
    SetSysColor(GetColor(1));
    LineX(0, 2, w - 1);
    SetSysColor(GetColor(3));
    LineX(0, 3, w - 1);
    return;
  }
  SetSysColor(GetColor(GetStatus(SfHighlighted) ? 1 : 2));
  Bar(0, 0, w - 1, h - 2);
  SetSysColor(GetColor(IsDisabled() ? 1 : 0));
  PutSysStr(2, 1, Text, FontSystem);
  FontSystem->XAlignRight();
  PutStr(w - 3, 1, SubMenu ? SubMenuMark : HotText, FontSystem);
  FontSystem->XAlignDefault();
}

TMenuChoice* TMenuChoice::NextChoice() { return EnabledChoiceFrom(_Next, &TAtom::Next); }

TMenuChoice* TMenuChoice::PrevChoice() { return EnabledChoiceFrom(_Previous, &TAtom::Previous); }

// ---- TMenu -------------------------------------------------------------------

namespace {
// Size of a menu before InitChoices.
constexpr int InitialX = 10, InitialY = 10, InitialWidth = 100, InitialHeight = 50;
}  // namespace

TMenu::TMenu() { Init(0); }

TMenu::TMenu(const char* title, int options)
    : TStdWindow(InitialX, InitialY, InitialWidth, InitialHeight, title, FALSE) {
  Init(options);
}

TMenu::~TMenu() {
  if (Destroyed == FALSE) Done();
  if (MainMenu == this) MainMenu = nullptr;
  if (FatherMenu)
    ForEachChoice(FatherMenu, [this](TMenuChoice* choice) {
      if (choice->SubMenu == this) choice->SubMenu = nullptr;
    });
}

void TMenu::Init(int options) {
  Register = REGTMENU;
  Ident = IDENTTMENU;
  SetOptions(options);
  wText = wHotText = 0;
  FatherMenu = nullptr;
  if (IsMainMenu()) MainMenu = this;
}

TAtom* TMenu::Duplicate() { return new TMenu(); }

void TMenu::InitAfterInsert() {
  TStdWindow::InitAfterInsert();
  SetColorGroup(MenuColorGroup);
}

// ---- Sizing ------------------------------------------------------------------

void TMenu::InitChoices() {
  DoChangeSize(CompWidth() - Where.L(), CompHeight() - Where.H());
  int y = MenuFirstChoiceY;
  ForEachChoice(this, [this, &y](TMenuChoice* choice) {
    if (choice->SubMenu) {
      choice->SubMenu->FatherMenu = this;
      choice->SubMenu->InitChoices();
    }
    const int step = choice->IsSeparator() ? MenuSeparatorHeight : MenuChoiceHeight;
    choice->Where = TRect(MenuChoiceIndent, y, Where.L() - MenuChoiceIndent, y + step - 1);
    y += step;
    choice->wText = wText;
    choice->wHotText = wHotText;
  });
}

int TMenu::CompWidth() {
  wText = 0;
  wHotText = FontSystem->WidthStr(SubMenuMark);
  ForEachChoice(this, [this](TMenuChoice* choice) {
    if (choice->IsSeparator()) return;
    wText = std::max(wText, FontSystem->WidthSysStr(choice->Text));
    wHotText = std::max(wHotText, FontSystem->WidthStr(choice->HotText));
  });
  return wText + wHotText + MenuBorderWidth;
}

int TMenu::CompHeight() {
  int height = MenuBorderHeight;
  ForEachChoice(this, [&height](TMenuChoice* choice) {
    height += choice->IsSeparator() ? MenuSeparatorHeight : MenuChoiceHeight;
  });
  return height;
}

// ---- Keys and mouse ----------------------------------------------------------

int TMenu::MouseLDown(TPoint& where, int buttons) {
  if (GetStatus(SfMouseInside) || IsMainMenu()) return TStdWindow::MouseLDown(where, buttons);
  CloseMenu();
  return 1;
}

int TMenu::KeyDown(int key) {
  TMenuChoice* active = ActiveChoice();
  TMenuChoice* target = nullptr;
  switch (key) {
    case KbEnter:
      if (active)
        active->Activate();
      else
        CloseMenu();
      return 1;
    case KbEscape:
      CloseMenu();
      return 1;
    case KbUp:
      target = active ? active->PrevChoice() : nullptr;
      if (!target) target = LastChoice();
      if (target) target->Down();
      return 1;
    case KbDown:
      target = active ? active->NextChoice() : nullptr;
      if (!target) target = FirstChoice();
      if (target) target->Down();
      return 1;
  }
  for (target = FirstChoice(); target; target = target->NextChoice()) {
    if (key == 0 || target->LocalScanCode != key) continue;
    target->Down();
    target->Activate();
    return 1;
  }
  return 0;
}

// ---- Closing -----------------------------------------------------------------

// A menu off the desktop sees no pointer moves, so it and its choices forget
// where the pointer was: reopened, a press before the next move closes it
// instead of reaching the choice that was under the pointer. Only a pull-down
// leaves its father: a menu held by another window or zone (read from an
// object file, for instance) stays with it, which owns it and frees it.
void TMenu::CloseMenu() {
  if (IsMainMenu()) return;
  if (Desktop && _Father == Desktop) UnLink();
  ClearStatus(SfMouseInside);
  ForEachChoice(this, [](TMenuChoice* choice) {
    choice->Up();
    choice->ClearStatus(SfMouseInside);
  });
  if (FatherMenu) FatherMenu->CloseMenu();
}

// ---- Choices -----------------------------------------------------------------

TMenuChoice* TMenu::FirstChoice() { return EnabledChoiceFrom(_Son, &TAtom::Next); }

TMenuChoice* TMenu::LastChoice() {
  return _Son ? EnabledChoiceFrom(_Son->Last(), &TAtom::Previous) : nullptr;
}

TMenuChoice* TMenu::ActiveChoice() {
  TMenuChoice* active = nullptr;
  ForEachChoice(this, [&active](TMenuChoice* choice) {
    if (!active && choice->GetStatus(SfHighlighted)) active = choice;
  });
  return active;
}
