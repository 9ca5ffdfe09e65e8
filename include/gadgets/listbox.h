// TListBox: a column of texts with one selection, in a sunken frame, with a
// vertical scroll bar of its own at its right edge. With the focus: Up, Down,
// PgUp, PgDn, Home and End move the selection, typed letters select the next
// item that begins with them (case-blind; letters typed within
// TypeAheadDelay of each other add up), Enter posts Command. A click selects
// the item under the pointer (and gives the list the focus), a drag follows
// it, a double click selects and posts Command, the wheel scrolls. Command
// carries the list as InfoPtr. Record: an int32_t, the selected index, -1
// for none. Drawing and scrolling cost what is visible, not the length.
#ifndef ORVEX_GADGETS_LISTBOX_H
#define ORVEX_GADGETS_LISTBOX_H

#include <cstdint>
#include <vector>

#include "graphics/zone.h"

class TScrollBar;

constexpr int MaxListItems = 1 << 20;     // items a list holds; AddItem refuses more
constexpr int MaxListItemLength = 255;    // bytes of an item; longer ones are cut
constexpr long TypeAheadDelay = 100;      // hundredths of a second between typed letters
constexpr int TypeAheadLength = 32;       // letters of the typed prefix kept

class TListBox : public TZone {
 public:
  int32_t Command;         // posted by Enter and by a double click; 0 for none
  TScrollBar* ScrollBar;   // the last son, at the right edge; null only while read

  // No scroll bar (for the object reader, which reads it as a son).
  TListBox();
  TListBox(int x, int y, int width, int height, int32_t command);
  TListBox(const TRect& where, int32_t command);
  ~TListBox() override;
  // Options OfSelectable; the scroll bar inserted.
  void Init(int32_t command);
  // Frees the items, then TAtom::Done.
  void Done();

  // Appends a copy of text (cut to MaxListItemLength; null as ""). Returns
  // FALSE, adding nothing, when the list is full or memory runs out.
  int AddItem(const char* text);
  // Removes every item; nothing selected.
  void Clear();
  int Count() const { return static_cast<int>(Items.size()); }
  // The item's text, or null outside 0..Count()-1.
  const char* Item(int index) const;
  int Selected() const { return SelectedIndex; }
  // Selects index (-1 or beyond the items: nothing) and scrolls it into view.
  void SetSelected(int index);
  // The first item shown (the scroll bar's value).
  int TopIndex() const;
  // Items shown at once in the list's height.
  int VisibleRows();
  // The height of a row (the system font's and 2): a list showing n rows is
  // n * RowHeight() + 4 pixels high.
  int RowHeight();
  // The items' area: inside the frame, left of the scroll bar (zone coordinates).
  TRect ItemArea();

  TAtom* Duplicate() override;
  // Record: TZone's (with the scroll bar as its son), Command, the item
  // count, the items as stream strings and the selected index. Read refuses
  // (error 119) a count beyond MaxListItems, an item beyond
  // MaxListItemLength, a selection outside the items, a missing scroll bar.
  void Write(TDisk* disk) override;
  void Read(TDisk* disk) override;
  void SetData(void* data) override;
  void GetData(void* data) override;
  int DataSize() override;

  int MouseLDown(TPoint& where, int buttons) override;
  int MouseMove(TPoint& where, int buttons) override;
  int MouseLUp(TPoint& where, int buttons) override;
  int MouseDblClc(TPoint& where, int buttons) override;
  int MouseWheel(TPoint& where, int steps) override;
  int KeyDown(int key) override;
  // CmScrolled from its own bar redraws the items (consumed); CmSelected and
  // CmUnselected redraw the selection, whose look shows the focus.
  int HandleCommand(int32_t command, char info08b, short info16b, int32_t info32b,
                    void* infoPtr) override;
  void Draw(TRect& area) override;
  // The father's resizing moves the list's edges (its Of bits), then Layout.
  void DoChangeSize(int dx, int dy) override;

  // Puts the scroll bar at the right edge, the list's full height, with the
  // range of the rows; for a list whose Where was changed directly.
  void Layout();
  // Called after every change of the selection; nothing in TListBox.
  virtual void SelectionChanged();
  // Posts Command (when not 0) with the list as InfoPtr.
  virtual void Action();

 private:
  // The item under p (zone coordinates), or -1.
  int ItemAt(TPoint p);
  void InvalidateItem(int index);
  void InvalidateItems();
  // Scrolls the least that shows index.
  void ShowItem(int index);
  // Moves the selection to index kept inside the items.
  void MoveTo(long long index);
  // The next item, from `from` on and wrapping, that begins with the typed prefix.
  int FindPrefix(int from);
  void TypeAhead(char letter);
  void InsertScrollBar();
  void UpdateScrollRange();
  void DrawItem(int index, const TRect& row);

  std::vector<char*> Items;   // owned copies
  int SelectedIndex = -1;
  bool Dragging = false;
  char Typed[TypeAheadLength + 1] = {};
  long TypedTime = 0;
};

extern short REGTLISTBOX;
extern const char* IDENTTLISTBOX;

#endif
