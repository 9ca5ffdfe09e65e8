// Menus on the running toolkit: key names, sizing, drawing, keys and mouse
// in menus, sub-menus and closing up the chain, and the lifetime of menus
// that close or are deleted while open.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/error.h"
#include "gadget_scene.h"
#include "gadgets/menus.h"
#include "gadgets/titlebar.h"
#include "gadgets/wframe.h"
#include "graphics/fontsys.h"

namespace {

// The letter keys form three scan-code rows, 0x10-0x19, 0x1E-0x26 and 0x2C-0x32, and the codes
// just outside them (0x0F, 0x1A, 0x1D, 0x27, 0x2B, 0x33) must give no name. Y and Z are swapped
// against a US keyboard: 0x15 is Z and 0x2C is Y. Codes 1 to 26 are Ctrl with a letter, and the
// function keys have a separate range of ten for each modifier.
TEST(MakeHotText, NamesTheKeysOfEachRange) {
  struct {
    int key;
    const char* text;  // null: no name
  } cases[] = {
      {0x2D00, "Alt+X"},    {0x1500, "Alt+Z"},     {0x2C00, "Alt+Y"},   {0x1000, "Alt+Q"},
      {0x1900, "Alt+P"},    {0x1E00, "Alt+A"},     {0x2600, "Alt+L"},   {0x3200, "Alt+M"},
      {0x2D41, "Alt+X"},  // the low byte of a scan-code key is ignored
      {1, "Ctrl+A"},        {26, "Ctrl+Z"},        {0x3B00, "F1"},      {0x4400, "F10"},
      {0x5400, "Shift+F1"}, {0x5D00, "Shift+F10"}, {0x5E00, "Ctrl+F1"}, {0x6700, "Ctrl+F10"},
      {0x6800, "Alt+F1"},   {0x7100, "Alt+F10"},   {65, nullptr},       {0, nullptr},
      {27, nullptr},        {-1, nullptr},         {-0x2D00, nullptr},  {0x0F00, nullptr},
      {0x1A00, nullptr},    {0x1D00, nullptr},     {0x2700, nullptr},   {0x2B00, nullptr},
      {0x3300, nullptr},    {0x4500, nullptr},     {0x7200, nullptr},   {0x4800, nullptr},
  };
  for (const auto& c : cases) {
    // The caller owns the returned text; SafeFree is also given the null results.
    char* text = MakeHotText(c.key);
    if (c.text)
      EXPECT_STREQ(text, c.text) << "key " << std::hex << c.key;
    else
      EXPECT_EQ(text, nullptr) << "key " << std::hex << c.key << " gave " << text;
    SafeFree(text);
  }
}

// A doubled mark is not an escape here: "A&&B" yields the second '&'. 0x94 has its top bit set, so
// the character must be widened as unsigned; sign extension would give -108.
TEST(MenuChoice, LocalKeyIsTheCharacterAfterTheFirstMark) {
  struct {
    const char* text;
    int key;
  } cases[] = {{"&File", 'F'},   {"Save &as", 'a'},    {"A&&B", '&'}, {"No mark", 0},
               {"Trailing&", 0}, {"\x84&\x94l", 0x94}, {nullptr, 0}};
  for (const auto& c : cases) {
    TMenuChoice choice(c.text, 0, 0, 0, 0);
    EXPECT_EQ(choice.LocalScanCode, c.key) << (c.text ? c.text : "(null)");
  }
}

// The demonstration's kind of menu tree, on the desktop:
//   Bar (main menu): &File >>, &Edit (disabled), &Help F1, separator, &Quit Alt+X
//   File: &New Ctrl+N, &Recent >>, separator, &Save F2, &Close (disabled)
//   Recent: &One (disabled), &Two, T&hree
class MenuScene : public GadgetScene {
 protected:
  enum {
    CmNew = 1000,
    CmSave,
    CmClose,
    CmOne = 1010,
    CmTwo,
    CmThree,
    CmEdit = 2000,
    CmHelp,
    CmQuit
  };

