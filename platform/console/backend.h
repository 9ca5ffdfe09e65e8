// Inside the console: the screen model and the two seams a backend fills, the
// renderer that shows the model and the source of key bytes.
#ifndef ORVEX_PLATFORM_CONSOLE_BACKEND_H
#define ORVEX_PLATFORM_CONSOLE_BACKEND_H

#include <cstdint>

#include "platform/console/console.h"

namespace platform::console::detail {

// Coordinates here are screen coordinates counted from 0.
struct Model {
  Cell cells[Rows][Columns];
  int x = 0, y = 0;   // cursor
  uint8_t attribute = 7;
  int left = 0, top = 0, right = Columns - 1, bottom = Rows - 1;   // output window
  int shapeStart = 6, shapeEnd = 7;
};

constexpr int NormalShapeStart = 6;
constexpr int NormalShapeEnd = 7;

// Told of every change while it happens, then asked to show the model at the
// end of each console operation.
class Renderer {
 public:
  virtual ~Renderer() = default;
  // An operation that draws on the screen itself (anything but standard output
  // and key reads) is about to run.
  virtual void TakeScreen() {}
  // A write placed character ch at (x, y).
  virtual void CharacterWritten(int /*x*/, int /*y*/, uint8_t /*ch*/) {}
  // A line feed moved the cursor to the next row (or scrolled).
  virtual void LineFed() {}
  // The output window was cleared.
  virtual void Cleared() {}
  virtual void Show(const Model& /*model*/) {}
  virtual void Restore() {}
};

// Key bytes: a character, or 0 then a scan code; -1 at the end of input.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual int Next() = 0;
};

}  // namespace platform::console::detail

#endif
