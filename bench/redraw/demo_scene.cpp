// The running toolkit for the benchmarks: the toolkit directory, the start of
// the demonstration or of the bare application, and the ways the loop hands
// events to the tree.
#include "bench/redraw/demo_scene.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "gadgets/button.h"
#include "graphics/desktop.h"
#include "graphics/window.h"
#include "mecanism/setup.h"
#include "monapp.h"
#include "platform/console/console.h"
#include "platform/gr/layer.h"

namespace bench {

// Starts a toolkit application inside a temporary directory and drives it by passing events
// straight to its HandleEvent, so no event loop runs. The constructor lays out the directory, the
// environment, the console and the screen before it creates the application, and the destructor
// takes them down in a matching order. Commands, idle ticks and mouse events all end in the one
// Deliver that takes an event. The lookup helpers find zones under the global Desktop and turn
// their places into screen coordinates, which callers can pass back as mouse positions.
std::string MakeToolkitDirectory(const ScreenMode& mode) {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvex-bench-XXXXXX").string();
  const std::string directory = std::string(mkdtemp(pattern.data())) + "/";
  TSetUp record{};
  std::snprintf(record.SystemFontName, sizeof record.SystemFontName, "HELV15");
  record.ScreenX = static_cast<int16_t>(mode.width);
  record.ScreenY = static_cast<int16_t>(mode.height);
  record.ScreenColors = static_cast<int16_t>(mode.colors);
  record.DosVer1 = 6;
  record.DosVer2 = 22;
  unsigned char bytes[SetUpFileSize];
  EncodeSetUp(record, bytes);
  std::ofstream(directory + "ORVEX.CFG", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes), SetUpFileSize);
  for (const char* file : {"GNU16.COL", "GNU256.COL"})
    std::filesystem::copy_file(std::string(ORVEX_BENCH_DATA_DIR) + "/" + file, directory + file);
  return directory;
}

TAtom* FindAtom(TAtom* root, const std::function<bool(TAtom*)>& found) {
  if (!root) return nullptr;
  if (found(root)) return root;
  for (TAtom* son = root->Son(); son; son = son->Next())
    if (TAtom* hit = FindAtom(son, found)) return hit;
  return nullptr;
}

std::string ScreenMode::Name() const {
  return std::to_string(width) + "x" + std::to_string(height) + "x" +
         (colors > 256 ? std::string("true") : std::to_string(colors));
}

RunningApp::RunningApp(const ScreenMode& mode, Program program, platform::screen::Backend* backend)
    : mode_(mode), directory_(MakeToolkitDirectory(mode)), injected_(backend != nullptr) {
  // Set before the application is created below, so that its start-up already sees this directory.
  setenv("ORVEXPATH", directory_.c_str(), 1);
  unsetenv("ORVEXDEBUG");
  platform::console::UseCapture();
  if (backend)
    platform::gr::UseBackend(backend);
  else
    platform::screen::UseHeadless();
  if (program == Program::Demonstration)
    app_ = new TMonApp("orvexdemo");
  else
    app_ = new TApp("orvexapp");
  // The first idle tick paints the screen the start-up built.
  Idle();
}

RunningApp::~RunningApp() {
  // The application goes first, while its backend and its directory still exist.
  delete app_;
  if (injected_) platform::gr::UseBackend(nullptr);
  std::filesystem::remove_all(directory_);
}

// The event is a copy, so whatever the handler changes in it does not reach the caller's event or
// a slot of EventStock.
void RunningApp::Deliver(TEvent event) { app_->HandleEvent(&event); }

void RunningApp::Deliver(int32_t what, TPoint where, int buttons) {
  TEvent event;
  event.What = what;
  event.Where = where;
  event.Buttons = buttons;
  Deliver(event);
}

void RunningApp::Idle() {
  TEvent event;
  event.What = EvIdle;
  Deliver(event);
}

// The count drops before the event is handed on, so anything the handler posts is counted on top
// of what remains and is delivered before the older events. The loop ends only when handlers stop
// posting.
void RunningApp::DeliverPosted() {
  while (app_->NbEventStock > 0) {
    --app_->NbEventStock;
    Deliver(app_->EventStock[app_->NbEventStock]);
  }
}

void RunningApp::RedrawAll() {
  TEvent event;
  event.What = EvCommand;
  event.Command = CmRedrawAll;
  Deliver(event);
}

TStdButton* FindButton(const char* caption) {
  TAtom* hit = FindAtom(Desktop, [caption](TAtom* atom) {
    TStdButton* button = dynamic_cast<TStdButton*>(atom);
    return button && button->ParamText && std::strcmp(button->ParamText, caption) == 0;
  });
  // The search accepts nothing but a TStdButton, so the static cast holds; a null result stays
  // null.
  return static_cast<TStdButton*>(hit);
}

// Climbs until the father is the desktop. The result is null when the chain ends without meeting
// it, or when the desktop's son is not a TWindow.
TWindow* WindowOf(TAtom* zone) {
  while (zone && zone->Father() != Desktop) zone = zone->Father();
  return dynamic_cast<TWindow*>(zone);
}

TRect ScreenRectOf(TZone* zone) {
  TPoint corner;
  zone->MakeGlobal(zone->Where.P1(), corner);
  // The right and bottom edges are inclusive, hence the - 1: a corner at x 100 with a width of 50
  // gives 100 to 149.
  return TRect(corner._X, corner._Y, corner._X + zone->Where.L() - 1, corner._Y + zone->Where.H() - 1);
}

TPoint CentreOf(TZone* zone) {
  const TRect r = ScreenRectOf(zone);
  // Integer division rounds down: edges 100 and 149 give 124.
  return TPoint((r._P1._X + r._P2._X) / 2, (r._P1._Y + r._P2._Y) / 2);
}

}  // namespace bench
