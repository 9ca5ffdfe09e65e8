// The toolkit's side of the side-by-side benchmark (bench/peers/
// peer_probe.cpp): the program of fltk_peer.cpp written with ORVEX, in the
// screen mode of the toolkit directory the probe prepares. A menu bar, three
// standard windows as the framed panels and a dialog with three buttons,
// three check boxes, three radio boxes, a static text and a gauge. F5 steps
// the gauge (100 wraps to 0) and repaints the whole screen (command 2101).
// Before its event loop it prints, for the probe, the rectangles of
// the "&Yes" button and of the gauge in screen coordinates:
//   button X Y W H
//   gauge X Y W H
#include <cstdio>

#include "app.h"
#include "gadgets/box.h"
#include "gadgets/button.h"
#include "gadgets/dialog.h"
#include "gadgets/gauge.h"
#include "gadgets/menus.h"
#include "gadgets/stattext.h"
#include "gadgets/stdwin.h"
#include "graphics/desktop.h"
#include "graphics/zone.h"
#include "mecanism/event.h"

namespace {

constexpr int KeyF5 = 0x3F00;
constexpr int KeyAltX = 0x2D00;
constexpr int CmQuit = 1125;

void PrintRect(const char* what, TZone* zone) {
  TPoint corner;
  zone->MakeGlobal(zone->Where.P1(), corner);
  std::printf("%s %d %d %d %d\n", what, int(corner._X), int(corner._Y), int(zone->Where.L()),
              int(zone->Where.H()));
}

class TPeerApp : public TApp {
 public:
  explicit TPeerApp(const char* programPath) : TApp(programPath) {
    Desktop->Insert(new TStdWindow(10, 200, 200, 100, "Window 1", TRUE));
    Desktop->Insert(new TStdWindow(200, 100, 250, 250, "Window 2", TRUE));
    Desktop->Insert(new TStdWindow(350, 250, 220, 200, "Window 3", TRUE));

    TDialog* dialog = new TDialog(30, 30, 300, 350, "Dialog 1");
    yes_ = new TStdButton(110, 60, 50, 0, 0, BoCaseBlind, "&Yes", nullptr);
    dialog->Insert(yes_);
    dialog->Insert(new TStdButton(170, 60, 50, 0, 0, BoCaseBlind, "&No", nullptr));
    dialog->Insert(new TOkButton(230, 60));
    dialog->Insert(new TStaticText(50, 90, 200, 20, "Essai de texte statique"));
    TGroupBox* checks = new TGroupBox(10, 115, 280, 85, nullptr);
    for (int i = 0; i < 3; ++i) checks->Insert(new TCheckBox(10, 10 + 22 * i, 120, BoCaseBlind, 1 << i, "Check Box"));
    dialog->Insert(checks);
    TGroupBox* radios = new TGroupBox(10, 200, 280, 80, nullptr);
    for (int i = 0; i < 3; ++i) radios->Insert(new TRadioBox(10, 8 + 22 * i, 120, BoCaseBlind, 1 << i, "Radio"));
    dialog->Insert(radios);
    gauge_ = new TGauge(10, 290, 200, 20);
    dialog->Insert(gauge_);
    Desktop->Insert(dialog);

    TMenu* file = new TMenu("File", 0);
    file->Insert(new TMenuChoice("&New", 0, 0, 0, 0));
    file->Insert(new TMenuChoice("&Save", 0, 0, 0, 0));
    TMenu* bar = new TMenu("Peer", OfMainMenu);
    bar->Insert(new TMenuChoice("&File", file, 0));
    bar->Insert(new TMenuChoice("&Edition", 0, 0, SfDisabled, 0));
    bar->Insert(new TMenuChoice("&Quit", KeyAltX, CmQuit, 0, 0));
    bar->InitChoices();
    Desktop->Insert(bar);
  }

  int KeyDown(int scanCode) override {
    if (scanCode != KeyF5) return TApp::KeyDown(scanCode);
    gauge_->SetValue(gauge_->CurrentValue >= 100 ? 0 : gauge_->CurrentValue + 1);
    SetCommand(CmRedrawAll);
    return 1;
  }

  int HandleCommand(int32_t command, char, short, int32_t, void*) override {
    if (command != CmQuit) return 0;
    ExitCode = 1;
    return 1;
  }

  void PrintRects() {
    PrintRect("button", yes_);
    PrintRect("gauge", gauge_);
    std::fflush(stdout);
  }

 private:
  TStdButton* yes_;
  TGauge* gauge_;
};

}  // namespace

int main(int argc, char** argv) {
  TPeerApp* app = new TPeerApp(argc > 0 ? argv[0] : "orvex_peer");
  app->PrintRects();
  app->EventsLoop(app);
  delete app;
  return 0;
}
