// TObject: the base of every event receiver.
//
// How an event travels. HandleEvent offers it to the sons first (DealEvent),
// recursively, and only then to the object's own handler (DispatchEvent):
// innermost objects first, the father last. Sons are visited from the last
// (front-most) to the first while the event's EoFrontToBack option is set.
// A key goes first to the sons that have the focus, then to the sons with
// OfTakesKeys that do not. A handler consumes the event by returning non-zero:
// What becomes EvNothing and InfoPtr names the consumer, and nobody else sees
// it. Commands are posted with SetCommand: they climb through SetEvent to the
// shell, which later delivers them from the root downwards like any event.
//
// Lifetime during dispatch: a handler may delete its own object or one of its
// fathers, provided it consumes the event. After a consumed event the dispatch
// code touches neither the consumer nor any object on the way back up.
//
// The sons of a TObject are TObjects: Insert refuses any other atom.
#ifndef ORVEX_MECANISM_OBJECT_H
#define ORVEX_MECANISM_OBJECT_H

#include <cstdint>

#include "mecanism/atom.h"
#include "mecanism/event.h"

class TObject : public TAtom {
 public:
  TObject();
  ~TObject() override;

  // TAtom::InsertBefore; a non-TObject atom is refused and left free.
  void InsertBefore(TAtom* a) override;
  // TAtom::Insert, then a->InitAfterInsert() and a->Select(). A non-TObject
  // atom is refused and left free.
  void Insert(TAtom* a) override;
  TAtom* Duplicate() override;
  // Record: TAtom's, then Status and Options as ints. Read clears SfSelected.
  void Write(TDisk* d) override;
  void Read(TDisk* d) override;

  // Called once the object has been inserted under a father.
  virtual void InitAfterInsert();
  // DealEvent, then DispatchEvent unless a son consumed the event.
  virtual void HandleEvent(TEvent* e);
  // Forwarded to the father, up to the shell, which fills e with the next
  // event. Without a father: nothing happens.
  virtual void GetEvent(TEvent* e);
  // Forwarded to the father, up to the shell, which stocks a copy of e.
  // Without a father: the event is lost.
  virtual void SetEvent(TEvent* e);

  // Handlers: non-zero means the event was consumed. TObject's return 0.
  virtual int MouseLDown(TPoint& where, int buttons);
  virtual int MouseRDown(TPoint& where, int buttons);
  virtual int MouseLUp(TPoint& where, int buttons);
  virtual int MouseRUp(TPoint& where, int buttons);
  // A second left press close in time and place to the first one (the first
  // came as MouseLDown). TObject's treats it as one more press: it returns
  // MouseLDown(where, buttons), so objects that know no double click see two
  // presses.
  virtual int MouseDblClc(TPoint& where, int buttons);
  virtual int MouseMove(TPoint& where, int buttons);
  // On a selected object, Tab selects the next selectable sibling and
  // Shift+Tab the previous one (both consumed); any other key returns 0.
  virtual int KeyDown(int scanCode);
  virtual int ToggleKey();
  virtual int Time();
  virtual int Date();
  virtual int HandleCommand(int32_t command, char info08b, short info16b,
                            int32_t info32b, void* infoPtr);
  virtual int AutoEvt();
  // The mouse wheel turned by steps notches (> 0 away from the user, < 0
  // towards). The shell offers it to the zone under the pointer, then to its
  // fathers until one consumes it.
  virtual int MouseWheel(TPoint& where, int steps);

  // Selects a selectable object: unselects its siblings (they get
  // CmUnselected), sets SfSelected, then delivers CmSelected at once through
  // its own HandleEvent. Returns 1 when it changed the selection, else 0.
  virtual int Select();
  // Delivers CmUnselected at once (still selected meanwhile), then clears
  // SfSelected. Returns 1 when it changed the selection, else 0.
  virtual int UnSelect();
  // Non-zero when this object and every father up to the shell are selected.
  // 0 for an unselected object and for a root that is not a shell.
  virtual int Focus();
  // A dialog's values, gathered from the sons in order into one buffer of
  // DataSize() bytes; classes that hold a value replace all three.
  virtual void SetData(void* buffer);
  virtual void GetData(void* buffer);
  virtual int DataSize();

  // Offers e to the sons (see above); stops as soon as one consumes it.
  void DealEvent(TEvent* e);
  // Calls the handler of e's kind; a non-zero result consumes e. A kind
  // outside the table reaches no handler and stays as it is.
  void DispatchEvent(TEvent* e);
  // Marks e consumed by this object: What = EvNothing, InfoPtr = this.
  void ClearEvent(TEvent* e);

  // Post command as an EvCommand with one optional argument, chosen by the
  // argument's type: char to Info08b, short to Info16b, int32_t to Info32b,
  // pointer to InfoPtr. An int (a literal such as 5 or 0) goes to Info32b;
  // cast to char or short for the narrow fields.
  void SetCommand(int32_t command);
  void SetCommand(int32_t command, char info);
  void SetCommand(int32_t command, short info);
  void SetCommand(int32_t command, int32_t info);
  void SetCommand(int32_t command, void* info);

  // Moves the selection to the next (previous) sibling that is selectable and
  // not disabled, wrapping around; this object itself qualifies last.
  void SelectNext();
  void SelectPrevious();
  // Returns 0 and does nothing else; derived classes give it a meaning.
  int Exec() { return 0; }

  int GetStatus(int mask) { return Status & mask; }   // not reduced to 0/1
  void SetStatus(int mask) { Status |= mask; }
  void ClearStatus(int mask) { Status &= ~mask; }
  int GetOptions(int mask) { return Options & mask; }
  void SetOptions(int mask) { Options |= mask; }
  void ClearOptions(int mask) { Options &= ~mask; }

  // The tree links with TObject's type. Father() is null when there is no
  // father or it is a plain atom, so the climbs to the shell stop there.
  TObject* First() { return static_cast<TObject*>(TAtom::First()); }
  TObject* Last() { return static_cast<TObject*>(TAtom::Last()); }
  TObject* Son() { return static_cast<TObject*>(_Son); }
  TObject* Father() { return AtomCast<TObject>(_Father); }
  TObject* Next() { return static_cast<TObject*>(_Next); }
  TObject* Previous() { return static_cast<TObject*>(_Previous); }

  int32_t ExitCode = 0;   // non-zero ends an event loop run on this object
  int Status = 0;         // Sf bits
  int Options = 0;        // Of bits
};

extern short REGTOBJECT;
extern const char* IDENTTOBJECT;

#endif
