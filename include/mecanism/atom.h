// The object tree (TAtom), the class register and the object stream.
//
// Sections: BOOLEAN; TAtom; the class register; reading and writing objects
// and their primitive fields.
#ifndef ORVEX_MECANISM_ATOM_H
#define ORVEX_MECANISM_ATOM_H

#include <cstddef>
#include <cstdint>
#include <typeinfo>

class TDisk;

enum BOOLEAN { FALSE = 0, TRUE = 1, DONTKNOW = 2 };

// Error number of a damaged object file: unknown class index, a class that
// cannot be read (Readable), negative or absurd son count, negative string
// length, nesting too deep, a son its father refuses, a number beyond its
// bounds (coordinates: MaxCoordinate). Its text is in the error module's handler.
constexpr int ErrDamagedObject = 119;

// Bounds of the object reader; a record beyond them is a damaged file.
constexpr int MaxObjectSons = 4096;     // sons of one object
constexpr int MaxObjectDepth = 256;     // nesting of records inside records
constexpr int MaxStringLength = 32767;  // bytes of one string (its 2-byte length)

// A node of the object tree. A father owns its sons: deleting an atom unlinks
// it and destroys its whole subtree exactly once. Later sons lie in front.
// A father also keeps its last son (_LastSon), so that the front-most son is
// found without walking the chain; the links are changed only through the
// functions below, which keep it.
//
// Destruction rule, for every class derived from TAtom: its destructor is
//
//     TFoo::~TFoo() { if (Destroyed == FALSE) Done(); }
//
// so the most derived destructor runs the Done chain once, while the object
// still has its full type (a virtual UnLink reaches the most derived override);
// the base destructors then find Destroyed set. A class that owns memory has a
// non-virtual Done that frees it and then calls its base class's Done; the
// chain ends in TAtom::Done, which sets Destroyed. Calling Done explicitly
// before delete is therefore harmless.
class TAtom {
 public:
  TAtom();
  virtual ~TAtom();

  // Atoms are made in whole cache lines on pages of their own (atom.cpp):
  // the walks of the tree, a pointer move's above all, then touch two lines
  // of a zone and a few pages for the whole tree, where the heap would mix
  // them with everything else.
  static void* operator new(std::size_t size);
  static void operator delete(void* atom, std::size_t size);

  // Unlinks the atom (virtual UnLink), deletes its sons first to last, each
  // with its subtree, and sets Destroyed.
  void Done();

  // Puts a (a free atom: no siblings) behind the last sibling of this atom,
  // without setting its father (set it, as Insert does: UnLink tells the
  // father through it). Null does nothing.
  void Link(TAtom* a);
  // Puts a (a free atom) before the first sibling of this atom. Null does nothing.
  void LinkBefore(TAtom* a);
  // Makes a (a free atom) the son just before son `before`, or the last son
  // when before is null, without the checks of a class's Insert.
  void LinkSon(TAtom* a, TAtom* before);

  // Takes this atom out of its father's chain; its own sons stay with it.
  virtual void UnLink();
  // Makes a the first son. Null does nothing.
  virtual void InsertBefore(TAtom* a);
  // Makes a the last son. Null does nothing. An override may refuse an atom it
  // cannot own by leaving it free (the reader then takes the file as damaged).
  virtual void Insert(TAtom* a);
  // A new, default-constructed atom of the same class (for the object reader).
  virtual TAtom* Duplicate();
  // FALSE for a class whose objects may not come from an object file, because
  // making one changes process-wide state (a desktop makes itself the
  // Desktop). The reader asks the prototype before making anything and takes
  // such a record for a damaged file. TRUE here; derived classes inherit the
  // answer of their base.
  virtual BOOLEAN Readable();
  // Writes the record: class index (2 bytes), son count (4 bytes), the sons.
  // Each derived class calls its base's Write, then appends its own fields.
  virtual void Write(TDisk* d);
  // Reads what Write wrote after the class index, mirroring it. On a damaged
  // or short file it sets Error and returns; the object must stay destructible.
  virtual void Read(TDisk* d);

  // First and last atom of this atom's sibling chain (itself when alone).
  // Last of a son is its father's _LastSon, without a walk.
  TAtom* First();
  TAtom* Last();
  TAtom* Son() { return _Son; }
  TAtom* Father() { return _Father; }
  TAtom* Next() { return _Next; }
  TAtom* Previous() { return _Previous; }

