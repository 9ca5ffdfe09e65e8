// Sections: the terminal's saved state and the signal handlers that put it
// back; the plain text writer; the screen renderer.
#include "platform/console/terminal.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console/cp437.h"

namespace platform::console::detail {
namespace {

struct termios savedInput;
volatile sig_atomic_t inputSaved = 0;
volatile sig_atomic_t inputRaw = 0;
volatile sig_atomic_t screenStyled = 0;   // our colours or cursor shape are on the terminal
volatile sig_atomic_t repaintNeeded = 0;  // the terminal was handed back meanwhile (job stop)

constexpr char ResetSequence[] = "\x1b[0m\x1b[0 q\x1b[?25h";

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<size_t>(n);
  }
}

void ApplyRawInput() {
  struct termios raw = savedInput;
  raw.c_lflag &= ~(ICANON | ECHO | IEXTEN);
  raw.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) inputRaw = 1;
}

void OnTerminatingSignal(int signalNumber) {
  RestoreTerminal();
  raise(signalNumber);   // the handler was reset and the signal is not blocked
}

void InstallStopHandler();

// Ctrl+Z: hand the terminal back as found, stop, and take it again on resume.
void OnStop(int) {
  int savedErrno = errno;
  bool wasRaw = inputRaw;
  RestoreTerminal();
  signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(SIGTSTP);
  InstallStopHandler();
  if (wasRaw) ApplyRawInput();
  repaintNeeded = 1;
  errno = savedErrno;
}

// Leaves alone any signal the program (or its environment) already handles or ignores.
void InstallHandler(int signalNumber, void (*handler)(int), int flags) {
  struct sigaction old;
  if (sigaction(signalNumber, nullptr, &old) != 0) return;
  if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) return;
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signalNumber, &action, nullptr);
}

void InstallStopHandler() { InstallHandler(SIGTSTP, OnStop, SA_RESTART); }

void RestoreAtExit() {
  fflush(stdout);
  RestoreTerminal();
}

