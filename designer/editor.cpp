/*
 * Keeps the form being designed as a live window on the desktop and turns mouse and key input into
 * changes to it. Input reaches the overlay, which hands it to the editor; Press chooses a drag,
 * Drag applies it to the live gadgets, and Release ends it. An edit is complete once Changed runs:
 * it serializes the form and adds a history state if the bytes or the title differ. Undo and Redo
 * rebuild the whole window from such a state, so gadget pointers do not survive them and
 * selections are stored as index paths. The overlay has to be the form's last son, and is unlinked
 * while the form is written out.
 */
#include "editor.h"

#include <algorithm>
#include <cstdio>

#include "common/error.h"
#include "export.h"
#include "formfile.h"
#include "gadgets/dialog.h"
#include "gadgets/formdlg.h"
#include "gadgets/titlebar.h"
#include "graphics/desktop.h"
#include "graphics/window.h"
#include "kinds.h"

namespace {

constexpr int HandleSize = 6;         // the squares round the selection
// Has to cover what DrawMarks paints outside the gadget: the squares reach 4 pixels beyond its
// top-left and 3 beyond its bottom-right, so 6 leaves some room. With a smaller margin than that,
// a moved gadget would leave bits of its old squares behind.
constexpr int MarkMargin = HandleSize;  // how far the marks reach outside a gadget
constexpr int MarkInk = 0;            // system colours of the marks
constexpr int MarkPaper = 15;

// New forms.
constexpr int NewFormX = 150, NewFormY = 60, NewFormWidth = 320, NewFormHeight = 240;
const char* const NewFormTitle = "Dialog";

// Handle numbers round a rectangle, clockwise from the top-left.
enum { HTopLeft, HTop, HTopRight, HRight, HBottomRight, HBottom, HBottomLeft, HLeft, NbHandles };

// Looks at the direct sons and takes the first title bar. A null form or one without a bar gives
// null, which Title reads as "" and SetTitle takes as nothing to do.
TTitleBar* TitleBarOf(TWindow* form) {
  if (!form) return nullptr;
  for (TObject* son = form->Son(); son; son = son->Next())
    if (auto* bar = dynamic_cast<TTitleBar*>(son)) return bar;
  return nullptr;
}

// The centre of handle h of r.
TPoint HandleCentre(const TRect& r, int h) {
  // Centres lie one pixel outside the rectangle, on the frame that DrawMarks draws round it. The
  // two tables below turn the clockwise handle number into a column and a row: handle 3, HRight,
  // is column 2, row 1.
  const int xs[3] = {r._P1._X - 1, (r._P1._X + r._P2._X) / 2, r._P2._X + 1};
  const int ys[3] = {r._P1._Y - 1, (r._P1._Y + r._P2._Y) / 2, r._P2._Y + 1};
  static const int col[NbHandles] = {0, 1, 2, 2, 2, 1, 0, 0};
  static const int row[NbHandles] = {0, 0, 0, 1, 2, 2, 2, 1};
  return TPoint(xs[col[h]], ys[row[h]]);
}

// Both corners are inclusive, hence the -1 on the far side. For a gadget at 10, 20 the top-left
// handle is centred on 9, 19 and its box runs from 6, 16 to 11, 21, six pixels each way.
TRect HandleBox(const TRect& r, int h) {
  const TPoint c = HandleCentre(r, h);
  return TRect(c._X - HandleSize / 2, c._Y - HandleSize / 2, c._X + HandleSize / 2 - 1,
               c._Y + HandleSize / 2 - 1);
}

// Handles a gadget of fixed height is resized by: the left and right ones.
bool HandleUsable(int h, bool fixedHeight) { return !fixedHeight || h == HLeft || h == HRight; }

bool Contains(const TRect& r, TPoint p) {
  return p._X >= r._P1._X && p._X <= r._P2._X && p._Y >= r._P1._Y && p._Y <= r._P2._Y;
}

TRect Grown(TRect r, int by) { return TRect(r._P1._X - by, r._P1._Y - by, r._P2._X + by, r._P2._Y + by); }

int Clamp(int v, int low, int high) { return std::max(low, std::min(v, high)); }

TZone* AsZone(TObject* o) { return dynamic_cast<TZone*>(o); }

// A zone's whole rectangle in its own coordinates: the inside of a zone
// without decorations.
TRect FullRect(TZone* zone) { return TRect(0, 0, zone->Where.L() - 1, zone->Where.H() - 1); }

// Links gadget into father just before son `before` (at the end when null),
// as Insert does but without taking the selection.
void InsertGadget(TZone* father, TZone* gadget, TObject* before) {
  // Two steps: the link into the father's list of sons, then the gadget's own set-up, which comes
  // second because it is the one meant to run on an inserted gadget.
  father->LinkSon(gadget, before);
  gadget->InitAfterInsert();
}

}  // namespace

