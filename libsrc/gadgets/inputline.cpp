// TInputLine: construction and stream form, the data record, keys, mouse,
// sideways scrolling and drawing; the validators.
#include "gadgets/inputline.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "common/clipboard.h"
#include "common/error.h"
#include "graphics/fontsys.h"
#include "mecanism/disk.h"
#include "platform/gr/gr.h"

// Edits one line of text in a field that scrolls sideways. Data holds up to MaxLength characters
// and a terminator, with their number in Chars; CurPos is the caret, Anchor the other end of the
// selection and FirstPos the first character shown. Keys and mouse change these through MoveCaret,
// Select, Place and DeleteRange, and Edited then scrolls the caret into view and asks for a
// redraw. Typed and pasted characters pass the validator one by one, while SetText stores its text
// unfiltered and Valid judges the whole.
short REGTINPUTLINE = 0;
const char* IDENTTINPUTLINE = "TInputLine";

namespace {

// The bevel takes 2 pixels, the focus mark 1 more; the text starts after a
// pixel of air.
constexpr int FieldInset = 2;
constexpr int TextInset = 4;

// Bytes from 128 up count as word characters whatever isalnum says of them, so they do not split a
// word.
bool IsWordChar(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 128; }
bool IsPrintable(int key) { return key >= 32 && key < 256 && key != 127; }

int ClampedLength(int maxLength) { return std::clamp(maxLength, 0, MaxStringLength); }

int CharWidth(unsigned char c) {
  if (!FontSystem) return 0;
  const char text[2] = {static_cast<char>(c), '\0'};
  return FontSystem->WidthStr(text);
}

}  // namespace

// ---- Validators ----------------------------------------------------------------

int TValidator::IsValidInput(unsigned char) { return 1; }

int TValidator::IsValid(const char*) { return 1; }

TFilterValidator::TFilterValidator(const char* allowed) : Allowed(allowed ? allowed : "") {}

int TFilterValidator::IsValidInput(unsigned char c) {
  // An empty Allowed refuses every character.
  return c != '\0' && Allowed.find(static_cast<char>(c)) != std::string::npos;
}

// ---- Construction and stream form ----------------------------------------------

TInputLine::TInputLine() { Init(0); }

TInputLine::TInputLine(int x, int y, int width, int maxLength)
    : TZone(x, y, width, InputLineHeight) {
  Init(maxLength);
}

TInputLine::TInputLine(const TRect& where, int maxLength) : TZone(where) { Init(maxLength); }

TInputLine::~TInputLine() {
  if (Destroyed == FALSE) Done();
}

void TInputLine::Init(int maxLength) {
  Register = REGTINPUTLINE;
  Ident = IDENTTINPUTLINE;
  SetOptions(OfSelectable);
  MaxLength = ClampedLength(maxLength);
  // One byte more than MaxLength, for the terminator. Data can be null after a failed allocation,
  // which is why the editing entry points test it.
  Data = static_cast<char*>(SafeMAlloc(MaxLength + 1));
  if (Data) Data[0] = '\0';
  Chars = 0;
  CurPos = Anchor = FirstPos = 0;
  Overwrite = 0;
  Validator = nullptr;
}

void TInputLine::Done() {
  SafeFree(Data);
  // The field owns its validator.
  delete Validator;
  Validator = nullptr;
  TAtom::Done();
}

TAtom* TInputLine::Duplicate() { return new TInputLine(); }

void TInputLine::Write(TDisk* disk) {
  TZone::Write(disk);
  WriteInt(disk, MaxLength);
  WriteString(disk, Data);
}

void TInputLine::Read(TDisk* disk) {
  TZone::Read(disk);
  int maxLength = 0;
  ReadBoundedInt(disk, &maxLength, 0, MaxStringLength);
  if (Error != 0) return;
  char* text = nullptr;
  ReadString(disk, &text);
  // A text longer than the limit read just before it, say 12 characters for a limit of 10, marks
  // the record as damaged.
  if (Error == 0 && text && static_cast<int>(strlen(text)) > maxLength) Error = ErrDamagedObject;
  // The old text and limit are replaced only once both values have been read and checked.
  // MaxLength and the new buffer must be in place before SetText, which cuts to the one and writes
  // into the other.
  if (Error == 0) {
    SafeFree(Data);
    MaxLength = maxLength;
    Data = static_cast<char*>(SafeMAlloc(MaxLength + 1));
    if (Data) Data[0] = '\0';
    Chars = 0;
    SetText(text);
  }
  SafeFree(text);
}

