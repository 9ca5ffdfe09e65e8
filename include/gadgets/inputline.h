// TInputLine: one line of editable text in a sunken field.
//
// Keys while it has the focus: printable characters are typed at the caret
// (inserted, or over the character at the caret after Ins), Left/Right,
// Home/End, Ctrl+Left/Right by words, Backspace and Del (Ctrl+Backspace a
// word), Shift with any of the moves extends the selection, Ctrl+A selects
// everything; Ctrl+C or Ctrl+Ins copies, Ctrl+X or Shift+Del cuts, Ctrl+V or
// Shift+Ins pastes through the clipboard. Every printable character is
// consumed, even one that is refused, so that letters typed in the line never
// trigger a button's hot key; Tab, Enter and Escape are left to the dialog.
// The mouse places the caret, a drag selects, a double click selects a word.
// A text wider than the field scrolls sideways to keep the caret visible.
//
// A validator (owned) may refuse single characters as they are typed or
// pasted, and the whole text when the line's dialog ends with CmOk. A static
// text made as a label (OfLabel) just before the line gives the line the
// focus on its hot key.
//
// Record (GetData/SetData): MaxLength + 1 bytes, the text terminated.
#ifndef ORVEX_GADGETS_INPUTLINE_H
#define ORVEX_GADGETS_INPUTLINE_H

#include <string>

#include "graphics/zone.h"

constexpr int InputLineHeight = 23;  // as a standard button, so that rows line up

// Decides what an input line accepts. The default accepts everything.
class TValidator {
 public:
  virtual ~TValidator() = default;
  // Non-zero when the character (code page 437, 32 to 255) may be typed.
  virtual int IsValidInput(unsigned char c);
  // Non-zero when the whole text may leave the line (asked when its dialog
  // ends with CmOk; a refusal keeps the dialog open with the line focused).
  virtual int IsValid(const char* text);
};

// Accepts only the characters of a set, for instance "0123456789".
class TFilterValidator : public TValidator {
 public:
  explicit TFilterValidator(const char* allowed);
  int IsValidInput(unsigned char c) override;

 private:
  std::string Allowed;
};

class TInputLine : public TZone {
 public:
  char* Data;             // MaxLength + 1 bytes, terminated; owned
  int MaxLength;          // characters the line holds, 0 to MaxStringLength
  int CurPos;             // caret: index of the character it stands before
  int Anchor;             // other end of the selection; == CurPos when none
  int FirstPos;           // first character shown (sideways scrolling)
  int Overwrite;          // non-zero after Ins: typing replaces characters
  TValidator* Validator;  // owned, or null. Not streamed.

  TInputLine();
  // InputLineHeight high; maxLength is clamped to 0..MaxStringLength.
  TInputLine(int x, int y, int width, int maxLength);
  TInputLine(const TRect& where, int maxLength);
  ~TInputLine() override;
  // Empty text; OfSelectable; the caret at the start, insert mode.
  void Init(int maxLength);
  // Frees Data and the validator, then TAtom::Done.
  void Done();

  TAtom* Duplicate() override;
  // Record: TZone's, MaxLength as a stream int, the text as a stream string.
  // Read refuses a MaxLength outside 0..MaxStringLength or a text longer than
  // MaxLength with error 119.
  void Write(TDisk* disk) override;
  void Read(TDisk* disk) override;

  // The text, cut to MaxLength; the caret goes after it, nothing selected.
  void SetData(void* data) override;
  void GetData(void* data) override;
  int DataSize() override;

  // Keeps the shift state of a key for KeyDown (Shift+Del, Shift+moves).
  void HandleEvent(TEvent* e) override;
  int KeyDown(int key) override;
  // A press inside: the focus, the caret under the pointer, a drag begins
  // (Shift extends the selection instead).
  int MouseLDown(TPoint& where, int buttons) override;
  int MouseMove(TPoint& where, int buttons) override;
  int MouseLUp(TPoint& where, int buttons) override;
  // Selects the word under the pointer.
  int MouseDblClc(TPoint& where, int buttons) override;
  // The caret and the focus mark follow the selection.
  int HandleCommand(int32_t command, char info08b, short info16b, int32_t info32b,
                    void* infoPtr) override;
  void Draw(TRect& area) override;

  // Replaces the text (cut to MaxLength); the caret after it.
  void SetText(const char* text);
  const char* Text() const { return Data; }
  // Replaces the validator (the line takes it; null for none).
  void SetValidator(TValidator* validator);
  // The validator's verdict on the whole text; true without a validator.
  bool Valid();
  // Selection [from, to) in characters, clamped; the caret goes to `to`.
  void Select(int from, int to);
  using TObject::Select;
  bool HasSelection() const { return Anchor != CurPos; }

 private:
  void Edited();
  void MoveCaret(int pos, bool extend);
  void DragTo(TPoint& where);  // where on the screen
  // Puts text (a run of typed or pasted characters) at the caret, replacing
  // the selection; characters the validator refuses are dropped. Returns the
  // number placed; characters beyond MaxLength are dropped too.
  int Place(const char* text, int length);
  void DeleteSelection();
  void DeleteRange(int from, int to);
  void Copy();
  void Paste();
  int WordLeft(int pos) const;
  int WordRight(int pos) const;
  void ScrollToCaret();
  int PosAt(int x);  // x in the zone's coordinates
  // Width of the characters from..to, counted until it reaches limit.
  int SpanWidth(int from, int to, int limit = MaxTextWidth) const;
  int Room() const;  // width of the field's text area
  int VisibleEnd() const;
  void DrawText(int x, int y, int from, int to, int ink);
  int Length() const;

  static constexpr int MaxTextWidth = 1 << 30;
  int Chars = 0;     // strlen(Data), kept up to date
  int KeyShift = 0;  // shift state of the key being handled
  bool Dragging = false;
};

extern short REGTINPUTLINE;
extern const char* IDENTTINPUTLINE;

#endif
