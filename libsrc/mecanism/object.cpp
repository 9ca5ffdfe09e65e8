// Sections: construction and persistence; dispatch; posting commands;
// selection and focus; data transfer.
#include "mecanism/object.h"

#include "mecanism/disk.h"

short REGTOBJECT = 0;
const char* IDENTTOBJECT = "TObject";

TObject::TObject() {
  // Replaces what TAtom's constructor set. Once the class is registered, REGTOBJECT holds the
  // index that Write puts at the head of the object.
  Register = REGTOBJECT;
  Ident = IDENTTOBJECT;
}

TObject::~TObject() {
  // TAtom::Done sets Destroyed, which keeps ~TAtom from running it a second time.
  if (Destroyed == FALSE) Done();
}

// Gives a fresh object, not a copy of this one; ReadObject then fills it through Read.
TAtom* TObject::Duplicate() { return new TObject; }

void TObject::Write(TDisk* d) {
  // The class index and the whole subtree of sons go first, then this object's two fields; Read
  // must keep the same order.
  TAtom::Write(d);
  WriteInt(d, Status);
  WriteInt(d, Options);
}

void TObject::Read(TDisk* d) {
  TAtom::Read(d);
  ReadInt(d, &Status);
  ReadInt(d, &Options);
  // A selection flag kept from the stream would make the Select call in the father's Insert return
  // at once, leaving the siblings selected too.
  ClearStatus(SfSelected);
}

void TObject::InsertBefore(TAtom* a) {
  if (dynamic_cast<TObject*>(a) != nullptr) TAtom::InsertBefore(a);
}

void TObject::Insert(TAtom* a) {
  TObject* object = dynamic_cast<TObject*>(a);
  // The refused atom stays without a father, which is how TAtom::Read notices the refusal and
  // deletes it.
  if (object == nullptr) return;
  TAtom::Insert(object);
  object->InitAfterInsert();
  // Selecting a son unselects its siblings, so after selectable sons A, B and C are inserted in
  // turn, C holds the selection.
  object->Select();
}

void TObject::InitAfterInsert() {}

void TObject::HandleEvent(TEvent* e) {
  DealEvent(e);
  // A son that consumed the event may have deleted this object.
  if (e->What != EvNothing) DispatchEvent(e);
}

// Offers e to the sons of father that `wants`, in the event's order, until one
// consumes it. After a consumption neither father nor the son is touched again.
template <class Wants>
static void OfferToSons(TObject* father, TEvent* e, Wants wants) {
  // What is tested before father is touched: in DealEvent's second pass, the first may have
  // consumed the event and deleted father.
  if (e->What == EvNothing || father->Son() == nullptr) return;
  bool frontToBack = e->Options & EoFrontToBack;
  TObject* son = frontToBack ? father->Son()->Last() : father->Son();
  while (son != nullptr) {
    if (wants(son)) {
      son->HandleEvent(e);
      if (e->What == EvNothing) return;
    }
    // The links are read after the handler has run, so a handler that deletes or unlinks its
    // object must also consume the event.
    son = frontToBack ? son->Previous() : son->Next();
  }
}

void TObject::DealEvent(TEvent* e) {
  // A key goes first to the sons with the focus, then to those that take keys without it; the
  // second test keeps a son still focused from getting the key twice. Other events are offered to
  // all sons.
  if (e->What & EvKeyDown) {
    OfferToSons(this, e, [](TObject* son) { return son->Focus() != 0; });
    OfferToSons(this, e, [](TObject* son) {
      return son->GetOptions(OfTakesKeys) != 0 && son->Focus() == 0;
    });
  } else {
    OfferToSons(this, e, [](TObject*) { return true; });
  }
}

// A non-zero result means the event was consumed; a kind with no case here gives 0 and stays
// alive.
static int CallHandler(TObject* o, TEvent* e) {
  switch (e->What) {
    case EvMouseLDown: return o->MouseLDown(e->Where, e->Buttons);
    case EvMouseRDown: return o->MouseRDown(e->Where, e->Buttons);
    case EvMouseLUp: return o->MouseLUp(e->Where, e->Buttons);
    case EvMouseRUp: return o->MouseRUp(e->Where, e->Buttons);
    case EvMouseDblClc: return o->MouseDblClc(e->Where, e->Buttons);
    case EvMouseMove: return o->MouseMove(e->Where, e->Buttons);
    case EvKeyDown: return o->KeyDown(e->ScanCode);
    case EvToggleKey: return o->ToggleKey();
    case EvTime: return o->Time();
    case EvDate: return o->Date();
    case EvCommand:
      return o->HandleCommand(e->Command, e->Info08b, e->Info16b, e->Info32b, e->InfoPtr);
    case EvIdle: return o->AutoEvt();
    case EvMouseWheel: return o->MouseWheel(e->Where, e->Info32b);
    default: return 0;
  }
}

// Only the consumer's address is stored: the handler may have deleted it.
static void MarkConsumed(TEvent* e, TObject* consumer) {
  e->What = EvNothing;
  e->InfoPtr = consumer;
}

void TObject::DispatchEvent(TEvent* e) {
  if (e->What == EvNothing) return;
  if (CallHandler(this, e) != 0) MarkConsumed(e, this);
}

void TObject::ClearEvent(TEvent* e) { MarkConsumed(e, this); }

// The request climbs from father to father until an override answers it; if none does, e is left
// as it came.
void TObject::GetEvent(TEvent* e) {
  if (TObject* father = Father()) father->GetEvent(e);
}

void TObject::SetEvent(TEvent* e) {
  if (TObject* father = Father()) father->SetEvent(e);
}