// ---- Data record ---------------------------------------------------------------

void TInputLine::SetData(void* data) {
  const char* text = static_cast<const char*>(data);
  // The record needs no terminator when its text fills all MaxLength characters; the copy supplies
  // one. The pointer must not be null.
  std::string copy(text, strnlen(text, MaxLength));
  SetText(copy.c_str());
}

void TInputLine::GetData(void* data) {
  char* out = static_cast<char*>(data);
  // The caller's buffer must hold DataSize() bytes. Clearing it first also terminates the text
  // copied into it.
  memset(out, 0, MaxLength + 1);
  if (Data) memcpy(out, Data, Length());
}

int TInputLine::DataSize() { return MaxLength + 1; }

void TInputLine::SetText(const char* text) {
  if (!Data) return;
  // A text that is too long is cut to MaxLength, and null gives an empty field.
  const int length = text ? static_cast<int>(strnlen(text, MaxLength)) : 0;
  memcpy(Data, text ? text : "", length);
  Data[length] = '\0';
  Chars = length;
  FirstPos = 0;
  CurPos = Anchor = length;
  Edited();
}

void TInputLine::SetValidator(TValidator* validator) {
  // Setting the validator already in place must not delete it; a different one replaces and frees
  // the old.
  if (validator != Validator) delete Validator;
  Validator = validator;
}

bool TInputLine::Valid() { return !Validator || Validator->IsValid(Data ? Data : ""); }

int TInputLine::Length() const { return Chars; }

// ---- Editing -------------------------------------------------------------------

void TInputLine::Select(int from, int to) {
  const int length = Length();
  // The order of the arguments is kept: with from greater than to, the caret ends up left of the
  // anchor.
  Anchor = std::clamp(from, 0, length);
  CurPos = std::clamp(to, 0, length);
  Edited();
}

// Every change of the text, the caret or the selection ends here.
void TInputLine::Edited() {
  ScrollToCaret();
  Invalidate();
}

void TInputLine::MoveCaret(int pos, bool extend) {
  CurPos = std::clamp(pos, 0, Length());
  // Leaving Anchor behind is what makes or extends a selection; moving it along drops the
  // selection.
  if (!extend) Anchor = CurPos;
  Edited();
}

// Closes the gap but does not call Edited; that is left to the caller, here KeyDown.
void TInputLine::DeleteRange(int from, int to) {
  const int length = Length();
  // Clamping lets callers pass CurPos - 1 or CurPos + 1 unchecked: Backspace at the start asks for
  // -1 to 0, which becomes the empty range 0 to 0.
  from = std::clamp(from, 0, length);
  to = std::clamp(to, from, length);
  // The extra byte moves the terminator too: deleting 1 to 3 of five characters moves three bytes,
  // two characters and the terminator.
  memmove(Data + from, Data + to, length - to + 1);
  Chars -= to - from;
  CurPos = Anchor = from;
}

void TInputLine::DeleteSelection() {
  DeleteRange(std::min(Anchor, CurPos), std::max(Anchor, CurPos));
}

// Replaces the selection with the accepted characters, first writing over old ones in overwrite
// mode, then inserting what still fits. With MaxLength 7, the text abcdef, the caret at 4 and
// overwrite on, placing wxyz writes w and x over e and f, inserts y and drops z; the result is
// abcdwxy and the return value 3.
int TInputLine::Place(const char* text, int length) {
  if (!Data) return 0;
  std::string accepted;
  for (int i = 0; i < length; i++) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsPrintable(c) && (!Validator || Validator->IsValidInput(c))) accepted += char(c);
  }
  // When no character is accepted, the selection stays as it was.
  if (accepted.empty()) return 0;
  DeleteSelection();
  const int wanted = static_cast<int>(accepted.size());
  // Chars and CurPos are read after DeleteSelection, which changes both.
  const int over = Overwrite ? std::min(wanted, Chars - CurPos) : 0;
  memcpy(Data + CurPos, accepted.data(), over);
  CurPos += over;
  const int inserted = std::min(wanted - over, MaxLength - Chars);
  // Makes room for the insertion, moving the tail together with its terminator.
  memmove(Data + CurPos + inserted, Data + CurPos, Chars - CurPos + 1);
  memcpy(Data + CurPos, accepted.data() + over, inserted);
  Chars += inserted;
  CurPos += inserted;
  Anchor = CurPos;
  return over + inserted;
}