// ---- TFormOverlay ------------------------------------------------------------

TFormOverlay::TFormOverlay(TFormEditor* editor, const TRect& where) : TZone(where), Editor(editor) {
  SetOptions(OfSelectable | OfFollowRight | OfFollowBottom);
}

TFormOverlay::~TFormOverlay() {
  // Done is skipped when Destroyed says the zone has already been taken down, so that it does not
  // run twice.
  if (Destroyed == FALSE) Done();
}

int TFormOverlay::MouseLDown(TPoint& where, int) { return Editor->Press(where); }
int TFormOverlay::MouseLUp(TPoint& where, int) { return Editor->Release(where); }

int TFormOverlay::MouseMove(TPoint& where, int buttons) {
  TZone::MouseMove(where, buttons);
  Editor->Drag(where);
  return 0;
}

int TFormOverlay::MouseDblClc(TPoint& where, int) {
  // While a kind is picked, clicks place gadgets, so a double click opens no properties.
  if (!Editor->Form() || Editor->Picked() >= 0) return 0;
  // The selection is set before the callback, which works on whatever is selected. Where there is
  // no gadget, GadgetAt gives null and the properties are those of the form.
  Editor->Select(Editor->GadgetAt(where));
  if (Editor->OnProperties) Editor->OnProperties();
  return 1;
}

int TFormOverlay::KeyDown(int key) {
  if (Editor->Key(key)) return 1;
  if (Editor->OnOtherKey) Editor->OnOtherKey(key);
  return 1;
}

void TFormOverlay::Draw(TRect&) { Editor->DrawMarks(this); }

// ---- TFormEditor: the document -----------------------------------------------

TFormEditor::TFormEditor() = default;

TFormEditor::~TFormEditor() { Drop(); }

void TFormEditor::NewForm(const std::string& path) {
  // The old form goes first, since Show overwrites FormWindow without freeing it. ResetHistory
  // comes last because it captures the new form, with the colour group set here.
  Drop();
  Path = path;
  FileColorGroup = 1;
  Show(new TFormDialog(NewFormX, NewFormY, NewFormWidth, NewFormHeight, NewFormTitle));
  ResetHistory();
}

bool TFormEditor::Open(const std::string& path, std::string& error) {
  TBytes bytes;
  if (ReadFileBytes(path, bytes, error)) return OpenBytes(bytes, path, error);
  // The form gets no path, so a later Save asks for a name instead of overwriting the file that
  // could not be read. The reason stays in error.
  NewForm();
  return false;
}

bool TFormEditor::OpenBytes(const TBytes& bytes, const std::string& path, std::string& error) {
  TWindow* form = FormFromBytes(bytes, error);
  if (!form) {
    NewForm();
    return false;
  }
  Drop();
  Path = path;
  // Read before Show, because a plain TDialog changes to group 1 when shown and the file's own
  // group would be lost.
  FileColorGroup = form->ColorGroup;
  Show(form);
  ResetHistory();
  return true;
}

bool TFormEditor::Save(std::string& error) {
  if (Path.empty()) {
    error = "the form has no file name yet";
    return false;
  }
  return SaveAs(Path, error);
}

bool TFormEditor::SaveAs(const std::string& path, std::string& error) {
  // Path and the saved copies change only after the write has succeeded, so after a failure the
  // form still counts as modified and keeps its former file name.
  const TBytes bytes = Bytes();
  if (bytes.empty()) {
    error = "the form could not be written";
    Error = 0;
    return false;
  }
  if (!WriteFileBytes(path, bytes, error)) return false;
  Path = path;
  SavedBytes = bytes;
  SavedTitle = Title();
  Notify();
  return true;
}

