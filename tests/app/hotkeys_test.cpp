// Global hot keys of the main menu, on a running application: searched depth
// first in menu order, sub-menus closed, disabled choices and everything
// under them skipped.
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "gadgets/menus.h"
#include "graphics/desktop.h"

namespace {

constexpr int F2 = 0x3C00, F3 = 0x3D00, F4 = 0x3E00, F5 = 0x3F00, F9 = 0x4300, AltX = 0x2D00;

class HotKeys : public RunningApp {
 protected:
  // Appli (main menu)
  //   &File -> File: &New F2 (101); &Open -> Open: &Text F3 (102)
  //   &Copy F2 (103)             a duplicate met after File's
  //   &Edit F4 (104)             disabled
  //   &Tools -> Tools: &Run F5 (105)   the opening choice disabled
  //   separator
  //   &Zoom F3 (107)             a duplicate met after the nested one
  //   &Quit Alt+X (106)
  void SetUp() override {
    TMenu* open = new TMenu("Open", 0);
    open->Insert(new TMenuChoice("&Text", F3, 102, 0, 0));
    TMenu* file = new TMenu("File", 0);
    file->Insert(new TMenuChoice("&New", F2, 101, 0, 0));
    file->Insert(new TMenuChoice("&Open", open, 0));
    TMenu* tools = new TMenu("Tools", 0);
    tools->Insert(new TMenuChoice("&Run", F5, 105, 0, 0));
    Bar = new TMenu("Appli", OfMainMenu);
    Bar->Insert(new TMenuChoice("&File", file, 0));
    Bar->Insert(new TMenuChoice("&Copy", F2, 103, 0, 0));
    Bar->Insert(new TMenuChoice("&Edit", F4, 104, SfDisabled, 0));
    Bar->Insert(new TMenuChoice("&Tools", tools, SfDisabled));
    Bar->Insert(new TMenuChoice());
    Bar->Insert(new TMenuChoice("&Zoom", F3, 107, 0, 0));
    Bar->Insert(new TMenuChoice("&Quit", AltX, 106, 0, 0));
    Bar->InitChoices();
    Desktop->Insert(Bar);
    ForgetPosted();
  }
  void TearDown() override {
    delete Bar;
    ForgetPosted();
  }

  // The command posted by the last hot key; 0 when none was.
  static int Posted() {
    if (App->NbEventStock != 1) return 0;
    const TEvent& e = App->EventStock[0];
    return e.What == EvCommand ? e.Command : -1;
  }

  TMenu* Bar = nullptr;
};

TEST_F(HotKeys, FirstMatchInDepthFirstOrderPostsItsCommand) {
  struct Case {
    int key;
    int consumed;
    int command;
  };
  const Case cases[] = {
      {F2, 1, 101},     // in the closed sub-menu File, before &Copy
      {F3, 1, 102},     // two levels down, before &Zoom
      {AltX, 1, 106},
      {F4, 0, 0},       // disabled choice
      {F5, 0, 0},       // inside a disabled choice's sub-menu
      {F9, 0, 0},       // nobody's
      {'x', 0, 0},
  };
  for (const Case& c : cases) {
    ForgetPosted();
    EXPECT_EQ(App->KeyDown(c.key), c.consumed) << "key 0x" << std::hex << c.key;
    EXPECT_EQ(Posted(), c.command) << "key 0x" << std::hex << c.key;
  }
}

TEST_F(HotKeys, KeyThatNothingBelowConsumedReachesTheMenu) {
  TEvent key;
  key.What = EvKeyDown;
  key.ScanCode = AltX;
  App->HandleEvent(&key);
  EXPECT_EQ(key.What, EvNothing);
  EXPECT_EQ(Posted(), 106);
}

TEST_F(HotKeys, NoMainMenuNoHotKeys) {
  delete Bar;
  Bar = nullptr;
  ASSERT_EQ(MainMenu, nullptr);
  for (int key : {F2, AltX, int('x')}) EXPECT_EQ(App->KeyDown(key), 0);
  EXPECT_EQ(App->NbEventStock, 0);
}

}  // namespace
