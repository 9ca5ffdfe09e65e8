// Sections: the atoms' memory; the tree; the class register; the object
// stream and its little-endian primitives.
#include "mecanism/atom.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "common/basic.h"
#include "common/debug.h"
#include "common/error.h"
#include "mecanism/disk.h"

short REGTATOM = 0;
const char* IDENTTATOM = "TAtom";
unsigned long TreeChanges = 0;

TAtom** RegObjects = nullptr;
int NbRegObjects = 0;
int NbRegObjectsMax = 0;
TDisk* RegisterLog = nullptr;

constexpr int RegisterGrowth = 10;

// Blocks of whole cache lines cut from runs of pages taken for atoms only; a
// freed block waits in the list of its size for the next atom of that size.
// Atoms larger than AtomBlockMaxBytes come from the heap, and so does the
// memory of an atom a program made with ::new: a block outside the runs goes
// back to the heap when its atom is deleted. Under AddressSanitizer every
// atom comes from the heap, so that it still sees each atom's misuse.
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AtomBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AtomBlocks = false;
#else
constexpr bool AtomBlocks = true;
#endif
#else
constexpr bool AtomBlocks = true;
#endif

constexpr size_t AtomLineBytes = 64;
constexpr size_t AtomBlockMaxBytes = 4096;
constexpr size_t AtomPageBytes = 4096;
constexpr size_t AtomRunBytes = 16 * AtomPageBytes;

struct FreeAtomBlock {
  FreeAtomBlock* next;
};
FreeAtomBlock* freeAtomBlocks[AtomBlockMaxBytes / AtomLineBytes + 1];
char* atomRunNext = nullptr;
char* atomRunEnd = nullptr;
std::vector<uintptr_t> atomRuns;   // where each run starts, in address order

size_t AtomLines(size_t size) { return (size + AtomLineBytes - 1) / AtomLineBytes; }

void TakeAtomRun() {
  atomRunNext = static_cast<char*>(::operator new(AtomRunBytes, std::align_val_t(AtomPageBytes)));
  atomRunEnd = atomRunNext + AtomRunBytes;
  const auto start = reinterpret_cast<uintptr_t>(atomRunNext);
  atomRuns.insert(std::upper_bound(atomRuns.begin(), atomRuns.end(), start), start);
}

bool InAtomRun(const void* block) {
  const auto address = reinterpret_cast<uintptr_t>(block);
  const auto after = std::upper_bound(atomRuns.begin(), atomRuns.end(), address);
  return after != atomRuns.begin() && address - *(after - 1) < AtomRunBytes;
}

}  // namespace

void* TAtom::operator new(size_t size) {
  if (!AtomBlocks || size > AtomBlockMaxBytes) return ::operator new(size);
  FreeAtomBlock*& freeBlock = freeAtomBlocks[AtomLines(size)];
  if (FreeAtomBlock* block = freeBlock) {
    freeBlock = block->next;
    return block;
  }
  const size_t bytes = AtomLines(size) * AtomLineBytes;
  if (size_t(atomRunEnd - atomRunNext) < bytes) TakeAtomRun();
  void* block = atomRunNext;
  atomRunNext += bytes;
  return block;
}

void TAtom::operator delete(void* atom, size_t size) {
  if (!AtomBlocks || !InAtomRun(atom)) return ::operator delete(atom);
  FreeAtomBlock*& freeBlock = freeAtomBlocks[AtomLines(size)];
  freeBlock = new (atom) FreeAtomBlock{freeBlock};
}

TAtom::TAtom() : Register(REGTATOM), Ident(IDENTTATOM) {}

TAtom::~TAtom() {
  if (Destroyed == FALSE) Done();
}

void TAtom::Done() {
  UnLink();
  // Each son's destruction unlinks it, which moves _Son on to the next one.
  while (_Son != nullptr) delete _Son;
  Destroyed = TRUE;
}

