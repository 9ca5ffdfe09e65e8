// Menus: standard windows listing choices one under the other. A choice
// either posts a command or opens a sub-menu to its right, aligned with it.
// The main menu (OfMainMenu) stays on the desktop and never closes; every
// other menu is a pull-down, inserted into the desktop when its parent choice
// is activated and taken out again by a command, Escape, Enter with nothing
// highlighted, or a press outside it.
//
// A choice carries a local key (the character after the first '&' of its
// text, while its menu has the focus) and a global key (any key code, shown
// right-aligned as its hot text; the application's key handling walks
// MainMenu with FirstChoice and NextChoice to find it).
//
// Building a menu: make it, insert its choices in display order (a sub-menu
// complete before the choice that refers to it), call InitChoices on the top
// menu only, then insert the top menu into the desktop. Menus measure with
// FontSystem, so they are built after the graphics start-up.
#ifndef ORVEX_GADGETS_MENUS_H
#define ORVEX_GADGETS_MENUS_H

#include "gadgets/stdwin.h"
#include "graphics/zone.h"

class TMenu;

// Geometry of a menu, in its own coordinates.
constexpr int MenuFirstChoiceY = 26;  // top of the first choice
constexpr int MenuChoiceIndent = 8;   // choices run from x 8 to width - 8
constexpr int MenuChoiceHeight = 20;
constexpr int MenuSeparatorHeight = 6;
constexpr int MenuBorderHeight = 32;  // height of a menu without choices
constexpr int MenuBorderWidth = 25;   // width added to the two text columns

// The Alt+letter names of three keyboard rows (German layout), indexed by
// scan code minus 0x10, 0x1E and 0x2C.
extern const char* QwertyStr1;  // "QWERTZUIOP"
extern const char* QwertyStr2;  // "ASDFGHJKL"
extern const char* QwertyStr3;  // "YXCVBNM"

// The printable name of a global key code ("Alt+X", "Ctrl+Z", "F10",
// "Shift+F1"...), a heap copy the caller frees with SafeFree; null for a key
// without a name (ordinary characters, other keys, negative values).
char* MakeHotText(int key);

class TMenuChoice : public TZone {
 public:
  char* Text;           // caption with at most one hot-key '&'; owned, null for a separator
  char* HotText;        // name of GlobalScanCode; owned, null without a global key
  int GlobalScanCode;   // 0 for none
  int Command;          // posted when activated; 0 for none
  TMenu* SubMenu;       // opened when activated; owned, null for none
  int LocalScanCode;    // the character after the first '&' of Text, else 0
  int wText, wHotText;  // the menu's column widths, set by TMenu::InitChoices

  // A separator.
  TMenuChoice();
  // text is copied. status SfDisabled makes the choice disabled.
  TMenuChoice(const char* text, int globalScanCode, int command, int status, int options);
  // A choice opening subMenu, which it takes over.
  TMenuChoice(const char* text, TMenu* subMenu, int status);
  ~TMenuChoice() override;
  void Init(const char* text, int globalScanCode, int command, TMenu* subMenu, int status,
            int options);
  // Deletes SubMenu (open or not), frees the texts, then TAtom::Done.
  void Done();

  TAtom* Duplicate() override;
  // A press inside an enabled choice activates it; returns 1 then, else 0.
  int MouseLDown(TPoint& where, int buttons) override;
  void Draw(TRect& area) override;
  // The pointer's arrival highlights the choice, its departure clears it.
  void BecomeActiveZone() override;
  void LeaveActiveZone() override;

  // Highlights an enabled choice, clearing the highlight of its brothers.
  void Down();
  // Clears the highlight of an enabled choice.
  void Up();
  // Posts Command and closes the menu chain up to the main menu; or opens
  // SubMenu beside the choice (an open sub-menu stays where it is); or, for a
  // separator or an empty choice, nothing. The menu may have left the
  // desktop when this returns: callers touch nothing of it afterwards.
  void Activate();
  // The next (previous) brother that is an enabled choice; null at the end.
  TMenuChoice* NextChoice();
  TMenuChoice* PrevChoice();
  // The menu holding the choice, or null.
  TMenu* Father();

  int IsSeparator() { return GetOptions(OfSeparator); }
  int IsDisabled() { return GetStatus(SfDisabled); }

 private:
  void OpenSubMenu();
};

class TMenu : public TStdWindow {
 public:
  int wText;          // widest choice text in pixels
  int wHotText;       // widest right-hand text: the hot texts and ">>"
  TMenu* FatherMenu;  // the menu whose choice opens this one, set by its InitChoices; or null

  // No decorations (for the object reader).
  TMenu();
  // A title bar and a frame that cannot be resized; InitChoices gives the
  // real size. OfMainMenu makes it the main menu.
  TMenu(const char* title, int options);
  // Clears MainMenu when it names this menu, and the opener's SubMenu.
  ~TMenu() override;
  void Init(int options);

  TAtom* Duplicate() override;
  // Every menu shows colour group 2 once inserted.
  void InitAfterInsert() override;
  // A press outside a pull-down closes it (and its fathers) and is consumed;
  // otherwise TWindow's.
  int MouseLDown(TPoint& where, int buttons) override;
  // Enter, Escape, Up and Down (wrapping), and the local keys of the enabled
  // choices. Returns 1 when the key was used.
  int KeyDown(int key) override;

  // Sizes the menu to its choices and places them, then does the same for
  // every sub-menu, which learns this menu as its FatherMenu.
  void InitChoices();
  // Sets wText and wHotText; returns the menu's width.
  int CompWidth();
  // MenuBorderHeight plus the height of every choice.
  int CompHeight();
  // Takes a pull-down off the desktop, clears its choices' highlight and
  // closes FatherMenu. The main menu never closes; a menu whose father is not
  // the desktop stays with that father.
  void CloseMenu();

  // The first (last) enabled choice, or null.
  TMenuChoice* FirstChoice();
  TMenuChoice* LastChoice();
  // The highlighted choice, or null.
  TMenuChoice* ActiveChoice();

  int IsMainMenu() { return GetOptions(OfMainMenu); }
};

// The main menu: the last menu initialised with OfMainMenu; null before.
extern TMenu* MainMenu;

extern short REGTMENUCHOICE;
extern const char* IDENTTMENUCHOICE;
extern short REGTMENU;
extern const char* IDENTTMENU;

#endif
