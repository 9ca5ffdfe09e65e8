// Sections: the backend in use; the model's primitives (scrolling, the two
// ways characters are put); the public operations; keys; capture.
#include "platform/console/console.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/console/backend.h"
#include "platform/console/keyboard.h"
#include "platform/console/terminal.h"

namespace platform::console {
namespace {

using detail::Model;

constexpr uint8_t DefaultAttribute = 7;
constexpr int TabWidth = 8;
constexpr int ScanInsert = 0x52;

Model BlankModel() {
  Model model;
  for (auto& row : model.cells)
    for (Cell& cell : row) cell = {' ', DefaultAttribute};
  return model;
}

struct Console {
  Model model = BlankModel();
  std::unique_ptr<detail::Renderer> renderer = detail::TerminalRenderer();
  std::unique_ptr<detail::KeySource> keys;   // made at the first key read
  bool capturing = false;
  std::string capturedStdOut;
  bool keysEnded = false;
  bool scanCodeNext = false;   // the last key byte was the 0 of an extended key
  bool insertToggle = false;
};

// Never destroyed, so that exit handlers and static destructors of other
// modules may still write.
Console& State() {
  static Console& console = *new Console;
  return console;
}

Model& M() { return State().model; }
detail::Renderer& Out() { return *State().renderer; }

void Fill(int y, int fromX, int toX, uint8_t attribute) {
  for (int x = fromX; x <= toX; ++x) M().cells[y][x] = {' ', attribute};
}

// Moves rows top+1..bottom of columns left..right up by one; the freed row is
// blank in the given attribute.
void ScrollUp(int left, int top, int right, int bottom, uint8_t attribute) {
  Model& m = M();
  for (int y = top; y < bottom; ++y)
    for (int x = left; x <= right; ++x) m.cells[y][x] = m.cells[y + 1][x];
  Fill(bottom, left, right, attribute);
}

// Direct writes: the BIOS tty inside the output window, in the text attribute.
void LineFeedInWindow() {
  Model& m = M();
  if (m.y < m.bottom)
    ++m.y;
  else
    ScrollUp(m.left, m.top, m.right, m.bottom, m.attribute);
  Out().LineFed();
}

void PutDirect(uint8_t ch) {
  Model& m = M();
  switch (ch) {
    case '\r': m.x = m.left; return;
    case '\n': LineFeedInWindow(); return;
    case '\b': if (m.x > m.left) --m.x; return;
    case '\a': return;
    default: break;
  }
  m.cells[m.y][m.x] = {ch, m.attribute};
  Out().CharacterWritten(m.x, m.y, ch);
  if (++m.x > m.right) {
    m.x = m.left;
    LineFeedInWindow();
  }
}

// Standard output: DOS writes over the whole screen and keeps the cells'
// attributes; "\n" starts the next line.
void NewLineOnScreen() {
  Model& m = M();
  m.x = 0;
  if (m.y < Rows - 1)
    ++m.y;
  else
    ScrollUp(0, 0, Columns - 1, Rows - 1, DefaultAttribute);
  Out().LineFed();
}

void PutStdOut(uint8_t ch) {
  Model& m = M();
  switch (ch) {
    case '\n': NewLineOnScreen(); return;
    case '\r': m.x = 0; return;
    case '\b': if (m.x > 0) --m.x; return;
    case '\a': return;
    case '\t':
      do PutStdOut(' ');
      while (m.x % TabWidth != 0);
      return;
    default: break;
  }
  m.cells[m.y][m.x].ch = ch;
  Out().CharacterWritten(m.x, m.y, ch);
  if (++m.x >= Columns) NewLineOnScreen();
}

// Formats like vprintf and hands the text to writer; answers its length.
int WriteFormatted(void (*writer)(const char*), const char* format, va_list arguments) {
  va_list again;
  va_copy(again, arguments);
  int size = vsnprintf(nullptr, 0, format, arguments);
  std::vector<char> text(size > 0 ? static_cast<size_t>(size) + 1 : 1, '\0');
  if (size > 0) vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  writer(text.data());
  return size > 0 ? size : 0;
}

void Show() { Out().Show(M()); }

void ClearWindow() {
  Model& m = M();
  for (int y = m.top; y <= m.bottom; ++y) Fill(y, m.left, m.right, m.attribute);
  m.x = m.left;
  m.y = m.top;
  Out().Cleared();
}

detail::KeySource& Keys() {
  Console& console = State();
  if (!console.keys) console.keys = detail::StandardInputKeys();
  return *console.keys;
}

}  // namespace

void ClearScreen() {
  Out().TakeScreen();
  ClearWindow();
  Show();
}

void ClearToEndOfLine() {
  Out().TakeScreen();
  Fill(M().y, M().x, M().right, M().attribute);
  Show();
}

void SetTextAttribute(uint8_t attribute) { M().attribute = attribute; }

uint8_t TextAttribute() { return M().attribute; }

// Positions outside the window are ignored, as the PC's console library does.
void GotoXY(int column, int row) {
  Model& m = M();
  int x = m.left + column - 1, y = m.top + row - 1;
  if (x < m.left || x > m.right || y < m.top || y > m.bottom) return;
  Out().TakeScreen();
  m.x = x;
  m.y = y;
  Show();
}

int WhereX() { return M().x - M().left + 1; }

int WhereY() { return M().y - M().top + 1; }

// An impossible window is ignored; a new one puts the cursor at its corner.
void SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > Columns || bottom > Rows || left > right || top > bottom)
    return;
  Out().TakeScreen();
  Model& m = M();
  m.left = left - 1;
  m.top = top - 1;
  m.right = right - 1;
  m.bottom = bottom - 1;
  m.x = m.left;
  m.y = m.top;
  Show();
}

