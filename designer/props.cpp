/*
 * Runs the dialog that edits the selected gadget, or the form itself when no gadget is selected.
 * Build creates the fields that suit the object and fills them with its present values; Apply
 * reads them back and writes them to the object after OK. Until then the object is untouched, so
 * Cancel has nothing to undo. The fields belong to the dialog, which is why Apply must run before
 * Run deletes it, and a field pointer left null tells Apply that the field was not shown.
 */
#include "props.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/error.h"
#include "editor.h"
#include "formfile.h"
#include "gadgets/box.h"
#include "gadgets/button.h"
#include "gadgets/dialog.h"
#include "gadgets/formdlg.h"
#include "gadgets/inputline.h"
#include "gadgets/listbox.h"
#include "gadgets/scrollbar.h"
#include "gadgets/stattext.h"
#include "graphics/window.h"
#include "kinds.h"

namespace {

// Commands private to this dialog: the Add and Remove buttons send them and TCatcher picks them
// out.
constexpr int CmAddItem = 4201;
constexpr int CmRemoveItem = 4202;

// Bits of the options group's value.
struct TOptionBit {
  const char* Name;
  int Bit;
};
// The dialog's own numbering, used as check box masks in one group. It is independent of the Sf,
// Of and Bo flags; CurrentOptions and ApplyOptions translate between the two and must cover the
// same bits.
enum {
  OptDisabled = 1 << 0,
  OptActOnPress = 1 << 1,
  OptAutoRepeat = 1 << 2,
  OptCaseBlind = 1 << 3,
  OptFollowLeft = 1 << 4,
  OptFollowTop = 1 << 5,
  OptFollowRight = 1 << 6,
  OptFollowBottom = 1 << 7,
  OptLabel = 1 << 8,
};
const TOptionBit ButtonOptionBits[] = {{"&Disabled", OptDisabled},
                                       {"Act on &press", OptActOnPress},
                                       {"Auto-&repeat", OptAutoRepeat},
                                       {"Case-&blind key", OptCaseBlind}};
const TOptionBit FollowBits[] = {{"Follows &left", OptFollowLeft},
                                 {"Follows &top", OptFollowTop},
                                 {"Follows ri&ght", OptFollowRight},
                                 {"Follows botto&m", OptFollowBottom}};
// The position of a name is the colour group it stands for, so the order matters, and the loop in
// BuildColourGroups counts on five names.
const char* const GroupNames[] = {"&Silver", "&Blue", "&Green", "&Red", "&Yellow"};

const char* const Digits = "-0123456789";

std::string Number(long v) { return std::to_string(v); }

// Gives fallback for empty text, for anything left after the number and for values beyond 1048576
// either way (16384 * 64). The digit filter still lets "12-3" through; strtol stops at the second
// sign and the old value is kept.
int ParsedOr(const char* text, int fallback) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end || v < -MaxFormCoordinate * 64L || v > MaxFormCoordinate * 64L) return fallback;
  return static_cast<int>(v);
}

// The dialog's fields and what they edit.
class TPropertyDialog {
 public:
  // A null Gadget means that the form itself is edited.
  TPropertyDialog(TFormEditor& editor) : Editor(editor), Gadget(editor.Selected()) {}

  bool Run(const TModalRunner& run) {
    Build();
    const int result = run(Dialog);
    // Reads the fields, so it has to come before the dialog and its sons are deleted.
    if (result == CmOk) Apply();
    delete Dialog;
    return result == CmOk;
  }

 private:
  // Labels and lines in two columns; y grows as fields are added.
  TInputLine* Field(const char* label, const std::string& value, int x, int width, int length,
                    bool numeric) {
    Dialog->Insert(new TStaticText(x, Y, 86, 23, label, TRUE));
    auto* line = new TInputLine(x + 88, Y, width, length);
    if (numeric) line->SetValidator(new TFilterValidator(Digits));
    line->SetText(value.c_str());
    Dialog->Insert(line);
    return line;
  }