void TInputLine::Copy() {
  if (!HasSelection()) return;
  const int from = std::min(Anchor, CurPos);
  SetClipboardText(std::string(Data + from, std::max(Anchor, CurPos) - from).c_str());
}

// Only the first line of the clipboard is taken, as much of it as fits.
void TInputLine::Paste() {
  // The buffer starts as zeros, so it reads as an empty text if nothing is put into it.
  std::string text(MaxLength + 1, '\0');
  GetClipboardText(text.data(), MaxLength + 1);
  Place(text.c_str(), static_cast<int>(strcspn(text.c_str(), "\r\n")));
}

// The start of the word before pos, and the start of the word after pos.
int TInputLine::WordLeft(int pos) const {
  while (pos > 0 && !IsWordChar(Data[pos - 1])) pos--;
  while (pos > 0 && IsWordChar(Data[pos - 1])) pos--;
  return pos;
}

// Skips the rest of the word and then the gap: in the text "one two", position 1 leads to 4.
// WordLeft does the reverse, from 6 to 4.
int TInputLine::WordRight(int pos) const {
  const int length = Length();
  while (pos < length && IsWordChar(Data[pos])) pos++;
  while (pos < length && !IsWordChar(Data[pos])) pos++;
  return pos;
}

// ---- Keys ----------------------------------------------------------------------

void TInputLine::HandleEvent(TEvent* e) {
  // KeyDown and MouseLDown read KeyShift, so it is stored before the event is passed on.
  if (e->What == EvKeyDown || e->What == EvMouseLDown) KeyShift = e->KbStat;
  TZone::HandleEvent(e);
}

// Cases that change the text break out to the common Edited call at the end; those that return
// directly have already redrawn or leave the display as it is.
int TInputLine::KeyDown(int key) {
  if (TObject::KeyDown(key)) return TRUE;
  if (!Data || GetStatus(SfDisabled)) return FALSE;
  // A shifted move can come as a key code of its own or as the plain code with Shift held; both
  // extend the selection.
  const bool shift = (KeyShift & KsShift) != 0;
  const int length = Length();
  switch (key) {
    case KbLeft:
      MoveCaret(CurPos - 1, shift);
      return TRUE;
    case KbShiftLeft:
      MoveCaret(CurPos - 1, true);
      return TRUE;
    case KbRight:
      MoveCaret(CurPos + 1, shift);
      return TRUE;
    case KbShiftRight:
      MoveCaret(CurPos + 1, true);
      return TRUE;
    case KbHome:
      MoveCaret(0, shift);
      return TRUE;
    case KbShiftHome:
      MoveCaret(0, true);
      return TRUE;
    case KbEnd:
      MoveCaret(length, shift);
      return TRUE;
    case KbShiftEnd:
      MoveCaret(length, true);
      return TRUE;
    case KbCtrlLeft:
      MoveCaret(WordLeft(CurPos), shift);
      return TRUE;
    case KbCtrlRight:
      MoveCaret(WordRight(CurPos), shift);
      return TRUE;
    case KbCtrlA:
      Select(0, length);
      return TRUE;
    case KbIns:
      Overwrite = !Overwrite;
      Invalidate();
      return TRUE;
    case KbCtrlC:
    case KbCtrlIns:
      Copy();
      return TRUE;
    case KbCtrlV:
    case KbShiftIns:
      Paste();
      break;
    case KbCtrlX:
      // The copy must come before the deletion. With nothing selected, both calls do nothing.
      Copy();
      DeleteSelection();
      break;
    case KbBackspace:
      if (HasSelection())
        DeleteSelection();
      else
        DeleteRange(CurPos - 1, CurPos);
      break;
    case KbCtrlBackspace:
      DeleteRange(WordLeft(CurPos), CurPos);
      break;
    case KbDel:
      // With Shift held this key cuts. Without a selection nothing is copied, and the next
      // character is still deleted.
      if (shift) Copy();
      if (HasSelection())
        DeleteSelection();
      else
        DeleteRange(CurPos, CurPos + 1);
      break;
    default: {
      // Other keys are reported as not handled; a printable one counts as handled even when the
      // validator refuses it.
      if (!IsPrintable(key)) return FALSE;
      const char c = static_cast<char>(key);
      Place(&c, 1);
    }
  }
  Edited();
  return TRUE;
}