template <class Work>
void TFormEditor::WithoutOverlay(Work&& work) {
  // Needs a form and its overlay, which is why callers test FormWindow first. The overlay is put
  // back with TAtom's own Insert, named explicitly so that no override of it runs, and is then
  // selected again so that keys keep reaching the editor.
  Overlay->UnLink();
  work();
  FormWindow->TAtom::Insert(Overlay);
  Overlay->Select();
}

TBytes TFormEditor::Bytes() { return Capture().Bytes; }

std::string TFormEditor::ExportCpp(const char* function) {
  std::string text;
  if (FormWindow) WithoutOverlay([&] { text = ::ExportCpp(FormWindow, function); });
  return text;
}

bool TFormEditor::Modified() const {
  if (History.empty()) return false;
  // The comparison is with the contents last saved or opened, not with a flag, so undoing back to
  // them makes the form unmodified again. The title is compared apart because the bytes of a plain
  // TDialog do not hold it.
  const TState& state = History[Current];
  return state.Bytes != SavedBytes || state.Title != SavedTitle;
}

std::string TFormEditor::Title() const {
  TTitleBar* bar = TitleBarOf(FormWindow);
  return bar && bar->Title ? bar->Title : "";
}

bool TFormEditor::TitleKept() const { return dynamic_cast<TFormDialog*>(FormWindow) != nullptr; }

void TFormEditor::SetTitle(const char* title) {
  TTitleBar* bar = TitleBarOf(FormWindow);
  if (!bar) return;
  // The bar owns its title, so the old one is freed and a copy of the new one stored; an empty
  // title is stored as null. No undo step is made here: the caller completes the edit with
  // Changed.
  SafeFree(bar->Title);
  bar->Title = title && *title ? SafeStrDup(title) : nullptr;
  bar->Invalidate();
}

char TFormEditor::SavedColorGroup() const {
  if (!FormWindow) return 0;
  return FormWindow->Register == REGTDIALOG ? FileColorGroup : FormWindow->ColorGroup;
}

void TFormEditor::SetColorGroup(char group) {
  if (!FormWindow) return;
  FileColorGroup = group;
  FormWindow->SetColorGroup(group);
  FormWindow->Invalidate();
}

// ---- Showing and history -------------------------------------------------------

// The form goes in front on the desktop with a new overlay as its last son.
void TFormEditor::Show(TWindow* form) {
  FormWindow = form;
  Desktop->Insert(form);
  form->SetColorGroup(form->ColorGroup);
  Overlay = new TFormOverlay(this, TRect(0, 0, form->Where.L() - 1, form->Where.H() - 1));
  form->Insert(Overlay);
  Selection = nullptr;
  Dragging = TDrag::None;
}

void TFormEditor::Drop() {
  // The overlay goes with the form that owns it, so it is not deleted separately. The pointers are
  // cleared because they would refer to freed zones; the history stays, which lets Restore call
  // this between two states.
  delete FormWindow;
  FormWindow = nullptr;
  Overlay = nullptr;
  Selection = nullptr;
  Dragging = TDrag::None;
}

// The form as it would be saved.
TFormEditor::TState TFormEditor::Capture() {
  TState state;
  if (!FormWindow) return state;
  WithoutOverlay([&] { state.Bytes = FormBytes(FormWindow, SavedColorGroup()); });
  state.Title = Title();
  // Taken with the overlay back in the tree. As it is the last son, it does not shift the index of
  // any gadget.
  state.Selection = PathOf(Selection);
  return state;
}

void TFormEditor::Restore(const TState& state, const std::vector<int>& selection) {
  std::string error;
  // The new form is built before the old one is dropped, so a failure leaves the form on screen in
  // place.
  TWindow* form = FormFromBytes(state.Bytes, error);
  if (!form) return;   // the editor's own bytes: not expected
  Drop();
  FileColorGroup = form->ColorGroup;
  Show(form);
  // Needed for a plain TDialog, whose title is not in the bytes.
  SetTitle(state.Title.c_str());
  // The path can be resolved only in the rebuilt tree, so after Show. Setting the field directly,
  // not through Select, gives one Notify once everything is in place.
  Selection = ZoneAt(selection);
  Overlay->Invalidate();
  Notify();
}

void TFormEditor::ResetHistory() {
  History.clear();
  // From here on the history holds at least one state and Current is a valid index, which Modified
  // and Changed rely on. This first state is also the saved one, so the form starts unmodified.
  History.push_back(Capture());
  Current = 0;
  SavedBytes = History[0].Bytes;
  SavedTitle = History[0].Title;
  PickedKind = -1;
  Notify();
}

