// The form editor: the dialog being designed, shown on the desktop as it will
// look in an application, with a zone in front of its gadgets that takes the
// mouse and the keys, so that the gadgets are placed, selected, moved and
// resized instead of being used. Every edit is one step of the undo history,
// kept as the form's bytes.
//
// Sections: TFormOverlay; TFormEditor.
#ifndef ORVEX_DESIGNER_EDITOR_H
#define ORVEX_DESIGNER_EDITOR_H

#include <functional>
#include <string>
#include <vector>

#include "graphics/zone.h"
#include "mecanism/memdisk.h"

class TFormEditor;
class TWindow;

// ---- TFormOverlay ------------------------------------------------------------

// The last son of the form, covering all of it: the mouse and the keys go to
// the editor, and the selection's handles are drawn over the gadgets. It is
// never part of what is saved.
class TFormOverlay : public TZone {
 public:
  TFormOverlay(TFormEditor* editor, const TRect& where);
  ~TFormOverlay() override;

  int MouseLDown(TPoint& where, int buttons) override;
  int MouseLUp(TPoint& where, int buttons) override;
  int MouseMove(TPoint& where, int buttons) override;
  int MouseDblClc(TPoint& where, int buttons) override;
  // Every key ends here: the editor's, then the menu's hot keys; the form's
  // gadgets never see one.
  int KeyDown(int key) override;
  void Draw(TRect& area) override;

  TFormEditor* Editor;
};

// ---- TFormEditor -------------------------------------------------------------

// Snap grid and nudge steps, pixels.
constexpr int GridStep = 8;
constexpr int BigNudge = 8;
// Undo steps kept.
constexpr int MaxUndoSteps = 200;
// The smallest gadget and form the mouse makes.
constexpr int MinGadgetSize = 8;
constexpr int MinFormWidth = 80;
constexpr int MinFormHeight = 60;

class TFormEditor {
 public:
  TFormEditor();
  TFormEditor(const TFormEditor&) = delete;
  TFormEditor& operator=(const TFormEditor&) = delete;
  // Takes the form off the desktop.
  ~TFormEditor();

  // ---- The document
  // A new form (a TFormDialog titled "Dialog"), not modified, to be saved
  // as path ("": untitled).
  void NewForm(const std::string& path = "");
  // The form of the file at path. When it cannot be read: false with the
  // reason, the file untouched, and a new untitled form.
  bool Open(const std::string& path, std::string& error);
  // The same for the bytes of a file; path becomes the form's file.
  bool OpenBytes(const TBytes& bytes, const std::string& path, std::string& error);
  // Writes the form to its file (false with error "no name" when untitled),
  // or to path, which becomes the form's file.
  bool Save(std::string& error);
  bool SaveAs(const std::string& path, std::string& error);
  // What Save writes.
  TBytes Bytes();
  // The form as C++ (see export.h): a function of that name building it.
  std::string ExportCpp(const char* function);
  const std::string& FileName() const { return Path; }
  // The form differs from what was last opened or saved.
  bool Modified() const;

  TWindow* Form() const { return FormWindow; }
  // The title shown in the form's title bar, or "".
  std::string Title() const;
  // Whether the form's class keeps its title in the file (a TFormDialog).
  bool TitleKept() const;
  void SetTitle(const char* title);
  // The colour group the form is saved with.
  char SavedColorGroup() const;
  void SetColorGroup(char group);

  // ---- Selection
  // The selected gadget, or null when the form itself is selected.
  TZone* Selected() const { return Selection; }
  void Select(TZone* gadget);
  // The form's gadgets in their order: each gadget, then those inside it.
  std::vector<TZone*> Gadgets() const;
  // Tab and Shift+Tab: the next or previous gadget, wrapping; from the form
  // itself the first or the last one.
  void SelectNext();
  void SelectPrevious();
  // The innermost gadget under a screen point, or null.
  TZone* GadgetAt(TPoint screen) const;

  // ---- Edits (each one an undo step)
  // The kind the next click in the form places, or -1 for none.
  void Pick(int kind);
  int Picked() const { return PickedKind; }
  // Places the picked kind with its top-left at the screen point (snapped),
  // inside the innermost group box there; returns the new gadget, selected,
  // or null when the point is not in the form's inside.
  TZone* PlaceAt(TPoint screen);
  void DeleteSelected();
  void Nudge(int dx, int dy);
  // The gadget's rectangle in its father's coordinates (or the form's on the
  // screen when gadget is null), laid out again for its new size.
  void SetBounds(TZone* gadget, TRect where);
  // An edit made from outside (the property dialog) is complete.
  void Changed();
  bool Undo();
  bool Redo();
  bool CanUndo() const { return Current > 0; }
  bool CanRedo() const { return Current + 1 < History.size(); }

  bool SnapToGrid = true;

  // ---- Input from the overlay; non-zero when used
  int Press(TPoint screen);
  int Drag(TPoint screen);
  int Release(TPoint screen);
  int Key(int key);
  void DrawMarks(TFormOverlay* overlay);

  // One or two lines for the status line.
  std::string StatusText() const;

  // Called after every change of the form, the selection or the mode.
  std::function<void()> OnChange;
  // Enter or a double click: the property dialog of the selection.
  std::function<void()> OnProperties;
  // A key the editor does not use, offered to the menus.
  std::function<int(int)> OnOtherKey;

 private:
  struct TState {
    TBytes Bytes;
    std::string Title;
    std::vector<int> Selection;   // son indices from the form down; empty: the form
  };
  enum class TDrag { None, Move, Resize, MoveForm, ResizeForm };

  void Show(TWindow* form);
  void Drop();
  TState Capture();
  // Runs work with the overlay out of the form's tree.
  template <class Work>
  void WithoutOverlay(Work&& work);
  // Shows the state's form with the gadget at path selected (if there is one).
  void Restore(const TState& state, const std::vector<int>& selection);
  void ResetHistory();
  void Notify();
  std::vector<int> PathOf(TZone* gadget) const;
  TZone* ZoneAt(const std::vector<int>& path) const;

  TPoint FormPoint(TPoint screen) const;
  TRect FormRect(TZone* gadget) const;
  TZone* GadgetIn(TZone* container, TPoint point) const;
  TZone* ContainerAt(TPoint formPoint) const;
  void InvalidateMarks(TZone* gadget);
  int HandleAt(TPoint formPoint) const;
  void DragGadget(TPoint delta);
  void DragForm(TPoint delta);
  void MoveForm(TPoint to);
  void ResizeForm(int width, int height);
  int Snap(int v) const;

  TWindow* FormWindow = nullptr;   // owned by the desktop while shown
  TFormOverlay* Overlay = nullptr; // owned by the form
  TZone* Selection = nullptr;
  int PickedKind = -1;
  std::string Path;                // "" while untitled
  char FileColorGroup = 1;         // kept for a plain TDialog, which takes group 1 when shown
  std::vector<TState> History;
  size_t Current = 0;
  TBytes SavedBytes;
  std::string SavedTitle;

  TDrag Dragging = TDrag::None;
  int DragHandle = -1;
  TPoint DragStart;
  TRect DragOrigin;
};

#endif
