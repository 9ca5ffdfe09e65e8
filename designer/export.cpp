/*
 * Turns a form held in memory into the source text of a C++ function that builds it again. Run
 * writes the expression for the window, then walks its sons; each gadget gets a constructor call
 * from Expression and, from Adjustments, statements for what that call does not carry. Statements
 * gather in Body and include names in Headers on the way, so the text is put together last, when
 * the headers are known. Adjustments finds status and option differences by comparing an object
 * with the registered prototype of its class.
 */
#include "export.h"

#include <cstdio>
#include <set>
#include <string>

#include "gadgets/box.h"
#include "gadgets/button.h"
#include "gadgets/dialog.h"
#include "gadgets/formdlg.h"
#include "gadgets/gauge.h"
#include "gadgets/inputline.h"
#include "gadgets/listbox.h"
#include "gadgets/scrollbar.h"
#include "gadgets/stattext.h"
#include "gadgets/stdwin.h"
#include "gadgets/titlebar.h"
#include "kinds.h"
#include "mecanism/atom.h"

namespace {

// Bits that come and go with the mouse and the selection. formfile.cpp has the same mask, and the
// two must agree if the exported code and the saved record are to drop the same bits.
constexpr int TransientStatus = SfMouseInside | SfSelected | SfPressed | SfHighlighted;

// A C++ string literal of text, or nullptr.
std::string Literal(const char* text) {
  if (!text) return "nullptr";
  std::string out = "\"";
  // Read as unsigned, so that a byte above 127 gives three octal digits and not a sign-extended
  // number.
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; c++) {
    if (*c == '"' || *c == '\\') {
      out += '\\';
      out += static_cast<char>(*c);
    } else if (*c < 32 || *c > 126) {
      // An octal escape ends after three digits, hence the zero padding: a newline followed by the
      // digit 1 becomes \0121, which reads back as those two characters.
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", *c);
      out += octal;
    } else {
      out += static_cast<char>(*c);
    }
  }
  return out + "\"";
}

// An empty string is written as nullptr, not as an empty literal, so a form without a title passes
// a null title.
std::string Literal(const std::string& text) { return Literal(text.empty() ? nullptr : text.c_str()); }

std::string Args(std::initializer_list<long> values) {
  std::string out;
  for (long v : values) out += (out.empty() ? "" : ", ") + std::to_string(v);
  return out;
}

// Good for one Run: Body, Headers and Count grow during the walk and are not reset.
class TExporter {
 public:
  std::string Run(TWindow* form, const char* function) {
    const std::string root = RootExpression(form);
    Body += "  auto* form = " + root + ";\n";
    Adjust("form", form);
    Sons("form", form);
    // Literal escapes line breaks, so a title cannot run out of this one-line comment.
    std::string text = "// Built by orvex-designer: " + Literal(TitleOf(form)) + ".\n";
    for (const std::string& header : Headers) text += "#include \"" + header + "\"\n";
    text += "\n" + ReturnType + " " + function + "() {\n" + Body + "  return form;\n}\n";
    return text;
  }

 private:
  static std::string TitleOf(TWindow* form) {
    for (TObject* son = form->Son(); son; son = son->Next())
      if (auto* bar = dynamic_cast<TTitleBar*>(son)) return bar->Title ? bar->Title : "";
    return "";
  }

  std::string RootExpression(TWindow* form) {
    const TRect& w = form->Where;
    const std::string geometry = Args({w._P1._X, w._P1._Y, w.L(), w.H()});
    const std::string title = Literal(TitleOf(form));
    // An object that passes both tests must be written as TFormDialog, so this one stands before
    // TDialog. Any other window is written as TStdWindow.
    if (dynamic_cast<TFormDialog*>(form)) {
      Need("gadgets/formdlg.h", "TFormDialog*");
      return "new TFormDialog(" + geometry + ", " + title + ")";
    }
    if (dynamic_cast<TDialog*>(form)) {
      Need("gadgets/dialog.h", "TDialog*");
      return "new TDialog(" + geometry + ", " + title + ")";
    }
    Need("gadgets/stdwin.h", "TStdWindow*");
    return "new TStdWindow(" + geometry + ", " + title + ", " +
           (form->GetOptions(OfStdWindow) ? "TRUE" : "FALSE") + ")";
  }

  // The set keeps each header once and in sorted order, however many gadgets ask for it. The
  // return type is given by RootExpression alone.
  void Need(const char* header, const char* returnType = nullptr) {
    Headers.insert(header);
    if (returnType) ReturnType = returnType;
  }

