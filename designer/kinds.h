// The gadgets the designer knows: the kinds of its palette, how each is made
// with its default look, and what of a gadget the designer edits (caption,
// fixed height, whether it holds other gadgets).
#ifndef ORVEX_DESIGNER_KINDS_H
#define ORVEX_DESIGNER_KINDS_H

#include <string>

class TObject;
class TZone;

// Palette order.
enum TGadgetKind : int {
  KindButton,
  KindOk,
  KindCancel,
  KindCheckBox,
  KindRadioBox,
  KindGroupBox,
  KindStaticText,
  KindGauge,
  KindInputLine,
  KindListBox,
  KindVScrollBar,
  KindHScrollBar,
  NbGadgetKinds
};

// The command a new plain button, list box or scroll bar posts: the lowest
// from here that no gadget of the form posts yet.
constexpr int FirstButtonCommand = 100;
// The length a new input line takes.
constexpr int NewInputLength = 32;

// The palette caption of a kind.
const char* KindName(int kind);

// A new gadget of kind with its top-left at (x, y) in container's
// coordinates (not inserted). A check box takes the lowest bit, a radio box
// the lowest value from 1, and a button the lowest command from
// FirstButtonCommand, that no brother in container has yet.
TZone* MakeGadget(int kind, int x, int y, TZone* container);

// The window's frame, title bar and back: parts of the form, not gadgets.
bool IsDecoration(TObject* object);
// A gadget that holds gadgets placed inside it (a group box).
bool IsContainer(TZone* zone);

// The gadget's caption as the user edits it (a button's text as given, a
// group box's title without its padding, an input line's first text), or ""
// without one.
bool HasCaption(TZone* gadget);
std::string CaptionOf(TZone* gadget);
// Sets the caption as the gadget's constructor would (cut to the width,
// the hot key taken from the '&'), and lays the gadget out again.
void SetCaption(TZone* gadget, const char* caption);

// The height a gadget always has (buttons, check and radio boxes), or 0 when
// any height will do.
int FixedHeight(TZone* gadget);
// Lays the gadget out again after its size changed.
void AfterResize(TZone* gadget);

#endif