void InstallHandlersOnce() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  atexit(RestoreAtExit);
  for (int signalNumber :
       {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
    InstallHandler(signalNumber, OnTerminatingSignal, SA_RESETHAND | SA_NODEFER);
  InstallStopHandler();
}

// Standard output and direct writes as lines of text: a character on another
// row than the last one, or back to the left on the same row (a line written
// again in place), starts a new line; one further right pads with spaces.
class PlainWriter {
 public:
  void Character(int x, int y, uint8_t ch, std::string& out) {
    if (y != row_ || x < column_) EndLine(out);
    row_ = y;
    if (column_ < x) {
      out.append(static_cast<size_t>(x - column_), ' ');
      column_ = x;
    }
    AppendCp437AsUtf8(ch, out);
    ++column_;
  }
  void LineFeed(std::string& out) {
    out += '\n';
    column_ = 0;
  }
  void EndLine(std::string& out) {
    if (column_ > 0) LineFeed(out);
  }

 private:
  int row_ = 0;
  int column_ = 0;
};

// PC colour numbers (blue = 1, red = 4) to ANSI ones (red = 1, blue = 4).
constexpr int AnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

class ScreenRenderer : public Renderer {
 public:
  explicit ScreenRenderer(bool terminal) : terminal_(terminal) {}

  void TakeScreen() override {
    if (!terminal_ || taken_) return;
    taken_ = true;
    repaint_ = true;
  }
  void CharacterWritten(int x, int y, uint8_t ch) override {
    if (!taken_) plain_.Character(x, y, ch, out_);
  }
  void LineFed() override {
    if (!taken_) plain_.LineFeed(out_);
  }
  void Cleared() override {
    if (!taken_) plain_.EndLine(out_);
  }
  void Show(const Model& model) override {
    if (taken_) Draw(model);
    Flush();
  }
  void Restore() override { Flush(); }

 private:
  void Draw(const Model& model) {
    InstallHandlersOnce();
    if (!screenStyled) ForgetTerminalState();
    if (repaint_ || repaintNeeded) ClearTerminal();
    for (int y = 0; y < Rows; ++y)
      for (int x = 0; x < Columns; ++x)
        if (model.cells[y][x].ch != shown_[y][x].ch || model.cells[y][x].attr != shown_[y][x].attr)
          Put(x, y, model.cells[y][x]);
    if (!cursorKnown_ || cursorX_ != model.x || cursorY_ != model.y) MoveTo(model.x, model.y);
    ShowCursorShape(model);
    screenStyled = 1;
  }

  // After RestoreTerminal the terminal's colours and cursor are its own again.
  void ForgetTerminalState() {
    attribute_ = -1;
    cursorStyle_ = -1;
    cursorKnown_ = false;
  }

  void ClearTerminal() {
    repaint_ = false;
    repaintNeeded = 0;
    SetAttribute(7);
    out_ += "\x1b[H\x1b[2J";
    for (auto& row : shown_)
      for (Cell& cell : row) cell = {' ', 7};
    cursorX_ = cursorY_ = 0;
    cursorKnown_ = true;
  }

  // A short run of unchanged cells is rewritten rather than jumped over.
  void Put(int x, int y, Cell cell) {
    constexpr int ShortGap = 4;
    bool sameRow = cursorKnown_ && cursorY_ == y && cursorX_ <= x;
    if (sameRow && x - cursorX_ <= ShortGap) {
      while (cursorX_ < x) Emit(shown_[y][cursorX_]);
    } else if (!sameRow || cursorX_ != x) {
      MoveTo(x, y);
    }
    Emit(cell);
  }

  // Writes cell at the terminal's cursor.
  void Emit(Cell cell) {
    SetAttribute(cell.attr);
    AppendCp437AsUtf8(cell.ch, out_);
    shown_[cursorY_][cursorX_] = cell;
    // In the last column the terminal waits to wrap: position explicitly next time.
    if (++cursorX_ >= Columns) cursorKnown_ = false;
  }

  void MoveTo(int x, int y) {
    out_ += "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H";
    cursorX_ = x;
    cursorY_ = y;
    cursorKnown_ = true;
  }

  void SetAttribute(int attribute) {
    if (attribute == attribute_) return;
    attribute_ = attribute;
    int foreground = AnsiColour[attribute & 7] + ((attribute & 8) ? 90 : 30);
    int background = AnsiColour[(attribute >> 4) & 7] + 40;
    out_ += "\x1b[0;" + std::to_string(foreground) + ";" + std::to_string(background);
    if (attribute & 0x80) out_ += ";5";
    out_ += "m";
  }

  // Scan lines from the top of the cell: starting in the upper half is a
  // block, below it an underline; start bit 5 or start > end hides it.
  void ShowCursorShape(const Model& model) {
    bool hidden = (model.shapeStart & 0x20) || model.shapeStart > model.shapeEnd;
    int style = hidden ? 0 : (model.shapeStart <= 3 ? 1 : 3);   // DECSCUSR blinking block/underline
    if (style == cursorStyle_) return;
    cursorStyle_ = style;
    out_ += hidden ? "\x1b[?25l" : "\x1b[" + std::to_string(style) + " q\x1b[?25h";
  }

  void Flush() {
    if (out_.empty()) return;
    fwrite(out_.data(), 1, out_.size(), stdout);
    fflush(stdout);
    out_.clear();
  }

  bool terminal_;
  bool taken_ = false;
  bool repaint_ = false;
  PlainWriter plain_;
  std::string out_;
  Cell shown_[Rows][Columns] = {};
  int attribute_ = -1;
  int cursorStyle_ = -1;
  bool cursorKnown_ = false;
  int cursorX_ = 0, cursorY_ = 0;
};

}  // namespace

std::unique_ptr<Renderer> TerminalRenderer() {
  return std::make_unique<ScreenRenderer>(isatty(STDOUT_FILENO) == 1);
}

void EnterRawInput() {
  if (inputRaw || !isatty(STDIN_FILENO)) return;
  if (!inputSaved) {
    if (tcgetattr(STDIN_FILENO, &savedInput) != 0) return;
    inputSaved = 1;
  }
  InstallHandlersOnce();
  ApplyRawInput();
}

void RestoreTerminal() {
  int savedErrno = errno;
  if (inputRaw) {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedInput);
    inputRaw = 0;
  }
  if (screenStyled) {
    WriteAll(STDOUT_FILENO, ResetSequence, sizeof ResetSequence - 1);
    screenStyled = 0;
  }
  errno = savedErrno;
}

}  // namespace platform::console::detail