  // The gadgets of container, each made and inserted in order.
  void Sons(const std::string& name, TZone* container) {
    for (TObject* son = container->Son(); son; son = son->Next()) {
      auto* zone = dynamic_cast<TZone*>(son);
      if (!zone || IsDecoration(son)) continue;
      const std::string made = Expression(zone);
      // No constructor call is known for this class. The gadget and whatever it holds are skipped,
      // and a comment in the generated code marks the gap.
      if (made.empty()) {
        Body += "  // " + std::string(zone->Ident) + " cannot be written in code: left out.\n";
        continue;
      }
      // A gadget with nothing to set and no sons to take needs no variable and is made inside the
      // Insert call.
      const bool plain = !IsContainer(zone) && !NeedsAdjusting(zone);
      if (plain) {
        Body += "  " + name + "->Insert(" + made + ");\n";
        continue;
      }
      // Count runs on through nested groups, so names stay unique in the one generated function: a
      // group box may be gadget1 and a check box in it gadget2.
      const std::string gadget = "gadget" + std::to_string(++Count);
      Body += "  auto* " + gadget + " = " + made + ";\n";
      Adjust(gadget, zone);
      // The group box is filled before it is itself inserted into its father.
      if (IsContainer(zone)) Sons(gadget, zone);
      Body += "  " + name + "->Insert(" + gadget + ");\n";
    }
  }

  // Gives the constructor call for z, or "" when its class has none here. The order of the tests
  // matters: the check box and the radio box come before TItemBox so that Mask and Value reach the
  // call.
  std::string Expression(TZone* z) {
    const TRect& w = z->Where;
    const long x = w._P1._X, y = w._P1._Y, width = w.L(), height = w.H();
    if (auto* b = dynamic_cast<TStdButton*>(z)) {
      Need("gadgets/button.h");
      const std::string text = b->ParamText ? b->ParamText : "";
      // The short constructor takes just a position, so command, key, text and width must match
      // what it stands for. An OK button widened from 60 to 70 is written as a TStdButton with its
      // values spelled out.
      if (b->Mapp && b->Command == CmOk && b->ScanCode == KbEnter && text == "OK" && width == 60)
        return "new TOkButton(" + Args({x, y}) + ")";
      if (b->Mapp && b->Command == CmCancel && b->ScanCode == KbEscape && text == "Cancel" &&
          width == 80)
        return "new TCancelButton(" + Args({x, y}) + ")";
      return "new TStdButton(" + Args({x, y, width, b->Command, b->ScanCode, b->ButtonOptions}) +
             ", " + Literal(b->ParamText) + ", nullptr)";
    }
    if (auto* c = dynamic_cast<TCheckBox*>(z)) {
      Need("gadgets/box.h");
      return "new TCheckBox(" + Args({x, y, width, c->ButtonOptions, c->Mask}) + ", " +
             Literal(c->Text) + ")";
    }
    if (auto* r = dynamic_cast<TRadioBox*>(z)) {
      Need("gadgets/box.h");
      return "new TRadioBox(" + Args({x, y, width, r->ButtonOptions, r->Value}) + ", " +
             Literal(r->Text) + ")";
    }
    if (auto* i = dynamic_cast<TItemBox*>(z)) {
      Need("gadgets/box.h");
      return "new TItemBox(" + Args({x, y, width, i->ButtonOptions}) + ", " + Literal(i->Text) + ")";
    }
    // The stored title has a space on either side; CaptionOf takes them off before the title is
    // passed on.
    if (dynamic_cast<TGroupBox*>(z)) {
      Need("gadgets/box.h");
      return "new TGroupBox(" + Args({x, y, width, height}) + ", " + Literal(CaptionOf(z)) + ")";
    }
    if (auto* s = dynamic_cast<TStaticText*>(z)) {
      Need("gadgets/stattext.h");
      return "new TStaticText(" + Args({x, y, width, height}) + ", " + Literal(s->Text) + ")";
    }
    if (dynamic_cast<TGauge*>(z)) {
      Need("gadgets/gauge.h");
      return "new TGauge(" + Args({x, y, width, height}) + ")";
    }
    if (auto* line = dynamic_cast<TInputLine*>(z)) {
      Need("gadgets/inputline.h");
      return "new TInputLine(" + Args({x, y, width, line->MaxLength}) + ")";
    }
    if (auto* list = dynamic_cast<TListBox*>(z)) {
      Need("gadgets/listbox.h");
      return "new TListBox(" + Args({x, y, width, height, list->Command}) + ")";
    }
    if (auto* bar = dynamic_cast<TScrollBar*>(z)) {
      Need("gadgets/scrollbar.h");
      return "new TScrollBar(" + Args({x, y, width, height, bar->Command}) + ")";
    }
    // Compared by register number and not by cast, so that an object of a class derived from
    // TButton with its own number is not written as a plain TButton.
    if (z->Register == REGTBUTTON) {
      auto* b = static_cast<TButton*>(z);
      Need("gadgets/button.h");
      return "new TButton(" + Args({x, y, width, height, b->Command, b->ScanCode, b->ButtonOptions}) + ")";
    }
    return "";
  }