  void Build() {
    const bool form = Gadget == nullptr;
    const TRect where = form ? Editor.Form()->Where : Gadget->Where;
    const char* title = form ? "Form properties" : "Properties";
    Dialog = new TDialog(100, 20, 420, Height(), title);
    Dialog->Insert(new TStaticText(10, 28, 400, 20, form ? Editor.Form()->Ident : Gadget->Ident));
    Y = 52;
    if (form) {
      Caption = Field("&Title", Editor.Title(), 10, 300, 200, false);
    } else if (HasCaption(Gadget)) {
      Caption = Field("&Caption", CaptionOf(Gadget), 10, 300, 200, false);
    }
    if (Caption) Y += 28;
    // Command stays null for gadgets without a number, such as a group box, and Apply then leaves
    // the number alone.
    if (!form && NumberName()) {
      Command = Field(NumberName(), Number(NumberValue()), 10, 90, 11, true);
      if (auto* line = dynamic_cast<TInputLine*>(Gadget))
        Length = Field("Max &length", Number(line->MaxLength), 210, 90, 5, true);
      Y += 28;
    } else if (auto* line = dynamic_cast<TInputLine*>(Gadget)) {
      Length = Field("Max &length", Number(line->MaxLength), 10, 90, 5, true);
      Y += 28;
    }
    X = Field("&X", Number(where._P1._X), 10, 90, 6, true);
    YLine = Field("&Y", Number(where._P1._Y), 210, 90, 6, true);
    Y += 28;
    Width = Field("&Width", Number(where.L()), 10, 90, 6, true);
    HeightLine = Field("&Height", Number(where.H()), 210, 90, 6, true);
    Y += 32;
    if (form)
      BuildColourGroups();
    else
      BuildOptions();
    // With the form being edited Gadget is null, the cast gives null and no item fields appear.
    if (auto* list = dynamic_cast<TListBox*>(Gadget)) BuildItems(list);
    Dialog->Insert(new TOkButton(240, Height() - 36));
    Dialog->Insert(new TCancelButton(310, Height() - 36));
    Dialog->Insert(new TCatcher(*this));
    // The first line has the focus, its text selected: typing replaces it.
    TInputLine* first = Caption ? Caption : Command ? Command : X;
    // Named with its class because TInputLine has a Select of its own, used on the next line to
    // mark a range of text.
    first->TObject::Select();
    first->Select(0, static_cast<int>(std::string(first->Text() ? first->Text() : "").size()));
  }

  // Leaves room for the fields above the bottom buttons, which sit 36 pixels from the end. With
  // caption and number rows the options end at 284 and the buttons start at 294; a list box needs
  // 120 more for its items.
  int Height() const {
    if (!Gadget) return 340;
    return dynamic_cast<TListBox*>(Gadget) ? 450 : 330;
  }

  // The label also decides whether the number field exists at all. NumberValue and SetNumber test
  // the same classes in the same order, and the three must be changed together.
  const char* NumberName() const {
    if (dynamic_cast<TCheckBox*>(Gadget)) return "&Mask";
    if (dynamic_cast<TRadioBox*>(Gadget)) return "&Value";
    if (dynamic_cast<TButton*>(Gadget) || dynamic_cast<TListBox*>(Gadget) ||
        dynamic_cast<TScrollBar*>(Gadget))
      return "Co&mmand";
    return nullptr;
  }

  int NumberValue() const {
    if (auto* c = dynamic_cast<TCheckBox*>(Gadget)) return c->Mask;
    if (auto* r = dynamic_cast<TRadioBox*>(Gadget)) return r->Value;
    if (auto* b = dynamic_cast<TButton*>(Gadget)) return b->Command;
    if (auto* l = dynamic_cast<TListBox*>(Gadget)) return l->Command;
    if (auto* s = dynamic_cast<TScrollBar*>(Gadget)) return s->Command;
    return 0;
  }

  void SetNumber(int v) {
    if (auto* c = dynamic_cast<TCheckBox*>(Gadget)) c->Mask = v;
    else if (auto* r = dynamic_cast<TRadioBox*>(Gadget)) r->Value = v;
    else if (auto* b = dynamic_cast<TButton*>(Gadget)) b->Command = v;
    else if (auto* l = dynamic_cast<TListBox*>(Gadget)) l->Command = v;
    else if (auto* s = dynamic_cast<TScrollBar*>(Gadget)) s->Command = v;
  }

  void BuildOptions() {
    Options = new TGroupBox(10, Y, 400, 110, "Options");
    int row = 0;
    // Two columns 195 apart and rows 21 apart: column 1, row 2 lands at x 205, y 62.
    auto add = [&](const TOptionBit& o, int column, int at) {
      Options->Insert(new TCheckBox(10 + column * 195, 20 + at * 21, 185, BoCaseBlind, o.Bit, o.Name));
    };
    if (dynamic_cast<TButton*>(Gadget))
      for (const TOptionBit& o : ButtonOptionBits) add(o, 0, row++);
    row = 0;
    for (const TOptionBit& o : FollowBits) add(o, 1, row++);
    // A static text is no button, so the first place in the left column is free for it.
    if (dynamic_cast<TStaticText*>(Gadget)) add({"&Label", OptLabel}, 0, 0);
    // The group's Value joins the masks of its ticked boxes, so one number fills them all in, and
    // Apply reads one number back.
    Options->Value = CurrentOptions();
    Dialog->Insert(Options);
    Y += 116;
  }