void TAtom::Link(TAtom* a) {
  if (a == nullptr) return;
  ++TreeChanges;
  TAtom* last = Last();
  last->_Next = a;
  a->_Previous = last;
  if (last->_Father != nullptr) last->_Father->_LastSon = a;
}

void TAtom::LinkBefore(TAtom* a) {
  if (a == nullptr) return;
  ++TreeChanges;
  TAtom* first = First();
  first->_Previous = a;
  a->_Next = first;
}

void TAtom::LinkSon(TAtom* a, TAtom* before) {
  if (a == nullptr) return;
  ++TreeChanges;
  a->_Father = this;
  a->_Next = before;
  a->_Previous = before != nullptr ? before->_Previous : _LastSon;
  if (a->_Previous != nullptr)
    a->_Previous->_Next = a;
  else
    _Son = a;
  if (before != nullptr)
    before->_Previous = a;
  else
    _LastSon = a;
}

void TAtom::UnLink() {
  ++TreeChanges;
  if (_Father != nullptr) {
    if (_Father->_Son == this) _Father->_Son = _Next;
    if (_Father->_LastSon == this) _Father->_LastSon = _Previous;
  }
  if (_Next != nullptr) _Next->_Previous = _Previous;
  if (_Previous != nullptr) _Previous->_Next = _Next;
  _Father = _Previous = _Next = nullptr;
}

void TAtom::InsertBefore(TAtom* a) { LinkSon(a, _Son); }

void TAtom::Insert(TAtom* a) { LinkSon(a, nullptr); }

TAtom* TAtom::Duplicate() { return new TAtom; }

BOOLEAN TAtom::Readable() { return TRUE; }

TAtom* TAtom::First() {
  TAtom* a = this;
  while (a->_Previous != nullptr) a = a->_Previous;
  return a;
}

TAtom* TAtom::Last() {
  if (_Father != nullptr && _Father->_LastSon != nullptr) return _Father->_LastSon;
  TAtom* a = this;
  while (a->_Next != nullptr) a = a->_Next;
  return a;
}

void InitRegister() {
  NbRegObjectsMax = RegisterGrowth;
  NbRegObjects = 0;
  RegObjects = new TAtom*[NbRegObjectsMax]();
  char name[PathBufferSize + 16];
  snprintf(name, sizeof name, "%sREGISTER.LOG", OrvexPath != nullptr ? OrvexPath : "");
  RegisterLog = new TDisk(name, DiskWrite);
  RegisterLog->WriteLn("ORVEX Object Register");
  RegisterLog->WriteLn("");
  if (!Error) return;
  // The register works without its log; the failure is said, then forgotten.
  const int cause = errno;
  if (OrvexPathIsWritable()) Warning("REGISTER.LOG cannot be written: %s: %s", name, strerror(cause));
  delete RegisterLog;
  RegisterLog = nullptr;
  Error = 0;
}

static void GrowRegister() {
  NbRegObjectsMax += RegisterGrowth;
  TAtom** table = new TAtom*[NbRegObjectsMax]();
  for (int i = 0; i < NbRegObjects; i++) table[i] = RegObjects[i];
  delete[] RegObjects;
  RegObjects = table;
}

void RegisterObject(TAtom* prototype, short* classIndex) {
  if (NbRegObjects >= NbRegObjectsMax) GrowRegister();
  RegObjects[NbRegObjects] = prototype;
  *classIndex = static_cast<short>(NbRegObjects);
  prototype->Register = NbRegObjects;
  NbRegObjects++;
  if (RegisterLog == nullptr) return;
  char line[128];
  snprintf(line, sizeof line, "%04X - %s", prototype->Register, prototype->Ident);
  RegisterLog->WriteLn(line);
}

void DoneRegister() {
  delete RegisterLog;
  RegisterLog = nullptr;
  for (int i = NbRegObjects - 1; i >= 0; i--) delete RegObjects[i];
  delete[] RegObjects;
  RegObjects = nullptr;
  NbRegObjects = NbRegObjectsMax = 0;
}

static void SetDamaged() {
  if (Error == 0) Error = ErrDamagedObject;
}