// ---- Mouse ---------------------------------------------------------------------

int TInputLine::PosAt(int x) {
  const int length = Length();
  int left = TextInset;
  int pos = FirstPos;
  // The walk does not stop at the field's right edge, so a drag beyond it reaches hidden
  // characters and scrolls to them.
  while (pos < length) {
    const int w = CharWidth(Data[pos]);
    // The middle of a character decides the side: for one 8 pixels wide starting at 4, x = 7 gives
    // the position before it and x = 8 the one after.
    if (x < left + w / 2) break;
    left += w;
    pos++;
  }
  // Left of the text, a drag scrolls back one character at a time.
  if (x < TextInset && pos > 0) pos--;
  return pos;
}

int TInputLine::MouseLDown(TPoint& where, int) {
  if (!Data || GetStatus(SfDisabled) || !GetStatus(SfMouseInside)) return FALSE;
  if (!GetStatus(SfSelected)) Select();
  TPoint local;
  MakeLocal(where, local);
  MoveCaret(PosAt(local._X - Where._P1._X), (KeyShift & KsShift) != 0);
  Dragging = true;
  return TRUE;
}

// Moves without the left button are not part of the drag: the graphics layer
// folds the last move into the release, which ends the drag at its place.
int TInputLine::MouseMove(TPoint& where, int buttons) {
  TZone::MouseMove(where, buttons);
  if (Dragging && (buttons & GR_M_LEFT)) DragTo(where);
  return 0;
}

int TInputLine::MouseLUp(TPoint& where, int) {
  if (!Dragging) return FALSE;
  DragTo(where);
  Dragging = false;
  return TRUE;
}

void TInputLine::DragTo(TPoint& where) {
  TPoint local;
  MakeLocal(where, local);
  const int pos = PosAt(local._X - Where._P1._X);
  // A move within the same position causes no redraw.
  if (pos != CurPos) MoveCaret(pos, true);
}

int TInputLine::MouseDblClc(TPoint& where, int) {
  if (!Data || GetStatus(SfDisabled) || !GetStatus(SfMouseInside)) return FALSE;
  TPoint local;
  MakeLocal(where, local);
  // A click past the end is taken as one on the last character. In an empty text from is 0, and
  // Select clamps the range to nothing.
  int from = std::min(PosAt(local._X - Where._P1._X), std::max(Length() - 1, 0));
  int to = from + 1;
  // On a word character the range grows to the whole word; on anything else just that character is
  // selected.
  if (from < Length() && IsWordChar(Data[from])) {
    while (from > 0 && IsWordChar(Data[from - 1])) from--;
    to = from;
    while (to < Length() && IsWordChar(Data[to])) to++;
  }
  Select(from, to);
  // With the drag ended, the release that follows leaves the selected word alone.
  Dragging = false;
  return TRUE;
}

int TInputLine::HandleCommand(int32_t command, char, short, int32_t, void*) {
  // Draw marks the focus with a rectangle and the caret, so a change of selection needs a repaint.
  if (command == CmSelected || command == CmUnselected) Invalidate();
  return FALSE;
}

// ---- Scrolling and drawing -----------------------------------------------------

int TInputLine::SpanWidth(int from, int to, int limit) const {
  int width = 0;
  // Measuring stops once limit is reached, so the result can exceed it by part of a character; it
  // is good for comparing with limit, not as an exact width.
  for (int i = from; i < to && width < limit; i++) width += CharWidth(Data[i]);
  return width;
}

// At least 1, even when the field is narrower than its two insets.
int TInputLine::Room() const { return std::max(Where.L() - 2 * TextInset, 1); }

// The end of what the field shows from FirstPos, the character cut by its
// right edge included.
int TInputLine::VisibleEnd() const {
  const int length = Length();
  const int room = Room();
  int end = FirstPos;
  for (int width = 0; end < length && width < room;) width += CharWidth(Data[end++]);
  return end;
}