void TFormEditor::Changed() {
  TState state = Capture();
  TState& now = History[Current];
  // An edit that changed nothing adds no step and keeps the redo states; the state just remembers
  // the new selection.
  if (state.Bytes == now.Bytes && state.Title == now.Title) {
    now.Selection = state.Selection;
    Notify();
    return;
  }
  // Drops the states that could be redone. With 5 states and Current at 2, three are kept, the new
  // one is added and Current becomes 3. The reference now points into the vector and must not be
  // used from here on.
  History.resize(Current + 1);
  History.push_back(std::move(state));
  // The limit counts the current state too. Erasing the oldest shifts the rest down, so Current is
  // computed afterwards.
  if (History.size() > MaxUndoSteps) History.erase(History.begin());
  Current = History.size() - 1;
  Notify();
}

// Each state keeps the gadget its edit was made on: undoing the edit selects
// that gadget as it was before.
bool TFormEditor::Undo() {
  if (!CanUndo()) return false;
  // Read before stepping back: the path of the gadget that was edited is in the state being left,
  // not in the one being restored.
  const std::vector<int> edited = History[Current].Selection;
  --Current;
  Restore(History[Current], edited);
  return true;
}

bool TFormEditor::Redo() {
  if (!CanRedo()) return false;
  ++Current;
  Restore(History[Current], History[Current].Selection);
  return true;
}

void TFormEditor::Notify() {
  if (OnChange) OnChange();
}

std::vector<int> TFormEditor::PathOf(TZone* gadget) const {
  std::vector<int> path;
  // Climbs from the gadget to the form, putting each index in front, so the path reads from the
  // form down. Decorations count as sons: {4, 1} is the second son of the form's fifth son. Null
  // gives an empty path, which stands for the form.
  for (TZone* z = gadget; z && z != FormWindow; z = z->Father()) {
    int index = 0;
    for (TObject* o = z->Father() ? z->Father()->Son() : nullptr; o && o != z; o = o->Next()) index++;
    path.insert(path.begin(), index);
  }
  return path;
}

TZone* TFormEditor::ZoneAt(const std::vector<int>& path) const {
  TObject* at = FormWindow;
  for (int index : path) {
    TObject* son = at ? at->Son() : nullptr;
    for (int i = 0; son && i < index; i++) son = son->Next();
    at = son;
  }
  TZone* zone = AsZone(at);
  // The result has to be a gadget of the form. After undoing a placement at index 5 the path leads
  // to the overlay, which is refused, and null leaves the form selected. An empty path ends at the
  // form itself and gives null in the same way.
  const std::vector<TZone*> gadgets = Gadgets();
  return std::find(gadgets.begin(), gadgets.end(), zone) != gadgets.end() ? zone : nullptr;
}

// ---- Selection -------------------------------------------------------------------

void TFormEditor::Select(TZone* gadget) {
  if (gadget == Selection) return;
  // Both the old and the new marks need repainting, so this runs before and after the change. A
  // selection alone is no undo step.
  InvalidateMarks(Selection);
  Selection = gadget;
  InvalidateMarks(Selection);
  Notify();
}

std::vector<TZone*> TFormEditor::Gadgets() const {
  std::vector<TZone*> list;
  // The lambda receives itself as self because it cannot name itself while being defined. A
  // container is listed before its contents, and the overlay and the decorations are left out.
  auto walk = [&](auto&& self, TZone* container) -> void {
    for (TObject* son = container->Son(); son; son = son->Next()) {
      TZone* zone = AsZone(son);
      if (!zone || zone == Overlay || IsDecoration(son)) continue;
      list.push_back(zone);
      if (IsContainer(zone)) self(self, zone);
    }
  };
  if (FormWindow) walk(walk, FormWindow);
  return list;
}

void TFormEditor::SelectNext() {
  const std::vector<TZone*> list = Gadgets();
  if (list.empty()) return;
  auto at = std::find(list.begin(), list.end(), Selection);
  // The list holds no null, so with the form selected the search ends at list.end() and the first
  // gadget is taken, as it is after the last one.
  Select(at == list.end() || at + 1 == list.end() ? list.front() : *(at + 1));
}