  int CurrentOptions() const {
    int v = 0;
    if (Gadget->GetStatus(SfDisabled)) v |= OptDisabled;
    if (auto* b = dynamic_cast<TButton*>(Gadget)) {
      if (b->ButtonOptions & BoActOnPress) v |= OptActOnPress;
      if (b->ButtonOptions & BoAutoRepeat) v |= OptAutoRepeat;
      if (b->ButtonOptions & BoCaseBlind) v |= OptCaseBlind;
    }
    if (Gadget->GetOptions(OfFollowLeft)) v |= OptFollowLeft;
    if (Gadget->GetOptions(OfFollowTop)) v |= OptFollowTop;
    if (Gadget->GetOptions(OfFollowRight)) v |= OptFollowRight;
    if (Gadget->GetOptions(OfFollowBottom)) v |= OptFollowBottom;
    if (Gadget->GetOptions(OfLabel)) v |= OptLabel;
    return v;
  }

  // Sets or clears each flag it handles and leaves the object's other bits as they are.
  void ApplyOptions(int v) {
    auto status = [&](int bit, int flag) {
      if (v & bit) Gadget->SetStatus(flag); else Gadget->ClearStatus(flag);
    };
    auto option = [&](int bit, int flag) {
      if (v & bit) Gadget->SetOptions(flag); else Gadget->ClearOptions(flag);
    };
    // Gadgets other than buttons have no check boxes for these bits, so their disabled state is
    // not touched.
    if (auto* b = dynamic_cast<TButton*>(Gadget)) {
      status(OptDisabled, SfDisabled);
      auto bo = [&](int bit, int flag) {
        if (v & bit) b->ButtonOptions |= flag; else b->ButtonOptions &= ~flag;
      };
      bo(OptActOnPress, BoActOnPress);
      bo(OptAutoRepeat, BoAutoRepeat);
      bo(OptCaseBlind, BoCaseBlind);
    }
    option(OptFollowLeft, OfFollowLeft);
    option(OptFollowTop, OfFollowTop);
    option(OptFollowRight, OfFollowRight);
    option(OptFollowBottom, OfFollowBottom);
    if (dynamic_cast<TStaticText*>(Gadget)) option(OptLabel, OfLabel);
  }

  void BuildColourGroups() {
    Groups = new TGroupBox(10, Y, 400, 70, "Colour group");
    // Three to a row: group 4 comes second in the second row, at x 140, y 42.
    for (int g = 0; g < 5; g++)
      Groups->Insert(new TRadioBox(10 + (g % 3) * 130, 20 + (g / 3) * 22, 120, BoCaseBlind, g, GroupNames[g]));
    Groups->Value = Editor.SavedColorGroup();
    Dialog->Insert(Groups);
    Y += 76;
  }

  void BuildItems(TListBox* list) {
    Dialog->Insert(new TStaticText(10, Y, 200, 20, "Items"));
    // A working copy of the gadget's list. Add and Remove change this one, and Apply copies it
    // back after OK.
    Items = new TListBox(10, Y + 22, 240, 96, 0);
    for (int i = 0; i < list->Count(); i++) Items->AddItem(list->Item(i));
    Items->SetSelected(list->Selected());
    Dialog->Insert(Items);
    Dialog->Insert(new TStaticText(260, Y + 22, 150, 20, "&Item", TRUE));
    Item = new TInputLine(260, Y + 44, 150, MaxListItemLength);
    Dialog->Insert(Item);
    Dialog->Insert(new TStdButton(260, Y + 72, 70, CmAddItem, 0, BoCaseBlind, "&Add", nullptr));
    Dialog->Insert(new TStdButton(335, Y + 72, 75, CmRemoveItem, 0, BoCaseBlind, "Rem&ove", nullptr));
  }

  // Add and Remove of the items, inside the running dialog.
  void ItemCommand(int32_t command) {
    // An empty line adds nothing. After an addition the new item is selected and the line emptied
    // for the next.
    if (command == CmAddItem && Item->Text() && *Item->Text()) {
      Items->AddItem(Item->Text());
      Items->SetSelected(Items->Count() - 1);
      Item->SetText("");
      Items->Invalidate();
    } else if (command == CmRemoveItem && Items->Selected() >= 0) {
      // The list is rebuilt without the selected item. Texts and index are copied out first,
      // because Clear empties the list they come from.
      std::vector<std::string> kept;
      for (int i = 0; i < Items->Count(); i++)
        if (i != Items->Selected()) kept.push_back(Items->Item(i));
      const int at = Items->Selected();
      Items->Clear();
      for (const std::string& item : kept) Items->AddItem(item.c_str());
      // The selection stays at the same place or moves to the new last item: removing index 2 of
      // three selects 1, and removing a sole item gives -1.
      Items->SetSelected(at < Items->Count() ? at : Items->Count() - 1);
      Items->Invalidate();
    }
  }