static void WriteLittleEndian(TDisk* d, uint32_t value, int size) {
  unsigned char bytes[4];
  for (int i = 0; i < size; i++) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  d->Write(bytes, size);
}

// False when the read failed (Error then tells why); *value is then untouched.
static bool ReadLittleEndian(TDisk* d, int size, uint32_t* value) {
  unsigned char bytes[4] = {};
  d->Read(bytes, size);
  if (Error != 0) return false;
  uint32_t v = 0;
  for (int i = 0; i < size; i++) v |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  *value = v;
  return true;
}

// A 2-byte signed field (class index, string length); 0 when the read failed.
static int ReadShort(TDisk* d) {
  uint32_t v = 0;
  ReadLittleEndian(d, 2, &v);
  return static_cast<int16_t>(v);
}

void WriteInt(TDisk* d, int v) { WriteLittleEndian(d, static_cast<uint32_t>(v), 4); }

void ReadInt(TDisk* d, int* v) {
  uint32_t u;
  if (ReadLittleEndian(d, 4, &u)) *v = static_cast<int32_t>(u);
}

void ReadBoundedInt(TDisk* d, int* v, int low, int high) {
  int read = 0;
  ReadInt(d, &read);
  if (Error != 0) return;
  if (read < low || read > high) return SetDamaged();
  *v = read;
}

void WriteString(TDisk* d, const char* s) {
  size_t length = s != nullptr ? strlen(s) : 0;
  if (length > MaxStringLength) {
    if (Error == 0) Error = ErrWrite;
    return;
  }
  WriteLittleEndian(d, static_cast<uint32_t>(length), 2);
  if (length > 0) d->Write(s, static_cast<int>(length));
}

void ReadString(TDisk* d, char** s) {
  *s = nullptr;
  int length = ReadShort(d);
  if (Error != 0 || length == 0) return;
  if (length < 0) return SetDamaged();
  char* text = static_cast<char*>(SafeMAlloc(length + 1));
  if (text == nullptr) return;
  d->Read(text, length);
  if (Error != 0) return SafeFree(text);
  text[length] = '\0';
  *s = text;
}

void TAtom::Write(TDisk* d) {
  WriteLittleEndian(d, static_cast<uint32_t>(Register), 2);
  int count = 0;
  for (TAtom* son = _Son; son != nullptr; son = son->_Next) count++;
  WriteInt(d, count);
  for (TAtom* son = _Son; son != nullptr; son = son->_Next) son->Write(d);
}

void TAtom::Read(TDisk* d) {
  int count = 0;
  ReadInt(d, &count);
  if (Error != 0) return;
  if (count < 0 || count > MaxObjectSons) return SetDamaged();
  for (int i = 0; i < count; i++) {
    TAtom* son = ReadObject(d);
    if (son == nullptr) return;
    Insert(son);
    if (son->_Father != this) {   // refused by this class's Insert
      delete son;
      return SetDamaged();
    }
  }
}

// Nesting of ReadObject calls, so that a file cannot exhaust the stack.
static int ReadDepth = 0;

namespace {
struct ReadNesting {
  ReadNesting() { ReadDepth++; }
  ~ReadNesting() { ReadDepth--; }
  bool TooDeep() const { return ReadDepth > MaxObjectDepth; }
};
}  // namespace

TAtom* ReadObject(TDisk* d) {
  ReadNesting nesting;
  if (Error != 0) return nullptr;
  if (nesting.TooDeep()) {
    SetDamaged();
    return nullptr;
  }
  int index = ReadShort(d);
  if (Error != 0) return nullptr;
  if (index < 0 || index >= NbRegObjects || RegObjects[index]->Readable() == FALSE) {
    SetDamaged();
    return nullptr;
  }
  TAtom* object = RegObjects[index]->Duplicate();
  object->Read(d);
  if (Error != 0) {
    delete object;
    return nullptr;
  }
  return object;
}

void WriteObject(TDisk* d, TAtom* object) { object->Write(d); }