  void SetUp() override {
    GadgetScene::SetUp();
    // Built from the innermost menu outwards, because a choice takes its sub-menu as a constructor
    // argument.
    Recent = new TMenu("Recent", 0);
    Recent->Insert(new TMenuChoice("&One", 0, CmOne, SfDisabled, 0));
    Recent->Insert(new TMenuChoice("&Two", 0, CmTwo, 0, 0));
    Recent->Insert(new TMenuChoice("T&hree", 0, CmThree, 0, 0));
    File = new TMenu("File", 0);
    File->Insert(FileNew = new TMenuChoice("&New", 14, CmNew, 0, 0));
    File->Insert(FileRecent = new TMenuChoice("&Recent", Recent, 0));
    File->Insert(FileSeparator = new TMenuChoice());
    File->Insert(FileSave = new TMenuChoice("&Save", 0x3C00, CmSave, 0, 0));
    File->Insert(FileClose = new TMenuChoice("&Close", 0, CmClose, SfDisabled, 0));
    Bar = new TMenu("Menu", OfMainMenu);
    Bar->Insert(BarFile = new TMenuChoice("&File", File, 0));
    Bar->Insert(BarEdit = new TMenuChoice("&Edit", 0, CmEdit, SfDisabled, 0));
    Bar->Insert(BarHelp = new TMenuChoice("&Help", 0x3B00, CmHelp, 0, 0));
    Bar->Insert(new TMenuChoice());
    Bar->Insert(BarQuit = new TMenuChoice("&Quit", 0x2D00, CmQuit, 0, 0));
    // Comes after the last insertion: the sizes depend on the choices present, and the sub-menus
    // are sized along with the bar.
    Bar->InitChoices();
    // Only the bar goes on the desktop now; File and Recent join it when they are opened.
    Desktop->Insert(Bar);
    Paint();
  }

  // Screen position of the middle of a choice.
  static std::string Middle(TMenuChoice* choice) {
    const TRect r = OnScreen(choice);
    return std::to_string((r._P1._X + r._P2._X) / 2) + " " +
           std::to_string((r._P1._Y + r._P2._Y) / 2);
  }
  // Moves first, because the script's click happens at the current pointer position.
  void ClickOn(TMenuChoice* choice) { Run(("move " + Middle(choice) + "\nclick left\n").c_str()); }

  // Open means being a son of the desktop exactly once, so a menu inserted twice also fails this
  // check.
  static bool Open(TMenu* menu) { return OnDesktop(menu) == 1; }
  static bool Highlighted(TMenuChoice* choice) { return choice->GetStatus(SfHighlighted) != 0; }