  // What the constructor does not give: status and option bits other than
  // the class's own, a key or command other than the caption's.
  bool NeedsAdjusting(TZone* z) { return !Adjustments("x", z).empty(); }

  void Adjust(const std::string& name, TZone* z) { Body += Adjustments(name, z); }

  // Builds the statements that bring a newly constructed object to the state of z. Without a
  // prototype it returns nothing at all, items and text included.
  std::string Adjustments(const std::string& name, TZone* z) {
    std::string out;
    TObject* prototype = Prototype(z);
    if (!prototype) return out;
    // The passing bits are masked on both sides, so a gadget that happens to be selected while
    // exporting gets no Status line.
    const int status = z->Status & ~TransientStatus;
    const int expected = (prototype->Status & ~TransientStatus);
    if (status != expected) out += Hex("  " + name + "->Status = ", status);
    if (z->Options != prototype->Options) out += Hex("  " + name + "->Options = ", z->Options);
    if (auto* item = dynamic_cast<TItemBox*>(z)) {
      // The key that follows from the caption needs no line; one set apart from it does.
      if (item->ScanCode != HotKeyOf(item->Text))
        out += "  " + name + "->ScanCode = " + std::to_string(item->ScanCode) + ";\n";
      if (item->Command != 0)
        out += "  " + name + "->Command = " + std::to_string(item->Command) + ";\n";
    }
    if (auto* line = dynamic_cast<TInputLine*>(z); line && line->Text() && *line->Text())
      out += "  " + name + "->SetText(" + Literal(line->Text()) + ");\n";
    // Items go out before the selection, whose index refers to them. A negative index means no
    // selection.
    if (auto* list = dynamic_cast<TListBox*>(z)) {
      for (int i = 0; i < list->Count(); i++)
        out += "  " + name + "->AddItem(" + Literal(list->Item(i)) + ");\n";
      if (list->Selected() >= 0)
        out += "  " + name + "->SetSelected(" + std::to_string(list->Selected()) + ");\n";
    }
    if (auto* bar = dynamic_cast<TScrollBar*>(z); bar && !dynamic_cast<TListBox*>(z->Father())) {
      // Prototype was not null above. The cast relies on the register number naming the scroll
      // bar's own class.
      auto* fresh = static_cast<TScrollBar*>(Prototype(z));
      if (bar->Minimum != fresh->Minimum || bar->Maximum != fresh->Maximum ||
          bar->PageSize != fresh->PageSize)
        out += "  " + name + "->SetRange(" + Args({bar->Minimum, bar->Maximum, bar->PageSize}) + ");\n";
      if (bar->Value != fresh->Value)
        out += "  " + name + "->SetValue(" + std::to_string(bar->Value) + ");\n";
    }
    // to_string promotes the char to int, so group 2 is written as the digit 2.
    if (auto* window = dynamic_cast<TWindow*>(z); window && window->ColorGroup != 1 &&
                                                  dynamic_cast<TFormDialog*>(z))
      out += "  " + name + "->SetColorGroup(" + std::to_string(window->ColorGroup) + ");\n";
    return out;
  }

  // Pads to at least four hexadecimal digits: 18 gives 0x0012.
  static std::string Hex(const std::string& start, int value) {
    char number[16];
    std::snprintf(number, sizeof number, "0x%04X", value);
    return start + number + ";\n";
  }

  // The class's registered prototype: a default-built object whose bits are
  // those every constructor of the class gives.
  static TObject* Prototype(TZone* z) {
    // The register number is used as an index, so it is checked against both ends of the table
    // first.
    if (z->Register < 0 || z->Register >= NbRegObjects) return nullptr;
    return dynamic_cast<TObject*>(RegObjects[z->Register]);
  }

  std::set<std::string> Headers;
  std::string ReturnType = "TWindow*";
  std::string Body;
  int Count = 0;
};

}  // namespace

std::string ExportCpp(TWindow* form, const char* function) {
  TExporter exporter;
  return exporter.Run(form, function);
}
