// TListBox: construction and stream form, the items, the selection and the
// scrolling, mouse and keys (type-ahead included), drawing of the visible rows.
#include "gadgets/listbox.h"

#include <algorithm>
#include <cstring>

#include "common/basic.h"
#include "common/cp437.h"
#include "common/error.h"
#include "gadgets/scrollbar.h"
#include "graphics/fontsys.h"
#include "mecanism/atom.h"

// Keeps a column of text rows of which one, or none (-1), is selected, and shows the part of it
// that fits beside a vertical scroll bar. The bar's Value is the only record of the first row
// shown, so scrolling means changing the bar, whose CmScrolled command comes back to HandleCommand
// and repaints the rows. Mouse, keys and type-ahead all end in SetSelected, which repaints,
// scrolls the item into view and calls SelectionChanged. Whatever changes the number of items or
// the size must then call UpdateScrollRange, or the bar keeps a stale range.
short REGTLISTBOX = 0;
const char* IDENTTLISTBOX = "TListBox";

namespace {

constexpr int Bevel = 2;        // the sunken frame round the items
constexpr int TextMargin = 3;   // left of an item's text
constexpr int RowPadding = 2;   // added to the font's height

// Null becomes an empty string and longer text is cut to MaxListItemLength, the limit that sizes
// the buffer in DrawItem. The caller owns the copy; null means that the allocation failed.
char* CopyOfItem(const char* text) {
  if (!text) text = "";
  const size_t length = std::min<size_t>(std::strlen(text), MaxListItemLength);
  char* copy = static_cast<char*>(SafeMAlloc(length + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

// True when text begins with prefix, ASCII letters compared case-blind.
bool BeginsWith(const char* text, const char* prefix) {
  // A text shorter than the prefix fails at its ending zero, so the loop never reads beyond it. An
  // empty prefix matches any text.
  for (; *prefix; ++prefix, ++text)
    if (AsciiUpper(*text) != AsciiUpper(*prefix)) return false;
  return true;
}

// The vector holds bare pointers, so clearing it alone would leak the strings.
void FreeItems(std::vector<char*>& items) {
  for (char*& item : items) SafeFree(item);
  items.clear();
}

}  // namespace

// ---- Construction --------------------------------------------------------------

TListBox::TListBox() { Init(0); }

TListBox::TListBox(int x, int y, int width, int height, int32_t command)
    : TZone(x, y, width, height) {
  Init(command);
  InsertScrollBar();
}

TListBox::TListBox(const TRect& where, int32_t command) : TZone(where) {
  Init(command);
  InsertScrollBar();
}

TListBox::~TListBox() {
  if (Destroyed == FALSE) Done();
}

void TListBox::Init(int32_t command) {
  Register = REGTLISTBOX;
  Ident = IDENTTLISTBOX;
  Command = command;
  ScrollBar = nullptr;
  SetOptions(OfSelectable);
}

// The bar does not take the focus from the list, which handles the keys.
void TListBox::InsertScrollBar() {
  // The size given here is provisional: Layout places the bar once it is inserted.
  ScrollBar = new TScrollBar(0, 0, ScrollBarSize, ScrollBarSize, CmScrolled);
  ScrollBar->ClearOptions(OfSelectable);
  Insert(ScrollBar);
  Layout();
}

void TListBox::Layout() {
  if (!ScrollBar) return;
  // Both ends of a rectangle are included: in a list 100 wide with a bar of 16, the bar takes
  // columns 84 to 99.
  ScrollBar->Where = TRect(Where.L() - ScrollBarSize, 0, Where.L() - 1, Where.H() - 1);
  ScrollBar->Inside = TRect(0, 0, ScrollBarSize - 1, Where.H() - 1);
  UpdateScrollRange();
  Invalidate();
}

void TListBox::DoChangeSize(int dx, int dy) {
  // Layout reads Where, so the base class handles the change first.
  TZone::DoChangeSize(dx, dy);
  Layout();
}

void TListBox::Done() {
  FreeItems(Items);
  // The bar is a son of the list, so it is not deleted here; only the pointer is dropped.
  ScrollBar = nullptr;
  TAtom::Done();
}

// Gives a blank list without items or bar, not a copy of this one.
TAtom* TListBox::Duplicate() { return new TListBox(); }

// ---- Stream form and data ------------------------------------------------------

void TListBox::Write(TDisk* disk) {
  // Read takes the fields in this same order; the count must precede the items and the selection,
  // whose bounds depend on it.
  TZone::Write(disk);
  WriteInt(disk, Command);
  WriteInt(disk, Count());
  for (const char* item : Items) WriteString(disk, item);
  WriteInt(disk, SelectedIndex);
}

void TListBox::Read(TDisk* disk) {
  TZone::Read(disk);
  if (Error != 0) return;
  if (!Son()) InsertScrollBar();   // a list made without a size is written without one
  // The bar must be the only son: a son of another type, or a second one, marks the object as
  // damaged.
  ScrollBar = dynamic_cast<TScrollBar*>(Son());
  if (!ScrollBar || ScrollBar->Next()) {
    ScrollBar = nullptr;
    Error = ErrDamagedObject;
    return;
  }
  // Everything is read into locals first, so that an error further on leaves the present items,
  // command and selection as they were.
  int command = 0, count = 0, selected = -1;
  ReadInt(disk, &command);
  ReadBoundedInt(disk, &count, 0, MaxListItems);
  std::vector<char*> items;
  for (int i = 0; i < count && Error == 0; i++) {
    char* item = nullptr;
    ReadString(disk, &item);
    if (item && std::strlen(item) > MaxListItemLength) Error = ErrDamagedObject;
    // Even an item that is too long is stored, so that FreeItems releases it with the others. A
    // null string becomes an empty one.
    items.push_back(item ? item : SafeStrDup(""));
  }
  ReadBoundedInt(disk, &selected, -1, count - 1);
  if (Error != 0) return FreeItems(items);
  FreeItems(Items);
  Items = std::move(items);
  Command = command;
  SelectedIndex = selected;
  Dragging = false;
  // The bar was read with its own range and value; this fits them to the items just read.
  UpdateScrollRange();
}

void TListBox::SetData(void* data) {
  int32_t index;
  std::memcpy(&index, data, sizeof index);
  // An index out of range clears the selection: 7 in a list of 5 items gives -1.
  SetSelected(index);
}

void TListBox::GetData(void* data) {
  const int32_t index = SelectedIndex;
  std::memcpy(data, &index, sizeof index);
}

int TListBox::DataSize() { return sizeof(int32_t); }

// ---- Items ---------------------------------------------------------------------

int TListBox::AddItem(const char* text) {
  if (Count() >= MaxListItems) return FALSE;
  char* copy = CopyOfItem(text);
  if (!copy) return FALSE;
  Items.push_back(copy);
  // The range is set first, because InvalidateItem works out the row from the bar's value. An item
  // below the visible rows causes no repaint of the list.
  UpdateScrollRange();
  InvalidateItem(Count() - 1);
  return TRUE;
}

void TListBox::Clear() {
  FreeItems(Items);
  SelectedIndex = -1;
  UpdateScrollRange();
  InvalidateItems();
  // Called even when nothing was selected before, unlike in SetSelected.
  SelectionChanged();
}

const char* TListBox::Item(int index) const {
  return index >= 0 && index < Count() ? Items[index] : nullptr;
}

// ---- Selection and scrolling ---------------------------------------------------

int TListBox::TopIndex() const { return ScrollBar ? ScrollBar->Value : 0; }

int TListBox::RowHeight() {
  // Without a font the padding alone remains, which keeps the divisions by the row height from
  // dividing by zero.
  return (FontSystem ? FontSystem->HeightStr(nullptr) : 0) + RowPadding;
}

TRect TListBox::ItemArea() {
  return TRect(Bevel, Bevel, Where.L() - ScrollBarSize - Bevel - 1, Where.H() - Bevel - 1);
}

// Counts whole rows only: an area 96 high with rows of 18 gives 5, and Draw fills the 6 pixels
// left over. At least one row is reported, however low the list.
int TListBox::VisibleRows() { return std::max(1, ItemArea().H() / RowHeight()); }

void TListBox::UpdateScrollRange() {
  if (!ScrollBar) return;
  const int rows = VisibleRows();
  // The highest value puts the last item on the last row: 20 items in 5 rows give 0 to 15.
  // SetRange also pulls the value back when the list has shrunk.
  ScrollBar->SetRange(0, std::max(0, Count() - rows), rows);
}

void TListBox::SetSelected(int index) {
  if (index < -1 || index >= Count()) index = -1;
  if (index == SelectedIndex) return;
  // The old and the new row are both invalidated before ShowItem may scroll, while TopIndex still
  // matches what is on the screen.
  InvalidateItem(SelectedIndex);
  SelectedIndex = index;
  InvalidateItem(SelectedIndex);
  ShowItem(SelectedIndex);
  SelectionChanged();
}

// Takes a long long so that callers can add a page or a row without overflow; the result is held
// to the items. With 10 items, a page of 5 down from item 8 asks for 13 and gets 9.
void TListBox::MoveTo(long long index) {
  if (Count() == 0) return;
  SetSelected(static_cast<int>(std::clamp<long long>(index, 0, Count() - 1)));
}

void TListBox::ShowItem(int index) {
  if (index < 0 || !ScrollBar) return;
  const int top = TopIndex();
  const int rows = VisibleRows();
  // Scrolls no further than needed: with top 4 and 5 rows, item 9 moves the top to 5 and becomes
  // the last row.
  if (index < top)
    ScrollBar->SetValue(index);
  else if (index >= top + rows)
    ScrollBar->SetValue(index - rows + 1);
}

void TListBox::SelectionChanged() {}

void TListBox::Action() {
  if (Command != 0) SetCommand(Command, static_cast<void*>(this));
}

// ---- Invalidation --------------------------------------------------------------

void TListBox::InvalidateItem(int index) {
  const int row = index - TopIndex();
  if (index < 0 || row < 0 || row >= VisibleRows()) return;
  const TRect area = ItemArea();
  const int y = area._P1._Y + row * RowHeight();
  TRect r(area._P1._X, y, area._P2._X, std::min(area._P2._Y, y + RowHeight() - 1));
  // The item area is relative to the list's own corner, while Invalidate is given the father's
  // coordinates.
  TRect inFather = r + Where.P1();
  Invalidate(inFather);
}

void TListBox::InvalidateItems() {
  TRect inFather = ItemArea() + Where.P1();
  Invalidate(inFather);
}

// ---- Mouse and keys ------------------------------------------------------------

int TListBox::ItemAt(TPoint p) {
  const TRect area = ItemArea();
  if (p._X < area._P1._X || p._X > area._P2._X || p._Y < area._P1._Y || p._Y > area._P2._Y)
    return -1;
  const int row = (p._Y - area._P1._Y) / RowHeight();
  const int index = TopIndex() + row;
  // The strip below the last whole row and the rows after the last item both count as no item.
  return row < VisibleRows() && index < Count() ? index : -1;
}

int TListBox::MouseLDown(TPoint& where, int) {
  if (!GetStatus(SfMouseInside) || GetStatus(SfDisabled)) return FALSE;
  Select();
  TPoint local;
  MakeLocal(where, local);
  const int index = ItemAt(local - Where._P1);
  if (index >= 0) SetSelected(index);
  // A press on an empty part keeps the selection but still starts a drag.
  Dragging = true;
  return TRUE;
}

// A drag above or below the rows moves the selection (and the view) one row
// further at each move.
int TListBox::MouseMove(TPoint& where, int buttons) {
  TZone::MouseMove(where, buttons);
  if (!Dragging || Count() == 0) return 0;
  TPoint local;
  MakeLocal(where, local);
  const TPoint p = local - Where._P1;
  const TRect area = ItemArea();
  // Only the height counts, so a drag that strays sideways goes on selecting. Above the rows, with
  // nothing selected and top 4, the first move selects item 3.
  if (p._Y < area._P1._Y)
    MoveTo(std::max(SelectedIndex, TopIndex()) - 1LL);
  else if (p._Y > area._P2._Y)
    MoveTo(std::max(SelectedIndex, 0) + 1LL);
  else
    MoveTo(static_cast<long long>(TopIndex()) + (p._Y - area._P1._Y) / RowHeight());
  return 0;
}

int TListBox::MouseLUp(TPoint&, int) {
  if (!Dragging) return FALSE;
  Dragging = false;
  return TRUE;
}

int TListBox::MouseDblClc(TPoint& where, int) {
  if (!GetStatus(SfMouseInside) || GetStatus(SfDisabled)) return FALSE;
  TPoint local;
  MakeLocal(where, local);
  const int index = ItemAt(local - Where._P1);
  if (index < 0) return TRUE;
  Select();
  SetSelected(index);
  Action();
  return TRUE;
}

int TListBox::MouseWheel(TPoint&, int steps) {
  if (!GetStatus(SfMouseInside) || GetStatus(SfDisabled) || !ScrollBar) return FALSE;
  // Calls Wheel directly, since the bar's own MouseWheel wants the pointer inside the bar. The
  // view moves and the selection stays.
  ScrollBar->Wheel(steps);
  return TRUE;
}

int TListBox::KeyDown(int key) {
  if (TObject::KeyDown(key)) return TRUE;
  if (!Focus() || GetStatus(SfDisabled)) return FALSE;
  const long long current = SelectedIndex;
  const int page = VisibleRows();
  switch (key) {
    // With nothing selected, Up and Down both go to the first item, and PgDn to the last row of a
    // first page.
    case KbUp: MoveTo(current < 0 ? 0 : current - 1); break;
    case KbDown: MoveTo(current + 1); break;
    case KbPgUp: MoveTo(current - page); break;
    case KbPgDn: MoveTo(current < 0 ? page - 1 : current + page); break;
    case KbHome: MoveTo(0); break;
    case KbEnd: MoveTo(Count() - 1LL); break;
    case KbEnter:
      // Enter without a selection is left unhandled, so the caller can use it.
      if (SelectedIndex < 0) return FALSE;
      Action();
      break;
    default:
      if (key <= KbSpace || key >= 256 || key == 127) return FALSE;
      TypeAhead(static_cast<char>(key));
  }
  return TRUE;
}

// A first letter looks from the item after the selection, so that the same
// letter typed again goes to the next item that begins with it; a longer
// prefix looks from the selection itself.
void TListBox::TypeAhead(char letter) {
  const long now = GetTime();
  size_t length = std::strlen(Typed);
  // A pause longer than TypeAheadDelay, or a full buffer, starts a new prefix with this letter.
  if (now - TypedTime > TypeAheadDelay || length >= TypeAheadLength) length = 0;
  TypedTime = now;
  Typed[length] = letter;
  Typed[length + 1] = '\0';
  const int from = length == 0 ? SelectedIndex + 1 : std::max(SelectedIndex, 0);
  const int found = FindPrefix(from);
  if (found >= 0) SetSelected(found);
}

int TListBox::FindPrefix(int from) {
  const int count = Count();
  for (int n = 0; n < count; n++) {
    // Wraps round, so each item is tried once: from 5 in a list of 5 the search starts at item 0.
    // An empty list never reaches the division.
    const int index = (from + n) % count;
    if (Items[index] && BeginsWith(Items[index], Typed)) return index;
  }
  return -1;
}

int TListBox::HandleCommand(int32_t command, char, short, int32_t, void* infoPtr) {
  // The last test keeps a null infoPtr from matching when the list has no bar.
  if (command == CmScrolled && infoPtr == ScrollBar && ScrollBar) {
    InvalidateItems();
    return TRUE;
  }
  // The selected row changes colour with the focus. FALSE is still returned, so the command is not
  // claimed.
  if ((command == CmSelected || command == CmUnselected) && Focus()) InvalidateItems();
  return FALSE;
}

// ---- Drawing -------------------------------------------------------------------

// Only the rows that meet the area are drawn: the cost does not grow with
// the number of items.
void TListBox::Draw(TRect& area) {
  const TRect items = ItemArea();
  Frame3D(TRect(0, 0, items._P2._X + Bevel, Where.H() - 1), 1);
  const int height = RowHeight();
  const int rows = VisibleRows();
  // With items starting at 2 and rows of 18, an area from 40 to 60 gives rows 2 to 3.
  const int first = std::max(0, (area._P1._Y - items._P1._Y) / height);
  const int last = std::min(rows - 1, (area._P2._Y - items._P1._Y) / height);
  for (int row = first; row <= last; row++) {
    const int y = items._P1._Y + row * height;
    DrawItem(TopIndex() + row, TRect(items._P1._X, y, items._P2._X, y + height - 1));
  }
  const int below = items._P1._Y + rows * height;
  if (below <= items._P2._Y) {
    SetSysColor(GetColor(3));
    Bar(items._P1._X, below, items._P2._X, items._P2._Y);
  }
  // With no selected row to show the focus, an outline round the items does so.
  if (Focus() && SelectedIndex < 0) {
    SetSysColor(GetColor(1));
    Rectangle(items._P1._X, items._P1._Y, items._P2._X, items._P2._Y);
  }
}

// An item on entry 3; the selected one on entry 1 with the text in entry 3
// while the list has the focus, on entry 2 otherwise.
void TListBox::DrawItem(int index, const TRect& row) {
  const bool selected = index == SelectedIndex && index >= 0;
  const bool focused = Focus() != 0;
  SetSysColor(GetColor(selected ? (focused ? 1 : 2) : 3));
  Bar(row);
  const char* text = Item(index);
  // A row past the last item has been filled by now and stays blank.
  if (!text || !FontSystem) return;
  char shown[MaxListItemLength + 1];
  FontSystem->TruncStr(row.L() - 2 * TextMargin, text, shown);
  SetSysColor(GetColor(selected && focused ? 3 : 0));
  PutStr(row._P1._X + TextMargin, row._P1._Y + RowPadding / 2, shown, FontSystem);
}