void TFormEditor::SelectPrevious() {
  const std::vector<TZone*> list = Gadgets();
  if (list.empty()) return;
  auto at = std::find(list.begin(), list.end(), Selection);
  Select(at == list.end() || at == list.begin() ? list.back() : *(at - 1));
}

TZone* TFormEditor::GadgetAt(TPoint screen) const {
  return FormWindow ? GadgetIn(FormWindow, FormPoint(screen)) : nullptr;
}

// Front-most first; inside a group box, its boxes before the box itself.
TZone* TFormEditor::GadgetIn(TZone* container, TPoint p) const {
  // Later sons lie in front of earlier ones, so the search runs backwards from the last.
  TObject* son = container->Son() ? container->Son()->Last() : nullptr;
  for (; son; son = son->Previous()) {
    TZone* zone = AsZone(son);
    if (!zone || zone == Overlay || IsDecoration(son) || !Contains(zone->Where, p)) continue;
    if (IsContainer(zone))
      if (TZone* inner = GadgetIn(zone, p - zone->Where._P1)) return inner;
    return zone;
  }
  return nullptr;
}

// ---- Geometry ----------------------------------------------------------------------

int TFormEditor::Snap(int v) const {
  if (!SnapToGrid) return v;
  // Rounds down to a multiple of the step, also below zero, where plain division would round up.
  // The next line then picks the nearer line, halves going up: 13 gives 8, then 16; -5 gives -8
  // and stays; -3 gives -8, then 0.
  const int down = v >= 0 ? v / GridStep * GridStep : -((-v + GridStep - 1) / GridStep * GridStep);
  return v - down >= GridStep / 2 ? down + GridStep : down;
}

// A screen point in the form's own coordinates.
TPoint TFormEditor::FormPoint(TPoint screen) const {
  TPoint p;
  FormWindow->MakeLocal(screen, p);
  return p - FormWindow->Where._P1;
}

// A gadget's rectangle in the form's coordinates.
TRect TFormEditor::FormRect(TZone* gadget) const {
  TRect r = gadget->Where;
  // A gadget's rectangle is relative to its father, so the corners of the fathers are added up to
  // the form. A gadget at 10, 12 in a group box at 40, 30 is at 50, 42 in the form.
  for (TZone* f = gadget->Father(); f && f != FormWindow; f = f->Father()) r = r + f->Where._P1;
  return r;
}

TZone* TFormEditor::ContainerAt(TPoint formPoint) const {
  // Starts at the innermost gadget and climbs, so a point on a button inside a group box gives the
  // box. Outside any container the form itself is the answer.
  for (TZone* z = GadgetIn(FormWindow, formPoint); z; z = z->Father()) {
    if (z == FormWindow) break;
    if (IsContainer(z)) return z;
  }
  return FormWindow;
}

void TFormEditor::InvalidateMarks(TZone* gadget) {
  // There is no overlay between Drop and Show. The area comes from the gadget's present rectangle,
  // so code that moves a gadget calls this both before and after.
  if (!Overlay) return;
  TRect r = gadget ? Grown(FormRect(gadget), MarkMargin)
                   : TRect(0, 0, FormWindow->Where.L() - 1, FormWindow->Where.H() - 1);
  Overlay->Invalidate(r);
}

// The handle of the selection (or of the form's bottom-right corner when the
// form is selected) under a form point, or -1.
int TFormEditor::HandleAt(TPoint p) const {
  if (!Selection) {
    const TRect form(0, 0, FormWindow->Where.L() - 1, FormWindow->Where.H() - 1);
    // The form is shrunk by HandleSize so that its handle falls inside it, where the overlay can
    // draw and receive clicks. For a form of 320 x 240 the box is 311, 231 to 316, 236, and one
    // more pixel each way is accepted.
    return Contains(Grown(HandleBox(Grown(form, -HandleSize), HBottomRight), 1), p) ? HBottomRight : -1;
  }
  const TRect r = FormRect(Selection);
  const bool fixed = FixedHeight(Selection) != 0;
  // The handles of a small gadget overlap and the lowest number wins: on one of 8 x 8, where the
  // corner and top boxes meet, the corner is taken.
  for (int h = 0; h < NbHandles; h++)
    if (HandleUsable(h, fixed) && Contains(Grown(HandleBox(r, h), 1), p)) return h;
  return -1;
}

