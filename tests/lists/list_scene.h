// A window at (100, 100), 420 x 300, holding a vertical scroll bar (range
// 0..100, page 10, value 50), a horizontal one (0..10, page 5) and a list
// box, on the running toolkit of the gadget tests; helpers that click on a
// zone's points and patch object files.
#ifndef ORVEX_TESTS_LISTS_LIST_SCENE_H
#define ORVEX_TESTS_LISTS_LIST_SCENE_H

#include <string>

#include "gadget_scene.h"
#include "gadgets/listbox.h"
#include "gadgets/scrollbar.h"
#include "gadgets/stdwin.h"

constexpr int32_t CmVertical = 5001;
constexpr int32_t CmHorizontal = 5002;
constexpr int32_t CmList = 5003;

class ListScene : public GadgetScene {
 protected:
  // Colour count of the mode: 16, 256, or 32000 for true colour.
  explicit ListScene(int colors = 32000) : GadgetScene(colors) {}

  void SetUp() override {
    GadgetScene::SetUp();
    Window = new TStdWindow(100, 100, 420, 300, "Lists", FALSE);
    Vertical = new TScrollBar(20, 40, ScrollBarSize, 160, CmVertical);
    Vertical->SetRange(0, 100, 10);
    Vertical->SetValue(50);
    Horizontal = new TScrollBar(60, 40, 200, ScrollBarSize, CmHorizontal);
    Horizontal->SetRange(0, 10, 5);
    List = new TListBox(60, 70, 220, 150, CmList);
    Window->Insert(Vertical);
    Window->Insert(Horizontal);
    Window->Insert(List);
    Desktop->Insert(Window);
    Paint();
    Commands().clear();
  }

  void AddItems(int n, const char* stem = "Item ") {
    for (int i = 0; i < n; i++) List->AddItem((stem + std::to_string(i)).c_str());
    Paint();
  }
  // "move" to the screen point of a zone's own point (x, y).
  static std::string MoveTo(TZone* zone, int x, int y) {
    const TRect r = OnScreen(zone);
    return "move " + std::to_string(r._P1._X + x) + " " + std::to_string(r._P1._Y + y) + "\n";
  }
  static std::string ClickAt(TZone* zone, int x, int y) {
    return MoveTo(zone, x, y) + "click left\n";
  }
  // The commands of one number that came down the tree, each checked to
  // carry `from` as its pointer argument.
  int CommandsOf(int32_t command, void* from) {
    int n = 0;
    for (const TLogged& logged : Commands())
      if (logged.Command == command) {
        EXPECT_EQ(logged.InfoPtr, from);
        n++;
      }
    return n;
  }
  // The screen row of the list's item row `row` (its middle), from its top.
  int RowY(int row) {
    return OnScreen(List)._P1._Y + List->ItemArea()._P1._Y + row * List->RowHeight() +
           List->RowHeight() / 2;
  }

  // The object read back from bytes; null with Error set when refused.
  TAtom* ReadFrom(const std::string& bytes) {
    const std::string file = Scratch.File("PATCHED.BIN");
    {
      TDisk out(file.c_str(), DiskWrite);
      out.Write(bytes.data(), static_cast<int>(bytes.size()));
    }
    TDisk in(file.c_str(), DiskRead);
    return ReadObject(&in);
  }
  // bytes with the 4-byte little-endian int at offset replaced by value.
  static std::string Patched(std::string bytes, size_t offset, int32_t value) {
    for (int i = 0; i < 4; i++) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
  }

  TStdWindow* Window = nullptr;
  TScrollBar* Vertical = nullptr;
  TScrollBar* Horizontal = nullptr;
  TListBox* List = nullptr;
};

#endif
