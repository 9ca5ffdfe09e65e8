// One fuzz input for the object files of every registered class: the bytes
// are an object file, read by ReadObject in a running application (the
// toolkit's whole start-up with a main menu, on the headless screen); the
// bytes after the record decide further actions of the tree driver. The
// object read is shown (a window on the desktop, anything else inside a host
// window), gets a click on each of its zones, drags, keys and those actions,
// is drawn again and freed.
#ifndef ORVEX_TESTS_FUZZ_OBJECTS_OBJECTS_INPUT_H
#define ORVEX_TESTS_FUZZ_OBJECTS_OBJECTS_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TObjectFileReplay {
  bool Read;          // ReadObject gave an object
  int Error;          // Error as ReadObject left it
  int Actions;        // actions played after the fixed gestures
  std::string Fault;  // empty, or what broke
};

// Faults: the desktop, the main menu, the desktop's windows or the zone under
// the pointer changed by the reading; an object returned with Error set, or
// null without; a hang; the tree's check (links, regions) failing while the
// object is shown or after it is freed; the desktop not back as it was.
TObjectFileReplay ReplayObjectFile(const uint8_t* data, size_t size);

// Object files made in the same running application: the prototype of every
// registered class as it is ("<class>.obj") and, for the zones, a copy placed
// and sized ("<class>-placed.obj"); a dialog holding a copy of every gadget
// class besides a form of ready-made gadgets; a menu with its choices, and a
// window holding it. Classes registered later are covered as they come.
struct TObjectSeed {
  std::string Name;
  std::string Bytes;
};
std::vector<TObjectSeed> ObjectSeeds();

#endif