  TMenu *Bar = nullptr, *File = nullptr, *Recent = nullptr;
  TMenuChoice *BarFile = nullptr, *BarEdit = nullptr, *BarHelp = nullptr, *BarQuit = nullptr;
  TMenuChoice *FileNew = nullptr, *FileRecent = nullptr, *FileSeparator = nullptr,
              *FileSave = nullptr, *FileClose = nullptr;
};

// ---- Sizing ---------------------------------------------------------------------

TEST_F(MenuScene, ChoicesAreStackedUnderTheTitleBar) {
  TMenu menu("Sizes", 0);
  TMenuChoice* choices[] = {new TMenuChoice("&Alpha", 0x2D00, 1, 0, 0),
                            new TMenuChoice("&Beta, the widest text", 0, 2, SfDisabled, 0),
                            new TMenuChoice("&Gamma", 0, 3, 0, 0), new TMenuChoice()};
  for (TMenuChoice* choice : choices) menu.Insert(choice);
  menu.InitChoices();

  const int wText = FontSystem->WidthSysStr("&Beta, the widest text");
  // The right column keeps room for ">>" even when no choice has a sub-menu; the wider of the two
  // wins.
  const int wHotText = std::max(FontSystem->WidthStr(">>"), FontSystem->WidthStr("Alt+X"));
  EXPECT_EQ(menu.wText, wText) << "a disabled choice counts in the width";
  EXPECT_EQ(menu.wHotText, wHotText);
  const int w = wText + wHotText + 25;
  EXPECT_EQ(menu.Where.L(), w);
  // Three text rows of 20 and a separator of 6 make 66; the first row starts at 26 and 6 remain
  // below the last, so 26 + 66 + 6 = 98.
  EXPECT_EQ(menu.CompHeight(), 98);
  EXPECT_EQ(menu.Where.H(), 98);
  EXPECT_TRUE(menu.Where.P1()._X == 10 && menu.Where.P1()._Y == 10) << "the top-left stays";
  const int tops[] = {26, 46, 66, 86}, bottoms[] = {45, 65, 85, 91};
  for (int i = 0; i < 4; i++) {
    EXPECT_TRUE(choices[i]->Where == TRect(8, tops[i], w - 8, bottoms[i])) << "choice " << i;
    EXPECT_EQ(choices[i]->wText, wText);
    EXPECT_EQ(choices[i]->wHotText, wHotText);
  }
  // The decorations followed the new size.
  for (TAtom* son = menu.Son(); son; son = son->Next()) {
    // The menu's sons also include its title bar and background, picked out here by type.
    if (TTitleBar* bar = dynamic_cast<TTitleBar*>(son)) {
      EXPECT_EQ(bar->Where._P2._X, w - 6);
    }
    if (TWindowBack* back = dynamic_cast<TWindowBack*>(son)) {
      EXPECT_TRUE(back->Where == TRect(5, 25, w - 6, 98 - 6));
    }
  }
}

TEST_F(MenuScene, SubMenusAreSizedWithTheirFatherAndKnowIt) {
  EXPECT_EQ(File->FatherMenu, Bar);
  EXPECT_EQ(Recent->FatherMenu, File);
  EXPECT_EQ(Bar->FatherMenu, nullptr);
  // 32 rows around the choices, four text choices, the disabled one included, and a separator:
  // 118.
  EXPECT_EQ(File->Where.H(), 32 + 4 * 20 + 6);
  EXPECT_EQ(Recent->Where.H(), 32 + 3 * 20);
  EXPECT_EQ(Recent->Where.L(), FontSystem->WidthSysStr("T&hree") + FontSystem->WidthStr(">>") + 25)
      << "a menu without sub-menus still keeps room for \">>\"";
  EXPECT_FALSE(Open(File));
  EXPECT_FALSE(Open(Recent));
}

// ---- Drawing --------------------------------------------------------------------

TEST_F(MenuScene, ChoicesShowTheirTextsHotTextsAndSeparators) {
  // Entries of colour group 2 as a menu uses them: 0 for enabled text, 1 for disabled text, the
  // upper line of a separator and the highlight bar, 2 for the background.
  const GrColor ink = GroupColor(2, 0), dim = GroupColor(2, 1), back = GroupColor(2, 2);
  EXPECT_EQ(Bar->ColorGroup, 2);

  // Left column: the caption from x 2, enabled in entry 0, disabled in entry 1.
  const TRect file = OnScreen(BarFile), edit = OnScreen(BarEdit);
  const int caption = file._P1._X + 2 + FontSystem->WidthSysStr("&File");
  // A lower bound rather than an exact count, so the test does not depend on the glyph shapes.
  EXPECT_GT(Count(file._P1._X, file._P1._Y, caption, file._P2._Y, ink), 20);
  EXPECT_EQ(Columns(file._P1._X, file._P1._Y, file._P2._X, file._P2._Y, ink).first,
            file._P1._X + 2);
  EXPECT_EQ(Count(edit._P1._X, edit._P1._Y, edit._P2._X, edit._P2._Y, ink), 0);
  EXPECT_GT(Count(edit._P1._X, edit._P1._Y, edit._P2._X, edit._P2._Y, dim), 20);

  // Right column: ">>" or the hot text, right-aligned on x w - 3 (the ink
  // may stop a few pixels short of the glyphs' advance).
  struct {
    TMenuChoice* choice;
    const char* right;
  } rights[] = {{BarFile, ">>"}, {BarHelp, "F1"}, {BarQuit, "Alt+X"}};
  for (const auto& r : rights) {
    const TRect c = OnScreen(r.choice);
    const int width = FontSystem->WidthStr(r.right);
    // Starts to the right of the File caption, so that its ink is not taken for the right-hand
    // text.
    const auto columns = Columns(caption + 4, c._P1._Y, c._P2._X, c._P2._Y, ink);
    // The choice spans _P1._X to _P1._X + w - 1, so x w - 3 inside it is _P2._X - 2 on the screen.
    EXPECT_LE(columns.second, c._P2._X - 2) << r.right;
    EXPECT_GE(columns.second, c._P2._X - 7) << r.right;
    EXPECT_GE(columns.first, c._P2._X - 2 - width) << r.right;
    EXPECT_LE(columns.first, c._P2._X - width + 2) << r.right;
  }

  // A separator: a rule of entry 1 on row 2 over entry 3 on row 3, nothing else.
  const TRect rule = OnScreen(static_cast<TMenuChoice*>(BarHelp->Next()));
  const int w = rule.L();
  EXPECT_EQ(rule.H(), 6);
  EXPECT_EQ(Count(rule._P1._X, rule._P1._Y + 2, rule._P2._X, rule._P1._Y + 2, dim), w);
  EXPECT_EQ(Count(rule._P1._X, rule._P1._Y + 3, rule._P2._X, rule._P1._Y + 3, GroupColor(2, 3)), w);
  // A full row of w background pixels leaves no room for ink.
  for (int row : {0, 1, 4, 5})
    EXPECT_EQ(Count(rule._P1._X, rule._P1._Y + row, rule._P2._X, rule._P1._Y + row, back), w);
}

TEST_F(MenuScene, ASubMenuChoiceShowsItsMarkNeverItsHotText) {
  TMenu* menu = new TMenu("Marks", 0);
  TMenu* sub = new TMenu("Sub", 0);
  sub->Insert(new TMenuChoice("&Inner", 0, 1, 0, 0));
  TMenuChoice* both = new TMenuChoice("&Both", 0x2D00, 0, 0, 0);
  // Set directly, since the constructors used here take either a hot key or a sub-menu, and this
  // choice needs both.
  both->SubMenu = sub;
  menu->Insert(both);
  menu->InitChoices();
  Desktop->Insert(menu);
  Paint();
  const TRect c = OnScreen(both);
  const auto columns = Columns(c._P1._X + 2 + FontSystem->WidthSysStr("&Both") + 2, c._P1._Y,
                               c._P2._X, c._P2._Y, GroupColor(2, 0));
  EXPECT_LE(columns.second - columns.first + 1, FontSystem->WidthStr(">>"));
  // Gives the width check above its force: "Alt+X" is more than 4 pixels wider than the mark, so
  // drawing it would have exceeded the limit.
  EXPECT_LT(FontSystem->WidthStr(">>"), FontSystem->WidthStr("Alt+X") - 4);
}

TEST_F(MenuScene, ThePointerHighlightsTheChoiceUnderIt) {
  const TRect help = OnScreen(BarHelp);
  Run(("move " + Middle(BarHelp) + "\n").c_str());
  EXPECT_TRUE(Highlighted(BarHelp));
  EXPECT_EQ(Bar->ActiveChoice(), BarHelp);
  const GrColor bar = GroupColor(2, 1);
  // The two pixels lie near opposite corners of the choice, away from the texts, so their colour
  // tells whether the bar is drawn.
  EXPECT_EQ(Pixel(help._P2._X - 1, help._P1._Y), bar);
  EXPECT_EQ(Pixel(help._P1._X, help._P2._Y - 1), bar);
  EXPECT_EQ(Pixel(help._P1._X, help._P2._Y), GroupColor(2, 2)) << "the bar leaves the last row";

  Run(("move " + Middle(BarQuit) + "\n").c_str());
  EXPECT_FALSE(Highlighted(BarHelp));
  EXPECT_TRUE(Highlighted(BarQuit));
  // The old bar must be painted over when the highlight moves on.
  EXPECT_EQ(Pixel(help._P2._X - 1, help._P1._Y), GroupColor(2, 2));

  Run("move 400 400\n");
  EXPECT_EQ(Bar->ActiveChoice(), nullptr);
  Run(("move " + Middle(BarEdit) + "\n").c_str());
  EXPECT_EQ(Bar->ActiveChoice(), nullptr) << "a disabled choice is never highlighted";
}

// ---- Keys -----------------------------------------------------------------------

TEST_F(MenuScene, EscapeDoesNothingInTheMainMenuAndClosesEveryPullDownAboveIt) {
  Run("key Esc\n");
  EXPECT_EQ(Event.What, EvIdle);
  EXPECT_EQ(OnDesktop(Bar), 1);
  EXPECT_NE(Bar->GetStatus(SfSelected), 0);

  // F is taken by the bar and opens File, which then has the focus and takes R.
  Run("key F\nkey R\n");
  ASSERT_TRUE(Open(File));
  ASSERT_TRUE(Open(Recent));
  EXPECT_NE(Recent->GetStatus(SfSelected), 0) << "the newest pull-down has the focus";
  EXPECT_EQ(Recent->ColorGroup, 2);
  // One Esc closes the whole chain, not just the newest pull-down.
  Run("key Esc\n");
  EXPECT_FALSE(Open(Recent));
  EXPECT_FALSE(Open(File));
  EXPECT_NE(Bar->GetStatus(SfSelected), 0);
  EXPECT_TRUE(Highlighted(BarFile)) << "the opener in the main menu stays highlighted";
  EXPECT_FALSE(Highlighted(FileRecent));
  EXPECT_TRUE(CommandNumbers().empty());
}

TEST_F(MenuScene, ArrowsWalkTheEnabledChoicesAndWrapAround) {
  Run("key F\n");
  ASSERT_TRUE(Open(File));
  EXPECT_EQ(File->FirstChoice(), FileNew);
  EXPECT_EQ(File->LastChoice(), FileSave) << "the disabled last choice is skipped";
  EXPECT_EQ(Recent->FirstChoice()->Text, std::string("&Two"));
  // NextChoice and PrevChoice end with null instead of wrapping; the wrap-around belongs to the
  // arrow keys. Close does follow Save, but it is disabled and so does not count.
  EXPECT_EQ(FileSave->NextChoice(), nullptr);
  EXPECT_EQ(FileNew->PrevChoice(), nullptr);

  // With nothing highlighted, Up starts at the last enabled choice. Down from Save passes the
  // disabled Close and wraps to New, and Up from New wraps back to Save. A separator counts as
  // enabled, so the highlight stops on it.
  struct {
    const char* key;
    TMenuChoice* highlighted;
  } steps[] = {{"Up", FileSave},   {"Down", FileNew}, {"Down", FileRecent}, {"Down", FileSeparator},
               {"Down", FileSave}, {"Down", FileNew}, {"Up", FileSave},     {"Up", FileSeparator}};
  for (const auto& step : steps) {
    Run((std::string("key ") + step.key + "\n").c_str());
    EXPECT_EQ(File->ActiveChoice(), step.highlighted) << "step " << &step - steps;
    // At most one choice may be highlighted, so the others are checked after each step.
    for (TAtom* son = File->Son(); son; son = son->Next()) {
      TMenuChoice* other = dynamic_cast<TMenuChoice*>(son);
      if (other && other != step.highlighted) {
        EXPECT_FALSE(Highlighted(other)) << "after " << step.key;
      }
    }
  }
  Run("key Enter\n");
  EXPECT_TRUE(Open(File)) << "Enter on a separator does nothing";
  EXPECT_TRUE(CommandNumbers().empty());

  TMenu empty("Empty", 0);
  empty.Insert(new TMenuChoice("&Off", 0, 1, SfDisabled, 0));
  // The arrows are consumed even when no choice can be highlighted.
  EXPECT_EQ(empty.KeyDown(KbDown), 1);
  EXPECT_EQ(empty.KeyDown(KbUp), 1);
  EXPECT_EQ(empty.ActiveChoice(), nullptr);
}

TEST_F(MenuScene, LocalKeysMatchExactlyAndSkipDisabledChoices) {
  Run("key F\n");
  ASSERT_TRUE(Open(File));
  // Called directly to see the return value: 0 means the menu did not take the key.
  EXPECT_EQ(File->KeyDown('C'), 0) << "the local key of a disabled choice";
  EXPECT_EQ(File->KeyDown('n'), 0) << "no case folding";
  EXPECT_EQ(File->KeyDown('x'), 0);
  EXPECT_TRUE(Open(File));
  Run("key N\n");
  EXPECT_EQ(CommandNumbers(), std::vector<int>{CmNew});
  EXPECT_FALSE(Open(File));
  EXPECT_NE(Bar->GetStatus(SfSelected), 0);
}

TEST_F(MenuScene, ACommandInASecondLevelPullDownClosesBoth) {
  // Down highlights Two at once, since One is disabled; Enter posts its number, 1011, and closes
  // the chain up to the bar.
  Run("key F\nkey R\nkey Down\nkey Enter\n");
  EXPECT_EQ(CommandNumbers(), std::vector<int>{CmTwo});
  EXPECT_FALSE(Open(Recent));
  EXPECT_FALSE(Open(File));
  EXPECT_FALSE(Highlighted(FileRecent));

  Run("key F\nkey Enter\n");
  EXPECT_FALSE(Open(File)) << "Enter with nothing highlighted closes the menu";
  EXPECT_EQ(CommandNumbers().size(), 1u);
  Run("key Q\n");
  EXPECT_EQ(CommandNumbers(), (std::vector<int>{CmTwo, CmQuit})) << "the main menu posts and stays";
  EXPECT_EQ(OnDesktop(Bar), 1);
}

// ---- Mouse and sub-menus ---------------------------------------------------------

TEST_F(MenuScene, ASubMenuOpensBesideItsChoiceAlignedWithIt) {
  // Read before opening, because opening moves Where; the size must stay the same.
  const int w = File->Where.L(), h = File->Where.H();
  ClickOn(BarFile);
  ASSERT_TRUE(Open(File));
  const TRect choice = OnScreen(BarFile);
  // The pull-down starts one pixel right of the choice and 26 rows above its top. Its own first
  // choice sits at row 26, so the two tops meet.
  EXPECT_TRUE(File->Where == TRect(choice._P2._X + 1, choice._P1._Y - 26, choice._P2._X + w,
                                   choice._P1._Y - 26 + h - 1));
  EXPECT_EQ(OnScreen(FileNew)._P1._Y, choice._P1._Y) << "the first choice lines up with its opener";
  EXPECT_NE(File->GetStatus(SfSelected), 0);

  ClickOn(FileRecent);
  ASSERT_TRUE(Open(Recent));
  // FirstChoice skips the disabled One and gives Two; its predecessor One is the row that lines up
  // with the opener.
  EXPECT_EQ(OnScreen(static_cast<TMenuChoice*>(Recent->FirstChoice()->Previous()))._P1._Y,
            OnScreen(FileRecent)._P1._Y);

  ClickOn(Recent->FirstChoice());
  EXPECT_EQ(CommandNumbers(), std::vector<int>{CmTwo});
  EXPECT_FALSE(Open(Recent));
  EXPECT_FALSE(Open(File));
}

TEST_F(MenuScene, APressOutsideAPullDownOnlyClosesIt) {
  ClickOn(BarFile);
  ASSERT_TRUE(Open(File));
  ClickOn(BarHelp);
  EXPECT_FALSE(Open(File));
  EXPECT_TRUE(CommandNumbers().empty()) << "the press that closed the pull-down went no further";
  // With the pull-down gone, the same press now reaches Help.
  ClickOn(BarHelp);
  EXPECT_EQ(CommandNumbers(), std::vector<int>{CmHelp});
  ClickOn(BarEdit);
  EXPECT_EQ(CommandNumbers().size(), 1u) << "a disabled choice ignores presses";
  Run("move 400 400\nclick left\n");
  EXPECT_EQ(OnDesktop(Bar), 1) << "a press outside the main menu leaves it alone";
}

TEST_F(MenuScene, ActivatingTheChoiceOfAnOpenSubMenuLeavesItWhereItIs) {
  Run("key F\n");
  ASSERT_TRUE(Open(File));
  const TRect where = File->Where;
  // Called directly, because a click on the bar would close File first.
  BarFile->Activate();
  EXPECT_EQ(OnDesktop(File), 1);
  EXPECT_TRUE(File->Where == where);
  Paint();
  Run("key Esc\n");
  EXPECT_FALSE(Open(File));
  BarFile->Activate();
  EXPECT_TRUE(Open(File)) << "closed, it opens again";
}

// A pull-down that closed under the pointer must not act on a later press
// as if the pointer were still over it and its choice: off the desktop it
// saw no moves.
TEST_F(MenuScene, AReopenedPullDownForgetsWhereThePointerWas) {
  ClickOn(BarFile);
  Run(("move " + Middle(FileRecent) + "\n").c_str());  // one move per run: moves merge
  ASSERT_TRUE(Highlighted(FileRecent));
  Run("key Esc\n");
  // File is off the desktop now, so it is not told that the pointer has left its choice.
  Run("move 400 400\n");
  Run("key F\n");
  ASSERT_TRUE(Open(File));
  // The press at (400, 400) is outside File and closes it. With stale pointer state it would have
  // acted on the Recent choice and opened its sub-menu.
  Run("click left\n");
  EXPECT_FALSE(Open(File));
  EXPECT_FALSE(Open(Recent));
}

// ---- Lifetime --------------------------------------------------------------------

TEST_F(MenuScene, TheLastMainMenuWinsAndLeavesWithItsDeletion) {
  EXPECT_EQ(MainMenu, Bar);
  TMenu* other = new TMenu("Other", OfMainMenu);
  EXPECT_EQ(MainMenu, other);
  other->CloseMenu();
  EXPECT_EQ(MainMenu, other) << "a main menu never closes";
  // MainMenu becomes null and does not go back to Bar, although Bar still exists.
  delete other;
  EXPECT_EQ(MainMenu, nullptr);
}

TEST_F(MenuScene, OpenPullDownsGoWithTheTreeWhateverTheOrder) {
  Run("key F\nkey R\n");
  ASSERT_TRUE(Open(Recent));
  delete Recent;  // before its opener, which forgets it
  // The opener's pointer is cleared, so it does not reach for the deleted menu when File goes
  // later.
  EXPECT_EQ(FileRecent->SubMenu, nullptr);
  EXPECT_TRUE(Open(File));
  delete Shell;  // the main menu deletes the open File through its choice
  // Puts a shell back in place of the deleted one; it brings no desktop with it, hence the null
  // Desktop below.
  Shell = new TShell();
  EXPECT_EQ(MainMenu, nullptr);
  EXPECT_EQ(Desktop, nullptr);
}

}  // namespace