void SetCursorShape(int startLine, int endLine) {
  Out().TakeScreen();
  M().shapeStart = startLine;
  M().shapeEnd = endLine;
  Show();
}

void ResetTextMode() {
  Out().TakeScreen();
  Model& m = M();
  m.left = m.top = 0;
  m.right = Columns - 1;
  m.bottom = Rows - 1;
  m.attribute = DefaultAttribute;
  m.shapeStart = detail::NormalShapeStart;
  m.shapeEnd = detail::NormalShapeEnd;
  ClearWindow();
  Show();
}

void Write(const char* text) {
  Out().TakeScreen();
  for (const char* p = text; *p; ++p) PutDirect(static_cast<uint8_t>(*p));
  Show();
}

int Printf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  int size = WriteFormatted(Write, format, arguments);
  va_end(arguments);
  return size;
}

void StdOut(const char* text) {
  for (const char* p = text; *p; ++p) PutStdOut(static_cast<uint8_t>(*p));
  if (State().capturing) State().capturedStdOut += text;
  Show();
}

int StdOutPrintf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  int size = WriteFormatted(StdOut, format, arguments);
  va_end(arguments);
  return size;
}

int ReadKey() {
  Console& console = State();
  if (console.keysEnded) return -1;
  int key = Keys().Next();
  if (key < 0) {
    console.keysEnded = true;
    return -1;
  }
  if (console.scanCodeNext) {
    console.scanCodeNext = false;
    if (key == ScanInsert) console.insertToggle = !console.insertToggle;
  } else {
    console.scanCodeNext = key == 0;
  }
  return key;
}

bool KeyInputEnded() { return State().keysEnded; }

bool InsertToggle() { return State().insertToggle; }

void Restore() {
  Out().Restore();
  fflush(stdout);
  detail::RestoreTerminal();
}

void UseCapture(const std::string& keys) {
  Console& console = State();
  console = Console();
  console.renderer = std::make_unique<detail::Renderer>();
  console.keys = detail::StringKeys(keys);
  console.capturing = true;
}

void UseTerminal() { State() = Console(); }

const Cell* Cells() { return &M().cells[0][0]; }

std::string RowText(int row) {
  std::string text;
  if (row < 1 || row > Rows) return text;
  for (const Cell& cell : M().cells[row - 1]) text += static_cast<char>(cell.ch);
  return text;
}

const std::string& CapturedStdOut() { return State().capturedStdOut; }

}  // namespace platform::console
