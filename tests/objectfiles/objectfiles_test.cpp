// Object files read in a running toolkit: what a file holds never changes the
// process-wide state (the desktop, the main menu, the zone under the pointer),
// coordinates beyond the toolkit's range are refused, and what is read stays
// owned by its tree.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "gadget_scene.h"
#include "gadgets/button.h"
#include "gadgets/menus.h"
#include "gadgets/stdwin.h"
#include "graphics/desktop.h"
#include "graphics/window.h"

namespace {

class ObjectFiles : public GadgetScene {
 protected:
  // The bytes read as an object file; null with Error set when refused.
  TAtom* Read(const std::string& bytes) {
    const std::string file = Scratch.File("READ.BIN");
    {
      TDisk out(file.c_str(), DiskWrite);
      out.Write(bytes.data(), int(bytes.size()));
    }
    TDisk in(file.c_str(), DiskRead);
    return ReadObject(&in);
  }
  // The object file of object.
  std::string Written(TAtom* object) {
    const std::string file = Scratch.File("WRITTEN.BIN");
    {
      TDisk out(file.c_str(), DiskWrite);
      WriteObject(&out, object);
    }
    return testing_support::FileBytes(file);
  }
  static void PutInt(std::string& bytes, size_t at, int32_t value) {
    for (int k = 0; k < 4; k++) bytes[at + k] = char(uint32_t(value) >> (8 * k));
  }
  static void PutShort(std::string& bytes, size_t at, int value) {
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
  }
};

// A zone record: index (2), son count (4), Status and Options (8), then
// Where and Inside, four ints each.
constexpr size_t ZoneRectsAt = 14;

TEST_F(ObjectFiles, DesktopRecordsAreRefusedAndTheRunningStateStays) {
  TStdWindow* shown = new TStdWindow(100, 100, 200, 120, "Shown", FALSE);
  TStdButton* button = new TStdButton(20, 40, 80, 0, 0, 0, "&Go", nullptr);
  shown->Insert(button);
  Desktop->Insert(shown);
  Paint();
  TRect onScreen = OnScreen(button);
  Run(("move " + std::to_string(onScreen._P1._X + 5) + " " + std::to_string(onScreen._P1._Y + 5) +
       "\n").c_str());
  ASSERT_EQ(MouseActiveZone, button);

  TMenu* mainMenu = new TMenu("Main", OfMainMenu);
  mainMenu->Insert(new TMenuChoice("&Quit", 0x2D00, 1, 0, 0));
  mainMenu->InitChoices();
  Desktop->Insert(mainMenu);
  ASSERT_EQ(MainMenu, mainMenu);

  // A window holding a zone, then the zone made a desktop (the same layout).
  TWindow holder(10, 10, 50, 50);
  holder.Insert(new TZone(2, 2, 10, 10));
  std::string windowWithDesktop = Written(&holder);
  PutShort(windowWithDesktop, 6, REGTDESKTOP);
  std::string windowWithStdDesktop = windowWithDesktop;
  PutShort(windowWithStdDesktop, 6, REGTSTDDESKTOP);

  const TDesktop* desktop = Desktop;
  struct {
    const char* what;
    std::string bytes;
    int error;
  } cases[] = {
      {"a window cut short", Written(&holder).substr(0, 40), ErrRead},
      {"a desktop's index alone", std::string("\x03\x00", 2), ErrDamagedObject},
      {"a standard desktop's index alone", std::string("\x0C\x00", 2), ErrDamagedObject},
      {"a whole desktop", Written(RegObjects[REGTDESKTOP]), ErrDamagedObject},
      {"a whole standard desktop", Written(RegObjects[REGTSTDDESKTOP]), ErrDamagedObject},
      {"a window holding a desktop", windowWithDesktop, ErrDamagedObject},
      {"a window holding a standard desktop", windowWithStdDesktop, ErrDamagedObject},
  };
  for (const auto& c : cases) {
    Error = 0;
    EXPECT_EQ(Read(c.bytes), nullptr) << c.what;
    EXPECT_EQ(Error, c.error) << c.what;
    EXPECT_EQ(Desktop, desktop) << c.what;
    EXPECT_EQ(MainMenu, mainMenu) << c.what;
    EXPECT_EQ(MouseActiveZone, button) << c.what;
    EXPECT_TRUE(shown->GetStatus(SfSelected) == 0) << c.what;   // the menu in front keeps it
    EXPECT_TRUE(mainMenu->GetStatus(SfSelected) != 0) << c.what;
  }
  Error = 0;

  // A menu read with the main menu's option is not made the main menu.
  TMenu other("Other", 0);
  other.SetOptions(OfMainMenu);
  TAtom* read = Read(Written(&other));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(MainMenu, mainMenu);
  delete read;
  EXPECT_EQ(MainMenu, mainMenu);

  // The desktop in use still takes windows.
  TWindow* later = new TWindow(300, 300, 60, 60);
  Desktop->Insert(later);
  EXPECT_EQ(later->Father(), Desktop);
  EXPECT_EQ(Desktop->_Father, static_cast<TAtom*>(Shell));
}

TEST_F(ObjectFiles, CoordinatesBeyondTheToolkitsRangeAreRefused) {
  TZone zone(10, 20, 30, 40);
  const std::string record = Written(&zone);
  struct {
    int32_t value;
    bool refused;
  } values[] = {{32767, false}, {-32767, false}, {32768, true},   {-32768, true},
                {INT_MAX, true}, {INT_MIN, true}, {INT_MAX - 5, true}};
  for (int coordinate = 0; coordinate < 8; coordinate++) {
    for (const auto& v : values) {
      std::string bytes = record;
      PutInt(bytes, ZoneRectsAt + 4 * size_t(coordinate), v.value);
      Error = 0;
      TAtom* read = Read(bytes);
      const std::string what = "coordinate " + std::to_string(coordinate) + " = " + std::to_string(v.value);
      EXPECT_EQ(read == nullptr, v.refused) << what;
      EXPECT_EQ(Error, v.refused ? ErrDamagedObject : 0) << what;
      delete read;
    }
  }
  Error = 0;
}

TEST_F(ObjectFiles, AMenuReadInsideAWindowStaysThereWhenItCloses) {
  TStdWindow host(100, 80, 300, 250, "Host", FALSE);
  TMenu* menu = new TMenu("Inner", 0);
  menu->Insert(new TMenuChoice("&One", 0, 0, 0, 0));
  menu->Insert(new TMenuChoice("&Two", 0, 0, 0, 0));
  menu->InitChoices();
  host.Insert(menu);
  TWindow* window = dynamic_cast<TWindow*>(Read(Written(&host)));
  ASSERT_NE(window, nullptr);
  Desktop->Insert(window);
  Paint();
  TMenu* read = nullptr;
  for (TAtom* son = window->Son(); son; son = son->Next())
    if (son->Register == REGTMENU) read = static_cast<TMenu*>(son);
  ASSERT_NE(read, nullptr);

  Run("key Esc\n");   // the menu has the focus: Escape closes it
  EXPECT_EQ(read->Father(), window);
  const TRect outside = OnScreen(window);
  Run(("move " + std::to_string(outside._P1._X + 10) + " " + std::to_string(outside._P1._Y + 10) +
       "\nclick left\n").c_str());   // a press outside the menu closes it too
  EXPECT_EQ(read->Father(), window);
  delete window;   // and takes the menu with it (LeakSanitizer)
}

}  // namespace
