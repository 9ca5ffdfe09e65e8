/*
 * Holds what the designer knows about each class of gadget: how to make one with default values,
 * and how to read and change its caption and layout. MakeGadget picks numbers that do not clash by
 * collecting those in use and taking the lowest free one, per container for masks and radio values
 * and over the whole form for commands. The caption and layout functions find the class by
 * dynamic_cast, so a new class of gadget has to be added to each of them that applies.
 */
#include "kinds.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <set>

#include "common/error.h"
#include "gadgets/box.h"
#include "gadgets/button.h"
#include "gadgets/gauge.h"
#include "gadgets/inputline.h"
#include "gadgets/listbox.h"
#include "gadgets/scrollbar.h"
#include "gadgets/stattext.h"
#include "gadgets/titlebar.h"
#include "gadgets/wframe.h"
#include "graphics/window.h"
#include "graphics/fontsys.h"

namespace {

constexpr int BoxCaptionX = 20;       // an item box's caption starts here
constexpr int LabelMargin = 4;        // a static text keeps this much free on the right

// The values brothers in container already use, read by get (null for a
// brother of another class).
template <class T, class Get>
std::set<int> TakenValues(TZone* container, Get get) {
  std::set<int> taken;
  // Without a container nothing is taken, and the callers get their first value.
  if (!container) return taken;
  for (TObject* son = container->Son(); son; son = son->Next())
    if (auto* same = dynamic_cast<T*>(son)) taken.insert(get(same));
  return taken;
}

// With 1, 2 and 4 taken and first at 1, the result is 3.
int LowestFree(const std::set<int>& taken, int first) {
  int value = first;
  while (taken.count(value)) value++;
  return value;
}

// Masks are joined bit by bit, so a box with several bits blocks each of them: masks 1 and 4 give
// 5, and the next box gets 2. Bit 31 is left out as the sign bit; when the other 31 are used, the
// result is 1 again.
int FreeMask(TZone* container) {
  int used = 0;
  for (int mask : TakenValues<TCheckBox>(container, [](TCheckBox* b) { return b->Mask; }))
    used |= mask;
  for (int bit = 0; bit < 31; bit++)
    if (!(used & (1 << bit))) return 1 << bit;
  return 1;
}

// The command of the next plain button: brothers anywhere in the form count.
int FreeCommand(TZone* container) {
  // Climbs to the nearest window, or to the topmost zone if there is none, so that buttons in
  // different group boxes get different commands.
  TZone* form = container;
  while (form && form->Father() && !dynamic_cast<TWindow*>(form)) form = form->Father();
  std::set<int> taken;
  // A lambda cannot call itself by name, so it is handed to itself as self.
  auto collect = [&taken](auto&& self, TObject* o) -> void {
    if (auto* button = dynamic_cast<TButton*>(o)) taken.insert(button->Command);
    if (auto* list = dynamic_cast<TListBox*>(o)) taken.insert(list->Command);
    if (auto* bar = dynamic_cast<TScrollBar*>(o)) taken.insert(bar->Command);
    for (TObject* son = o->Son(); son; son = son->Next()) self(self, son);
  };
  if (form) collect(collect, form);
  return LowestFree(taken, FirstButtonCommand);
}

// Returns a new copy, which the caller owns, cut to width pixels. The copy is as long as the
// caption and so has room for the cut text; without a font system it stays uncut.
char* Cut(const char* caption, int width, bool hotKey) {
  char* text = SafeStrDup(caption);
  if (!text || !FontSystem) return text;
  if (hotKey)
    FontSystem->TruncSysStr(width, caption, text);
  else
    FontSystem->TruncStr(width, caption, text);
  return text;
}

}  // namespace

const char* KindName(int kind) {
  // Must follow the order of TGadgetKind. A kind added there without a name here would leave a
  // null pointer in the table.
  static const char* const names[NbGadgetKinds] = {
      "Button",      "OK",    "Cancel",     "Check box", "Radio box",    "Group box",
      "Static text", "Gauge", "Input line", "List box",  "V scroll bar", "H scroll bar"};
  return kind >= 0 && kind < NbGadgetKinds ? names[kind] : "";
}