// The caret stays inside the field; when text was removed, the field is
// filled again from the left. The cost is that of the characters shown,
// whatever the length of the text.
void TInputLine::ScrollToCaret() {
  const int room = Room();
  if (CurPos < FirstPos) {
    FirstPos = CurPos;
  } else if (SpanWidth(FirstPos, CurPos, room) >= room) {
    // Starts at the caret and takes in characters to its left while their width stays below the
    // room. With 10-pixel characters, a room of 50 and the caret at 7, four fit and FirstPos
    // becomes 3.
    FirstPos = CurPos;
    for (int width = 0; FirstPos > 0 && width + CharWidth(Data[FirstPos - 1]) < room;)
      width += CharWidth(Data[--FirstPos]);
  }
  // If the text is then cut to four characters, 10 pixels are shown from position 3, and three
  // more characters fit, which brings FirstPos back to 0.
  int shown = SpanWidth(FirstPos, Length(), room);
  while (FirstPos > 0 && shown + CharWidth(Data[FirstPos - 1]) < room)
    shown += CharWidth(Data[--FirstPos]);
}

void TInputLine::DrawText(int x, int y, int from, int to, int ink) {
  if (from >= to) return;
  SetSysColor(ink);
  PutStr(x, y, std::string(Data + from, to - from).c_str(), FontSystem);
}

// The text is clipped to the field, so a character cut by its edge shows in part.
void TInputLine::Draw(TRect&) {
  const int w = Where.L();
  const int h = Where.H();
  const bool disabled = GetStatus(SfDisabled) != 0;
  const bool focused = Focus() != 0;
  SetSysColor(GetColor(disabled ? 2 : 3));
  Bar(FieldInset, FieldInset, w - 1 - FieldInset, h - 1 - FieldInset);
  Frame3D(1);
  if (focused) {
    SetSysColor(GetColor(1));
    Rectangle(FieldInset, FieldInset, w - 1 - FieldInset, h - 1 - FieldInset);
  }
  // This return must stay ahead of the clip box change, which is undone only at the end.
  if (!Data || !FontSystem) return;

  int cx1, cy1, cx2, cy2;
  GrGetClipBox(&cx1, &cy1, &cx2, &cy2);
  const int left = Corner._X + FieldInset + 1;
  const int top = Corner._Y + FieldInset + 1;
  // The new box is the overlap of the old one and the field, so drawing cannot spread beyond what
  // was already allowed.
  GrSetClipBox(std::max(cx1, left), std::max(cy1, top), std::min(cx2, Corner._X + w - 4),
               std::min(cy2, Corner._Y + h - 4));

  const int length = Length();
  const int end = VisibleEnd();
  const int textHeight = FontSystem->HeightStr(nullptr);
  const int y = (h - textHeight) / 2;
  // Both ends are clamped to the visible part, giving three runs: before, inside and after the
  // selection. A selection scrolled out of sight becomes an empty run.
  const int selFrom = std::clamp(std::min(Anchor, CurPos), FirstPos, end);
  const int selTo = std::clamp(std::max(Anchor, CurPos), FirstPos, end);
  const int ink = GetColor(disabled ? 1 : 0);
  int x = TextInset;
  DrawText(x, y, FirstPos, selFrom, ink);
  x += SpanWidth(FirstPos, selFrom);
  if (selTo > selFrom) {
    const int selWidth = SpanWidth(selFrom, selTo);
    SetSysColor(GetColor(1));
    Bar(x, y, x + selWidth - 1, y + textHeight - 1);
    DrawText(x, y, selFrom, selTo, GetColor(3));
    x += selWidth;
  }
  DrawText(x, y, selTo, end, ink);

  if (focused && !disabled) {
    const int caretX = TextInset + SpanWidth(FirstPos, CurPos);
    SetSysColor(GetColor(0));
    if (Overwrite) {
      // At the end of the text there is no character to underline, so the width of a space is
      // used.
      const int cw = CurPos < length ? CharWidth(Data[CurPos]) : CharWidth(' ');
      Bar(caretX, y + textHeight - 2, caretX + std::max(cw, 2) - 1, y + textHeight - 1);
    } else {
      // The insertion caret stands one pixel before its character, except at the left edge, where
      // it stays on the first text column.
      LineY(caretX > TextInset ? caretX - 1 : caretX, y, y + textHeight - 1);
    }
  }
  // The clip box is shared drawing state, so the caller's box is put back.
  GrSetClipBox(cx1, cy1, cx2, cy2);
}