void TFormEditor::SetBounds(TZone* gadget, TRect where) {
  if (!gadget) {
    MoveForm(where._P1);
    ResizeForm(where.L(), where.H());
    return;
  }
  // A fixed height overrides the one asked for: with a top of 20 and a height of 16, the bottom
  // becomes 35.
  if (const int fixed = FixedHeight(gadget)) where._P2._Y = where._P1._Y + fixed - 1;
  InvalidateMarks(gadget);
  // Tested before Where changes, since FullRect is computed from it. A gadget whose inside filled
  // it keeps it filled; another inside is left for AfterResize. No undo step is made here, so a
  // whole drag can count as one.
  const bool fullInside = gadget->Inside == FullRect(gadget);
  gadget->Where = where;
  if (fullInside) gadget->Inside = FullRect(gadget);
  AfterResize(gadget);
  InvalidateMarks(gadget);
}

void TFormEditor::MoveForm(TPoint to) {
  if (to._X == FormWindow->Where._P1._X && to._Y == FormWindow->Where._P1._Y) return;
  // Invalidated at the old place and again at the new one, so that both get repainted; the clip
  // zones are brought up to date in between.
  FormWindow->Invalidate();
  FormWindow->Where = FormWindow->Where + (to - FormWindow->Where._P1);
  Desktop->UpdateClipZone();
  FormWindow->Invalidate();
}

// The decorations and the overlay follow through their option bits; the
// inside grows as it would in a form made at the new size.
void TFormEditor::ResizeForm(int width, int height) {
  // The minimum is applied before the difference is taken: a form 320 wide asked to be 50 becomes
  // 80, so dx is -240.
  const int dx = std::max(width, MinFormWidth) - FormWindow->Where.L();
  const int dy = std::max(height, MinFormHeight) - FormWindow->Where.H();
  if (!dx && !dy) return;
  // Collected before DoChangeSize, which resizes sons that follow the form's edges; afterwards
  // their old insides would no longer match.
  std::vector<TZone*> fullInside;
  for (TObject* son = FormWindow->Son(); son; son = son->Next())
    if (TZone* zone = AsZone(son); zone && zone->Inside == FullRect(zone)) fullInside.push_back(zone);
  FormWindow->Invalidate();
  FormWindow->DoChangeSize(dx, dy);
  FormWindow->Inside._P2 = FormWindow->Inside._P2 + TPoint(dx, dy);
  for (TZone* zone : fullInside) zone->Inside = FullRect(zone);
  Desktop->UpdateClipZone();
  FormWindow->Invalidate();
}

// ---- Edits ------------------------------------------------------------------------------

void TFormEditor::Pick(int kind) {
  PickedKind = kind >= 0 && kind < NbGadgetKinds ? kind : -1;
  Notify();
}

TZone* TFormEditor::PlaceAt(TPoint screen) {
  if (!FormWindow || PickedKind < 0) return nullptr;
  const TPoint p = FormPoint(screen);
  if (!Contains(FormWindow->Inside, p)) return nullptr;
  TZone* container = ContainerAt(p);
  const TRect box = container == FormWindow ? TRect() : FormRect(container);
  // The point is made relative to the container before it is snapped, so the grid starts at the
  // container's corner. A click at 61, 47 in a box at 20, 10 is 41, 37 locally and places the
  // gadget at 40, 40.
  const TPoint local = container == FormWindow ? p : p - box._P1;
  TZone* gadget = MakeGadget(PickedKind, Snap(local._X), Snap(local._Y), container);
  if (!gadget) return nullptr;
  // In the form the gadget goes just before the overlay, which has to stay last to cover it. In a
  // group box it goes at the end.
  InsertGadget(container, gadget, container == FormWindow ? Overlay : nullptr);
  gadget->SetColorGroup(FormWindow->ColorGroup);
  // Cleared before Select, whose Notify would otherwise report a kind still waiting to be placed.
  // When no gadget could be made, the kind stays picked.
  PickedKind = -1;
  Select(gadget);
  InvalidateMarks(gadget);
  Changed();
  return gadget;
}

void TFormEditor::DeleteSelected() {
  TZone* gadget = Selection;
  if (!gadget) return;
  // The path has to be computed while the gadget is still linked. Selection is cleared before the
  // delete because Changed follows it through PathOf.
  const std::vector<int> path = PathOf(gadget);
  InvalidateMarks(gadget);
  Selection = nullptr;
  delete gadget;
  Changed();
  History[Current].Selection = path;   // what undoing the deletion selects again
}