TZone* MakeGadget(int kind, int x, int y, TZone* container) {
  switch (kind) {
    case KindButton:
      return new TStdButton(x, y, 80, FreeCommand(container), 0, 0, "&Button", nullptr);
    case KindOk:
      return new TOkButton(x, y);
    case KindCancel:
      return new TCancelButton(x, y);
    case KindCheckBox:
      return new TCheckBox(x, y, 120, 0, FreeMask(container), "&Check box");
    case KindRadioBox:
      // Radio values are counted per container, so each group box starts again at 1.
      return new TRadioBox(
          x, y, 120, 0,
          LowestFree(TakenValues<TRadioBox>(container, [](TRadioBox* b) { return b->Value; }), 1),
          "&Radio box");
    case KindGroupBox:
      return new TGroupBox(x, y, 160, 80, "Group");
    case KindStaticText:
      return new TStaticText(x, y, 120, 24, "Text");
    case KindGauge:
      return new TGauge(x, y, 120, 20);
    case KindInputLine:
      return new TInputLine(x, y, 160, NewInputLength);
    case KindListBox: {
      auto* list = new TListBox(x, y, 140, 96, FreeCommand(container));
      list->AddItem("First item");
      list->AddItem("Second item");
      return list;
    }
    case KindVScrollBar:
      return new TScrollBar(x, y, ScrollBarSize, 96, FreeCommand(container));
    case KindHScrollBar:
      return new TScrollBar(x, y, 120, ScrollBarSize, FreeCommand(container));
    default:
      return nullptr;
  }
}

bool IsDecoration(TObject* object) {
  return dynamic_cast<TWindowFrame*>(object) || dynamic_cast<TTitleBar*>(object) ||
         dynamic_cast<TWindowBack*>(object);
}

bool IsContainer(TZone* zone) { return dynamic_cast<TGroupBox*>(zone) != nullptr; }

bool HasCaption(TZone* gadget) {
  return dynamic_cast<TStdButton*>(gadget) || dynamic_cast<TItemBox*>(gadget) ||
         dynamic_cast<TGroupBox*>(gadget) || dynamic_cast<TStaticText*>(gadget) ||
         dynamic_cast<TInputLine*>(gadget);
}

std::string CaptionOf(TZone* gadget) {
  const char* text = nullptr;
  if (auto* button = dynamic_cast<TStdButton*>(gadget)) text = button->ParamText;
  if (auto* box = dynamic_cast<TItemBox*>(gadget)) text = box->Text;
  if (auto* label = dynamic_cast<TStaticText*>(gadget)) text = label->Text;
  if (auto* line = dynamic_cast<TInputLine*>(gadget)) text = line->Text();
  // Handled apart from the others because one padding space is taken off each end: " Group " gives
  // "Group".
  if (auto* group = dynamic_cast<TGroupBox*>(gadget); group && group->Text) {
    std::string title = group->Text;   // " %s "
    if (!title.empty() && title.front() == ' ') title.erase(0, 1);
    if (!title.empty() && title.back() == ' ') title.pop_back();
    return title;
  }
  return text ? text : "";
}

void SetCaption(TZone* gadget, const char* caption) {
  // An empty caption is treated as none, so the branches below have just null to deal with.
  if (caption && !*caption) caption = nullptr;
  if (auto* button = dynamic_cast<TStdButton*>(gadget)) {
    SafeFree(button->ParamText);
    button->ParamText = SafeStrDup(caption);
    button->Init2();
  } else if (auto* box = dynamic_cast<TItemBox*>(gadget)) {
    SafeFree(box->Text);
    // The caption has the box's width less its starting offset: a box 120 wide leaves 100 pixels.
    // The width must therefore be final before the caption is set.
    box->Text = Cut(caption, box->Where.L() - BoxCaptionX, true);
    // A caption without a hot key leaves the old ScanCode in place.
    if (const int key = HotKeyOf(box->Text)) box->ScanCode = key;
  } else if (auto* label = dynamic_cast<TStaticText*>(gadget)) {
    SafeFree(label->Text);
    label->Text = Cut(caption, label->Where.L() - LabelMargin, false);
  } else if (auto* line = dynamic_cast<TInputLine*>(gadget)) {
    line->SetText(caption ? caption : "");
  } else if (auto* group = dynamic_cast<TGroupBox*>(gadget)) {
    SafeFree(group->Text);
    if (caption) {
      // Two spaces and the closing zero: "Group" needs 8 bytes.
      const size_t size = std::strlen(caption) + 3;
      group->Text = static_cast<char*>(SafeMAlloc(size));
      if (group->Text) std::snprintf(group->Text, size, " %s ", caption);
    }
  }
}

int FixedHeight(TZone* gadget) {
  if (dynamic_cast<TStdButton*>(gadget)) return StdButtonHeight;
  if (dynamic_cast<TInputLine*>(gadget)) return InputLineHeight;
  if (dynamic_cast<TItemBox*>(gadget)) return ItemBoxHeight;
  return 0;
}

// A list box's bar stays at its right edge, its range as the list sets it.
void AfterResize(TZone* gadget) {
  // A button is initialised again for its new width, a list box lays out its parts, and other
  // gadgets need nothing.
  if (auto* button = dynamic_cast<TStdButton*>(gadget)) button->Init2();
  if (auto* list = dynamic_cast<TListBox*>(gadget)) list->Layout();
}
