/*
 * Moves forms between memory, bytes and files. FormBytes writes a form's record with the passing
 * state taken out for the duration of the write, and FormFromBytes reads one back and hands it on
 * only when Refusal finds nothing against it. Both work with the global Error of the object
 * stream, while the two file functions report through a string and know nothing of forms.
 */
#include "formfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/error.h"
#include "gadgets/dskwin.h"
#include "gadgets/menus.h"
#include "graphics/desktop.h"
#include "graphics/window.h"
#include "mecanism/atom.h"

namespace {

constexpr int TransientStatus = SfMouseInside | SfSelected | SfPressed | SfHighlighted;

// Calls visit on object and on every object below it, fathers first.
template <class Visit>
void ForEachObject(TObject* object, Visit&& visit) {
  visit(object);
  for (TObject* son = object->Son(); son; son = son->Next()) ForEachObject(son, visit);
}

// The bounds themselves are allowed: 16384 passes and 16385 does not.
bool InBounds(const TRect& r) {
  auto ok = [](int v) { return v >= -MaxFormCoordinate && v <= MaxFormCoordinate; };
  return ok(r._P1._X) && ok(r._P1._Y) && ok(r._P2._X) && ok(r._P2._Y);
}

// Why the designer does not take object as a form, or "" when it does.
std::string Refusal(TAtom* object) {
  auto* form = dynamic_cast<TWindow*>(object);
  if (!form || dynamic_cast<TDeskWin*>(object)) return "it holds no dialog or window";
  if (dynamic_cast<TMenu*>(object)) return "it holds a menu, not a dialog";
  if (form->Where.L() < 1 || form->Where.H() < 1 || form->Where.L() > MaxFormSize ||
      form->Where.H() > MaxFormSize)
    return "the window's size is out of bounds";
  std::string refusal;
  ForEachObject(form, [&](TObject* o) {
    // The walk cannot be broken off, so the remaining visits return at once and the first reason
    // found is kept.
    if (!refusal.empty()) return;
    if (o != form && (dynamic_cast<TWindow*>(o) || dynamic_cast<TDesktop*>(o)))
      refusal = "it holds a window inside the window";
    else if (dynamic_cast<TMenuChoice*>(o))
      refusal = "it holds a menu choice";
    else if (auto* zone = dynamic_cast<TZone*>(o); zone && !(InBounds(zone->Where) && InBounds(zone->Inside)))
      refusal = "a gadget's coordinates are out of bounds";
  });
  return refusal;
}

}  // namespace

TBytes FormBytes(TWindow* form, char colorGroup) {
  std::vector<std::pair<TObject*, int>> saved;
  ForEachObject(form, [&](TObject* o) {
    saved.emplace_back(o, o->Status);
    o->ClearStatus(TransientStatus);
  });
  const char shown = form->ColorGroup;
  form->ColorGroup = colorGroup;
  TBytes bytes;
  {
    TMemoryDisk disk;
    WriteObject(&disk, form);
    if (!Error) bytes = disk.Take();
  }
  form->ColorGroup = shown;
  // Puts back the whole status word of each object, whether or not the write succeeded.
  for (auto& [object, status] : saved) object->Status = status;
  return bytes;
}

TWindow* FormFromBytes(const TBytes& bytes, std::string& error) {
  // The caller's Error is set aside so that the tests below see this read alone, and is put back
  // afterwards.
  const int before = Error;
  Error = 0;
  TAtom* object = nullptr;
  bool rest = false;
  {
    TMemoryDisk disk(bytes);
    object = ReadObject(&disk);
    // Bytes left after the first record mean a second object or trailing data: a 300-byte record
    // in 340 bytes is refused.
    if (object && !Error) rest = disk.Position() != static_cast<long>(bytes.size());
    // The message has to be fetched before Error is cleared below.
    if (!object) {
      char message[100];
      GetErrorMessage(message);
      error = message;
    }
    Error = 0;   // so that the disk closes
  }
  Error = before;
  if (!object) return nullptr;
  error = rest ? "it holds more than one object" : Refusal(object);
  // Refusal has already established that object is a TWindow, so the static cast holds. The caller
  // owns the result; a refused object is deleted here.
  if (error.empty()) return static_cast<TWindow*>(object);
  delete object;
  return nullptr;
}

bool ReadFileBytes(const std::string& path, TBytes& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) {
    error = "it cannot be read";
    return false;
  }
  return true;
}

bool WriteFileBytes(const std::string& path, const TBytes& bytes, std::string& error) {
  const std::string temporary = path + ".new";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first in the expression so that the file is closed even after a short write;
  // buffered data may also fail only here.
  ok = (std::fclose(file) == 0) && ok;
  if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  // A failure that left errno at 0 is reported as EIO.
  error = std::strerror(errno ? errno : EIO);
  std::remove(temporary.c_str());
  return false;
}