void TFormEditor::Nudge(int dx, int dy) {
  if (!Selection) return;
  // No snapping here, so the arrow keys can place a gadget between grid lines. Each call completes
  // its own edit.
  SetBounds(Selection, Selection->Where + TPoint(dx, dy));
  Changed();
}

// ---- Mouse and keys -------------------------------------------------------------------

int TFormEditor::Press(TPoint screen) {
  if (!FormWindow) return 0;
  const TPoint p = FormPoint(screen);
  if (!Contains(TRect(0, 0, FormWindow->Where.L() - 1, FormWindow->Where.H() - 1), p)) return 0;
  if (PickedKind >= 0) {
    PlaceAt(screen);
    return 1;
  }
  // Kept in screen coordinates, because form coordinates would shift under the mouse while the
  // form itself is dragged.
  DragStart = screen;
  // Handles are tried before gadgets, since they stick out of the selection and may lie over a
  // neighbour.
  DragHandle = HandleAt(p);
  if (DragHandle >= 0) {
    Dragging = Selection ? TDrag::Resize : TDrag::ResizeForm;
    DragOrigin = Selection ? Selection->Where : FormWindow->Where;
    return 1;
  }
  if (TZone* gadget = GadgetAt(screen)) {
    Select(gadget);
    Dragging = TDrag::Move;
    DragOrigin = gadget->Where;
    return 1;
  }
  Select(nullptr);
  TTitleBar* bar = TitleBarOf(FormWindow);
  if (bar && Contains(bar->Where, p)) {
    Dragging = TDrag::MoveForm;
    DragOrigin = FormWindow->Where;
  }
  return 1;
}

int TFormEditor::Drag(TPoint screen) {
  if (Dragging == TDrag::None) return 0;
  // The distance is measured from the press and applied to DragOrigin, not to the last position,
  // so that snapping does not add up from one move to the next.
  const TPoint delta = screen - DragStart;
  if (Dragging == TDrag::Move || Dragging == TDrag::Resize)
    DragGadget(delta);
  else
    DragForm(delta);
  Notify();
  return 0;
}

int TFormEditor::Release(TPoint screen) {
  if (Dragging == TDrag::None) return 0;
  Drag(screen);
  // The drag is over before Changed calls OnChange, and the moves since the press end up in a
  // single history state.
  Dragging = TDrag::None;
  Changed();
  return 1;
}

// The moved edges snap to the grid; a gadget stays inside its father.
void TFormEditor::DragGadget(TPoint delta) {
  TZone* father = Selection->Father();
  const int fw = father ? father->Where.L() : MaxFormSize;
  const int fh = father ? father->Where.H() : MaxFormSize;
  TRect r = DragOrigin;
  if (Dragging == TDrag::Move) {
    // The clamp applies to the top-left corner, which stays between 0 and the father's last pixel;
    // the size is unchanged.
    const int x = Clamp(Snap(r._P1._X + delta._X), 0, fw - 1);
    const int y = Clamp(Snap(r._P1._Y + delta._Y), 0, fh - 1);
    SetBounds(Selection, r + TPoint(x - r._P1._X, y - r._P1._Y));
    return;
  }
  const int h = DragHandle;
  // The minimum size is applied after the clamp and so has the last word: with the right edge at
  // 55, the left one stops at 48, which leaves 8 pixels.
  if (h == HTopLeft || h == HLeft || h == HBottomLeft)
    r._P1._X = std::min(Clamp(Snap(r._P1._X + delta._X), 0, fw - 1), r._P2._X - MinGadgetSize + 1);
  // The far edge is inclusive, so the pixel after it is what snaps. An edge at 52 dragged by 6
  // gives 59, which snaps to 56, and the edge becomes 55.
  if (h == HTopRight || h == HRight || h == HBottomRight)
    r._P2._X = std::max(Snap(r._P2._X + 1 + delta._X) - 1, r._P1._X + MinGadgetSize - 1);
  if (h == HTopLeft || h == HTop || h == HTopRight)
    r._P1._Y = std::min(Clamp(Snap(r._P1._Y + delta._Y), 0, fh - 1), r._P2._Y - MinGadgetSize + 1);
  if (h == HBottomLeft || h == HBottom || h == HBottomRight)
    r._P2._Y = std::max(Snap(r._P2._Y + 1 + delta._Y) - 1, r._P1._Y + MinGadgetSize - 1);
  SetBounds(Selection, r);
}