  TAtom* _Next = nullptr;
  TAtom* _Previous = nullptr;
  TAtom* _Son = nullptr;
  TAtom* _Father = nullptr;
  TAtom* _LastSon = nullptr;   // the end of the chain _Son starts
  BOOLEAN Destroyed = FALSE;
  int Register;        // class index of the most derived registered class
  const char* Ident;   // its class name, "TAtom"
};

extern short REGTATOM;
extern const char* IDENTTATOM;

// Grows at every change of a chain of sons (the links above, the inserts and
// UnLink), so that what is worked out from the shape of the tree can be kept
// until the shape changes.
extern unsigned long TreeChanges;

// The class register: one prototype per persistent class, indexed by class
// index. The register owns the prototypes; DoneRegister deletes them.
extern TAtom** RegObjects;
extern int NbRegObjects;      // prototypes registered, also the next index
extern int NbRegObjectsMax;   // capacity of RegObjects: 10, then +10 at a time
extern TDisk* RegisterLog;    // REGISTER.LOG in OrvexPath, open for the run

// Empties the register and starts REGISTER.LOG ("ORVEX Object Register", an
// empty line). A failed create leaves its error in Error.
void InitRegister();
// Registers prototype (heap-allocated, default-constructed; the register takes
// it), gives it the next class index, stores that in *classIndex and logs it.
void RegisterObject(TAtom* prototype, short* classIndex);
// Closes the log, deletes the prototypes (newest first) and frees the table.
void DoneRegister();

// Reads one object record and returns the new object with its subtree, or null
// with Error set (file errors 112/116, ErrDamagedObject) after freeing what it
// had built. Never reads beyond the bounds above.
TAtom* ReadObject(TDisk* d);
// Writes one object record through the object's virtual Write; object not null.
void WriteObject(TDisk* d, TAtom* object);

// Strings: 2-byte signed length, then the bytes; 0 stands for null and empty.
// ReadString stores a copy from SafeMAlloc (the caller owns it and frees it
// with SafeFree) or null; on a failed or damaged read it stores null. WriteString refuses strings longer than
// MaxStringLength with error 113 and writes nothing.
void ReadString(TDisk* d, char** s);
void WriteString(TDisk* d, const char* s);
// Ints: 4 bytes, signed, little-endian. ReadInt leaves *v alone when the read
// fails.
void ReadInt(TDisk* d, int* v);
// ReadInt of a number that must lie in [low, high]: one outside is a damaged
// file (ErrDamagedObject) and leaves *v alone too.
void ReadBoundedInt(TDisk* d, int* v, int low, int high);
void WriteInt(TDisk* d, int v);

// dynamic_cast<T*>(atom), with the answer kept for each class of atom: the
// walks that ask it of every son at every event or repaint (a menu's choices,
// a box's group, an object's father) find it in one slot instead of going
// through the type records of the class's bases, which the processor's
// caches have mostly lost between two events. A crowd of classes hashed
// together is answered by dynamic_cast, not kept. For T a class with one
// non-virtual path to TAtom, as every class of the tree is.
template <class T>
[[gnu::noinline]] T* AtomCast(TAtom* atom) {
  if (!atom) return nullptr;
  struct Answer {
    const std::type_info* type;
    bool isT;
  };
  constexpr int SlotBits = 6;
  constexpr size_t Slots = size_t(1) << SlotBits;
  constexpr int MaxProbes = 8;
  static Answer answers[Slots];
  const std::type_info* type = &typeid(*atom);
  size_t slot = (reinterpret_cast<uintptr_t>(type) * uint64_t(0x9E3779B97F4A7C15)) >> (64 - SlotBits);
  for (int probe = 0; probe < MaxProbes; ++probe, slot = (slot + 1) % Slots) {
    Answer& answer = answers[slot];
    if (answer.type == type) return answer.isT ? static_cast<T*>(atom) : nullptr;
    if (answer.type == nullptr) {
      answer = {type, dynamic_cast<T*>(atom) != nullptr};
      return answer.isT ? static_cast<T*>(atom) : nullptr;
    }
  }
  return dynamic_cast<T*>(atom);
}

#endif