  // A zone without size, inserted in the dialog just to receive commands. It returns 1 for the two
  // item commands and 0 for the rest, which it leaves unhandled.
  class TCatcher : public TZone {
   public:
    explicit TCatcher(TPropertyDialog& owner) : TZone(0, 0, 0, 0), Owner(owner) {}
    ~TCatcher() override {
      if (Destroyed == FALSE) Done();
    }
    int HandleCommand(int32_t command, char, short, int32_t, void*) override {
      if (command != CmAddItem && command != CmRemoveItem) return 0;
      Owner.ItemCommand(command);
      return 1;
    }
    // A plain reference will do, since Run deletes the dialog, and this zone with it, while the
    // owner still exists.
    TPropertyDialog& Owner;
  };

  // The order of the steps matters for a gadget: length and bounds are set before the caption,
  // because SetCaption cuts the text to the width the gadget has at that moment.
  void Apply() {
    TZone* target = Gadget;
    const TRect old = target ? target->Where : Editor.Form()->Where;
    TRect where;
    where._P1._X = ParsedOr(X->Text(), old._P1._X);
    where._P1._Y = ParsedOr(YLine->Text(), old._P1._Y);
    // Sizes are held between 1 and 4096, so 0 becomes 1 and 5000 becomes 4096. The right and
    // bottom edges are inclusive: x 10 with width 80 ends at 89.
    const int width = std::max(1, std::min(ParsedOr(Width->Text(), old.L()), MaxFormSize));
    const int height = std::max(1, std::min(ParsedOr(HeightLine->Text(), old.H()), MaxFormSize));
    where._P2._X = where._P1._X + width - 1;
    where._P2._Y = where._P1._Y + height - 1;
    if (!target) {
      Editor.SetTitle(Caption->Text());
      Editor.SetColorGroup(static_cast<char>(Groups->Value));
      Editor.SetBounds(nullptr, where);
      Editor.Changed();
      return;
    }
    if (auto* line = dynamic_cast<TInputLine*>(target); line && Length) {
      const int length = std::max(0, std::min(ParsedOr(Length->Text(), line->MaxLength), MaxStringLength));
      ResizeInput(line, length);
    }
    // Text that does not parse falls back to the present number, so the gadget keeps it.
    if (Command) SetNumber(ParsedOr(Command->Text(), NumberValue()));
    if (Options) ApplyOptions(Options->Value);
    Editor.SetBounds(target, where);
    if (auto* list = dynamic_cast<TListBox*>(target); list && Items) {
      list->Clear();
      for (int i = 0; i < Items->Count(); i++) list->AddItem(Items->Item(i));
      list->SetSelected(Items->Selected());
      // Lays the list out again now that the number of items may have changed.
      AfterResize(list);
    }
    if (Caption) SetCaption(target, Caption->Text());
    target->Invalidate();
    Editor.Changed();
  }

  // A new length keeps as much of the text as fits.
  static void ResizeInput(TInputLine* line, int length) {
    if (length == line->MaxLength) return;
    // Copied out before the old buffer is freed below.
    const std::string text = line->Text() ? line->Text() : "";
    // One byte more than the length, for the closing zero. If memory runs out, the line keeps its
    // old buffer and length.
    char* data = static_cast<char*>(SafeMAlloc(static_cast<unsigned long>(length) + 1));
    if (!data) return;
    SafeFree(line->Data);
    line->Data = data;
    // The new buffer must hold a valid empty string, and MaxLength the new limit, before SetText
    // works on them.
    line->Data[0] = '\0';
    line->MaxLength = length;
    line->SetText(text.c_str());
  }

  TFormEditor& Editor;
  TZone* Gadget;
  TDialog* Dialog = nullptr;
  // Top of the next free row while the dialog is being built.
  int Y = 0;
  TInputLine* Caption = nullptr;
  TInputLine* Command = nullptr;
  TInputLine* Length = nullptr;
  TInputLine *X = nullptr, *YLine = nullptr, *Width = nullptr, *HeightLine = nullptr;
  TGroupBox* Options = nullptr;
  TGroupBox* Groups = nullptr;
  TListBox* Items = nullptr;
  TInputLine* Item = nullptr;
};

}  // namespace

// True means that OK was pressed and the values were applied; Cancel and an editor without a form
// both give false.
bool EditProperties(TFormEditor& editor, const TModalRunner& run) {
  if (!editor.Form()) return false;
  TPropertyDialog dialog(editor);
  return dialog.Run(run);
}