void TFormEditor::DragForm(TPoint delta) {
  if (Dragging == TDrag::MoveForm) {
    MoveForm(DragOrigin._P1 + delta);
  } else {
    // The size is snapped, not the edge: 320 dragged by 13 gives 333 and then 336. The upper limit
    // is applied here, the lower one in ResizeForm.
    const int width = std::min(Snap(DragOrigin.L() + delta._X), MaxFormSize);
    const int height = std::min(Snap(DragOrigin.H() + delta._Y), MaxFormSize);
    ResizeForm(width, height);
  }
}

int TFormEditor::Key(int key) {
  // Shift+Up and Shift+Down: the toolkit's own keys lack them.
  constexpr int KbShiftUp = 0xC800, KbShiftDown = 0xC900;
  switch (key) {
    case KbTab: SelectNext(); return 1;
    case KbShiftTab: SelectPrevious(); return 1;
    case KbLeft: Nudge(-1, 0); return 1;
    case KbRight: Nudge(1, 0); return 1;
    case KbUp: Nudge(0, -1); return 1;
    case KbDown: Nudge(0, 1); return 1;
    case KbShiftLeft: Nudge(-BigNudge, 0); return 1;
    case KbShiftRight: Nudge(BigNudge, 0); return 1;
    case KbShiftUp: Nudge(0, -BigNudge); return 1;
    case KbShiftDown: Nudge(0, BigNudge); return 1;
    case KbDel: DeleteSelected(); return 1;
    case KbEnter:
      if (OnProperties) OnProperties();
      return 1;
    // Works in two stages: the first Escape gives up the picked kind, and the next one selects the
    // form.
    case KbEscape:
      if (PickedKind >= 0)
        Pick(-1);
      else
        Select(nullptr);
      return 1;
    default:
      // Zero makes the overlay offer the key to OnOtherKey. The keys above count as used even when
      // they had nothing to act on.
      return 0;
  }
}

// ---- Drawing and status -----------------------------------------------------------------

void TFormEditor::DrawMarks(TFormOverlay* overlay) {
  if (!FormWindow) return;
  const bool form = Selection == nullptr;
  // The same rectangle and the same choice of handles as in HandleAt; the two have to agree, or a
  // square would be drawn where it cannot be grabbed.
  const TRect r = form ? Grown(TRect(0, 0, FormWindow->Where.L() - 1, FormWindow->Where.H() - 1),
                               -HandleSize)
                       : FormRect(Selection);
  const bool fixed = !form && FixedHeight(Selection) != 0;
  if (!form) {
    overlay->SetSysColor(MarkInk);
    overlay->Rectangle(r._P1._X - 1, r._P1._Y - 1, r._P2._X + 1, r._P2._Y + 1);
  }
  for (int h = 0; h < NbHandles; h++) {
    if (form ? h != HBottomRight : !HandleUsable(h, fixed)) continue;
    const TRect box = HandleBox(r, h);
    overlay->SetSysColor(MarkPaper);
    overlay->Bar(box);
    overlay->SetSysColor(MarkInk);
    overlay->Rectangle(box._P1._X, box._P1._Y, box._P2._X, box._P2._Y);
  }
}

std::string TFormEditor::StatusText() const {
  char line[200];
  std::string text = Path.empty() ? "Untitled" : Path;
  if (Modified()) text += " (modified)";
  if (!FormWindow) return text;
  std::snprintf(line, sizeof line, "  -  grid %s", SnapToGrid ? "on" : "off");
  text += line;
  text += "\n";
  if (PickedKind >= 0) {
    std::snprintf(line, sizeof line, "Click in the form to place: %s", KindName(PickedKind));
  } else {
    // A gadget's position is shown relative to its father, so inside a group box it is counted
    // from the box's corner.
    TZone* z = Selection ? Selection : FormWindow;
    std::snprintf(line, sizeof line, "%s at %d, %d, %d x %d", z->Ident, z->Where._P1._X,
                  z->Where._P1._Y, z->Where.L(), z->Where.H());
  }
  return text + line;
}
