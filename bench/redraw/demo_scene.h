// The running toolkit for the benchmarks: an application started the way a
// program starts it (the whole start-up, in a toolkit directory of its own
// holding ORVEX.CFG for the chosen screen mode), on the headless screen or on
// a backend the benchmark provides. The application is either the
// demonstration itself (the program's own classes) or the
// bare TApp with only the standard desktop. Text-mode output goes to the
// capture console, which also answers the start-up's key pause.
#ifndef ORVEX_BENCH_REDRAW_DEMO_SCENE_H
#define ORVEX_BENCH_REDRAW_DEMO_SCENE_H

#include <functional>
#include <string>

#include "app.h"
#include "graphics/zone.h"
#include "mecanism/event.h"
#include "platform/screen/screen.h"

class TStdButton;
class TWindow;

namespace bench {

struct ScreenMode {
  int width, height;
  int colors;   // 16, 256, or 32000 for true colour
  std::string Name() const;   // "640x480x256", "1024x768xtrue"
  long Pixels() const { return long(width) * height; }
  int BytesPerPixel() const { return colors > 256 ? 4 : 1; }
  long FrameBytes() const { return Pixels() * BytesPerPixel(); }
};

enum class Program { Demonstration, BareApplication };

// A fresh toolkit directory (with its final '/') holding ORVEX.CFG for the
// mode and the build's colour files; the caller removes it.
std::string MakeToolkitDirectory(const ScreenMode& mode);

class RunningApp {
 public:
  // backend: null for a new headless screen; else the graphics layer shows
  // frames and reads input there (it must outlive this object).
  RunningApp(const ScreenMode& mode, Program program, platform::screen::Backend* backend = nullptr);
  // The application's shut-down; the toolkit directory is removed.
  ~RunningApp();
  RunningApp(const RunningApp&) = delete;
  RunningApp& operator=(const RunningApp&) = delete;

  TApp& App() { return *app_; }
  const ScreenMode& Mode() const { return mode_; }

  // One event handed to the tree the way the loop hands it.
  void Deliver(TEvent event);
  void Deliver(int32_t what, TPoint where, int buttons = 0);
  // The idle tick: the desktop paints what is pending.
  void Idle();
  // Delivers the events objects posted, last first, as GetEvent would
  // before it polls any input.
  void DeliverPosted();
  // Command 2101: the whole screen repainted at once.
  void RedrawAll();

 private:
  ScreenMode mode_;
  std::string directory_;
  TApp* app_ = nullptr;
  bool injected_ = false;
};

// Depth first from root, sons in order: the first atom found is true for;
// null when there is none.
TAtom* FindAtom(TAtom* root, const std::function<bool(TAtom*)>& found);
// The first standard button under the desktop whose caption (with its '&')
// is caption; null when there is none.
TStdButton* FindButton(const char* caption);
// The window a zone lies in (the desktop's son above it).
TWindow* WindowOf(TAtom* zone);
// The centre of a zone, in screen coordinates.
TPoint CentreOf(TZone* zone);
// The rectangle of a zone, in screen coordinates.
TRect ScreenRectOf(TZone* zone);

}  // namespace bench

#endif