int TObject::MouseLDown(TPoint&, int) { return 0; }
int TObject::MouseRDown(TPoint&, int) { return 0; }
int TObject::MouseLUp(TPoint&, int) { return 0; }
int TObject::MouseRUp(TPoint&, int) { return 0; }
// A class that overrides only MouseLDown thus gets a double click as one more press.
int TObject::MouseDblClc(TPoint& where, int buttons) { return MouseLDown(where, buttons); }
int TObject::MouseMove(TPoint&, int) { return 0; }

int TObject::KeyDown(int scanCode) {
  if (GetStatus(SfSelected) == 0) return 0;
  // Tab counts as consumed even when no other sibling can take the selection.
  if (scanCode == KbTab) {
    SelectNext();
    return 1;
  }
  if (scanCode == KbShiftTab) {
    SelectPrevious();
    return 1;
  }
  return 0;
}

int TObject::ToggleKey() { return 0; }
int TObject::Time() { return 0; }
int TObject::Date() { return 0; }
int TObject::HandleCommand(int32_t, char, short, int32_t, void*) { return 0; }
int TObject::AutoEvt() { return 0; }
int TObject::MouseWheel(TPoint&, int) { return 0; }

static TEvent CommandEvent(int32_t command) {
  TEvent e;
  e.What = EvCommand;
  e.Command = command;
  return e;
}

// The event lives on this stack frame, so an override of SetEvent that keeps it for later must
// copy it, not its address.
void TObject::SetCommand(int32_t command) {
  TEvent e = CommandEvent(command);
  SetEvent(&e);
}

void TObject::SetCommand(int32_t command, char info) {
  TEvent e = CommandEvent(command);
  e.Info08b = info;
  SetEvent(&e);
}

void TObject::SetCommand(int32_t command, short info) {
  TEvent e = CommandEvent(command);
  e.Info16b = info;
  SetEvent(&e);
}

// The type of info picks the field: a plain 5 lands in Info32b, a char in Info08b, and the handler
// must read the matching one.
void TObject::SetCommand(int32_t command, int32_t info) {
  TEvent e = CommandEvent(command);
  e.Info32b = info;
  SetEvent(&e);
}

void TObject::SetCommand(int32_t command, void* info) {
  TEvent e = CommandEvent(command);
  e.InfoPtr = info;
  SetEvent(&e);
}

// Delivers command to o and its subtree now, not through the shell's stock.
static void DeliverAtOnce(TObject* o, int32_t command) {
  TEvent e = CommandEvent(command);
  o->HandleEvent(&e);
}

int TObject::Select() {
  if (GetOptions(OfSelectable) == 0 || GetStatus(SfSelected) != 0) return 0;
  // The walk also meets this object, whose UnSelect does nothing because its flag is not set yet.
  for (TObject* sibling = First(); sibling != nullptr; sibling = sibling->Next())
    sibling->UnSelect();
  SetStatus(SfSelected);
  DeliverAtOnce(this, CmSelected);
  return 1;
}

int TObject::UnSelect() {
  if (GetOptions(OfSelectable) == 0 || GetStatus(SfSelected) == 0) return 0;
  // The flag is still set while CmUnselected is delivered, and it is cleared afterwards, so the
  // handler must not delete this object.
  DeliverAtOnce(this, CmUnselected);
  ClearStatus(SfSelected);
  return 1;
}

// An object has the focus only if it and its ancestors are selected. A chain that ends without a
// father gives 0, so a yes has to come from an override further up.
int TObject::Focus() {
  if (GetStatus(SfSelected) == 0) return 0;
  TObject* father = Father();
  return father != nullptr ? father->Focus() : 0;
}

// Walks the sibling ring from `from` with step until a sibling can take the
// selection (from itself comes last) and selects it.
template <class Step>
static void SelectAlongRing(TObject* from, Step step) {
  TObject* sibling = from;
  do {
    // Stepping before testing puts from last. With A, B and C where B is disabled, Tab on A
    // selects C, and Tab on C wraps round to A. If none qualifies, the loop ends back at from and
    // nothing changes.
    sibling = step(sibling);
    if (sibling->GetOptions(OfSelectable) != 0 && sibling->GetStatus(SfDisabled) == 0) {
      sibling->Select();
      return;
    }
  } while (sibling != from);
}

void TObject::SelectNext() {
  SelectAlongRing(this, [](TObject* s) { return s->Next() != nullptr ? s->Next() : s->First(); });
}

void TObject::SelectPrevious() {
  SelectAlongRing(this,
                  [](TObject* s) { return s->Previous() != nullptr ? s->Previous() : s->Last(); });
}

// Counts the sons' data only, so an object without sons gives 0 unless its class overrides this.
int TObject::DataSize() {
  int size = 0;
  for (TObject* son = Son(); son != nullptr; son = son->Next()) size += son->DataSize();
  return size;
}

// Hands each son its slice of buffer, in son order, through transfer.
static void TransferSonsData(TObject* father, void* buffer, void (TObject::*transfer)(void*)) {
  // The buffer must hold at least father's DataSize() bytes, as nothing here checks it. Sons of 4,
  // 10 and 2 bytes get slices at offsets 0, 4 and 14.
  char* at = static_cast<char*>(buffer);
  for (TObject* son = father->Son(); son != nullptr; son = son->Next()) {
    (son->*transfer)(at);
    at += son->DataSize();
  }
}

void TObject::SetData(void* buffer) { TransferSonsData(this, buffer, &TObject::SetData); }

void TObject::GetData(void* buffer) { TransferSonsData(this, buffer, &TObject::GetData); }
