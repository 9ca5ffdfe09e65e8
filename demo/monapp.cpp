// The demonstration's classes: the counter zone TCompteur, the dialog
// TMonDialog and the application TMonApp.
//
// Sections: TCompteur; TMonDialog; TMonApp.
#include "monapp.h"

#include <cstdio>

#include "common/basic.h"
#include "gadgets/box.h"
#include "gadgets/button.h"
#include "gadgets/dialog.h"
#include "gadgets/gauge.h"
#include "gadgets/menus.h"
#include "gadgets/stattext.h"
#include "gadgets/stdwin.h"
#include "graphics/colors.h"
#include "graphics/desktop.h"
#include "graphics/fontsys.h"
#include "graphics/zone.h"
#include "tools/phases.h"

// ---- TCompteur ---------------------------------------------------------------

// A 50 x 20 zone showing a counter from 0 to 99, on the colour of its window.
class TCompteur : public TZone {
 public:
  long Value = 0;

  TCompteur(long x, long y) : TZone(static_cast<int>(x), static_cast<int>(y), 50, 20) {}

  // CmCount: one step, 99 wrapping to 0, shown at the next idle tick.
  int HandleCommand(int32_t command, char, short, int32_t, void*) override {
    if (command != CmCount) return 0;
    Value = Value == 99 ? 0 : Value + 1;
    Invalidate();
    return 1;
  }

  void Draw(TRect&) override {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", Value);
    SetSysColor(GetColor(0));
    FontSystem->BackColor(NoSysColor[GetColor(2)]);
    PutStr(0, 0, text, FontSystem);
    FontSystem->BackColor(GrNOCOLOR);
  }
};

// ---- TMonDialog --------------------------------------------------------------

// "Dialog 1": buttons of every kind, check boxes and radio boxes in group
// boxes, a static text and a gauge that "&Yes" and "&No" advance. OK and
// Cancel post their commands, which nobody handles: the dialog stays open.
class TMonDialog : public TDialog {
 public:
  TGauge* LaGauge;

  TMonDialog() : TDialog(30, 30, 300, 350, "Dialog 1") {
    Insert(new TStdButton(50, 30, 50, 0, 0, BoCreateDisabled, "Essai", nullptr));
    Insert(new TCancelButton(20, 60));
    Insert(new TStdButton(110, 60, 50, CmGaugeStep, 0, BoCaseBlind, "&Yes", nullptr));
    Insert(new TStdButton(170, 60, 50, CmGaugeStep, 0, BoActOnPress | BoAutoRepeat | BoCaseBlind, "&No",
                          nullptr));
    Insert(new TOkButton(220, 60));
    Insert(new TStaticText(50, 90, 100, 20, "Essai de texte statique"));

    TGroupBox* Chekcs = new TGroupBox(10, 115, 280, 85, nullptr);
    Chekcs->Insert(new TCheckBox(10, 10, 100, BoCaseBlind, 1, "Check Box &A"));
    Chekcs->Insert(new TCheckBox(10, 40, 100, BoCaseBlind, 2, "Check Box &B"));
    Insert(Chekcs);

    TGroupBox* Radios = new TGroupBox(10, 200, 280, 80, "Groupe de Check Boxes");
    Radios->Insert(new TRadioBox(10, 20, 100, BoCaseBlind, 1, "Radio &C"));
    Radios->Insert(new TRadioBox(120, 20, 100, BoCreateDisabled | BoCaseBlind, 2, "Radio &D"));
    Radios->Insert(new TRadioBox(10, 60, 100, BoCaseBlind, 4, "Radio &E"));
    Radios->Insert(new TRadioBox(120, 60, 100, BoCaseBlind, 8, "Radio &F"));
    Insert(Radios);

    LaGauge = new TGauge(10, 290, 200, 20);
    Insert(LaGauge);
  }

  // CmGaugeStep: the gauge advances by 1 and stops at 100.
  int HandleCommand(int32_t command, char, short, int32_t, void*) override {
    if (command != CmGaugeStep) return 0;
    LaGauge->SetValue(LaGauge->CurrentValue + 1);
    return 1;
  }
};

// ---- TMonApp -----------------------------------------------------------------

TMonApp::TMonApp(const char* programPath) : TApp(programPath) {
  TStdWindow* window1 = new TStdWindow(10, 200, 200, 100, "Window 1", TRUE);
  TStdWindow* window2 = new TStdWindow(200, 100, 250, 250, "Window 2", TRUE);
  TStdWindow* window3 = new TStdWindow(350, 250, 220, 200, "Window 3", TRUE);
  Desktop->Insert(new TMonDialog());

  window1->Insert(new TCompteur(50, 50));
  window1->Insert(new TStdButton(10, 30, 60, 0, 0, BoCaseBlind, "Essai &Z", nullptr));

  window1->SetColorGroup(0);
  window2->SetColorGroup(3);
  window3->SetColorGroup(2);

  Desktop->Insert(window1);
  Desktop->Insert(window2);
  Desktop->Insert(window3);

  Desktop->Insert(BuildMenus());
}

int TMonApp::MouseRDown(TPoint&, int) {
  ExitCode = 1;
  return 1;
}

int TMonApp::HandleCommand(int32_t command, char, short, int32_t, void*) {
  switch (command) {
    case CmQuit:
      ExitCode = 1;
      return 1;
    case CmTestPhases:
      TestPhases();
      return 1;
    default:
      return 0;
  }
}

// The menu bar "Appli Test" with its sub-menus, sized and ready to insert.
TMenu* TMonApp::BuildMenus() {
  TMenu* open = new TMenu("Open", 0);
  open->Insert(new TMenuChoice("&Text", 0, CmOpenText, 0, 0));
  open->Insert(new TMenuChoice("&Image", 0, CmOpenImage, 0, 0));
  open->Insert(new TMenuChoice("&Sound", 0, CmOpenSound, 0, 0));

  TMenu* file = new TMenu("File", 0);
  file->Insert(new TMenuChoice("&New", 0, CmNew, 0, 0));
  file->Insert(new TMenuChoice("&Open", open, 0));
  file->Insert(new TMenuChoice("&Save", 0, CmSave, 0, 0));
  file->Insert(new TMenuChoice("Save &as", 0, CmSaveAs, 0, 0));

  TMenu* bar = new TMenu("Appli Test", OfMainMenu);
  bar->Insert(new TMenuChoice("&File", file, 0));
  bar->Insert(new TMenuChoice("&Edition", 0, CmEdition, SfDisabled, 0));
  bar->Insert(new TMenuChoice("&Test Phases", 0, CmTestPhases, 0, 0));
  bar->Insert(new TMenuChoice());
  bar->Insert(new TMenuChoice("&Quit", KeyAltX, CmQuit, 0, 0));
  bar->InitChoices();
  return bar;
}

// Two nested phases, all inside this handler: the outer one runs 0 to 100
// a tenth of a second a step, the inner one opens at 40 and runs 0 to 100
// by twos a hundredth a step.
void TMonApp::TestPhases() {
  BeginPhase("Test phases No1");
  for (int i = 0; i <= 100; i++) {
    AvancePhase(i);
    Delay(10);
    if (i == 40) {
      BeginPhase("Test phases No2");
      for (int j = 0; j <= 100; j += 2) {
        AvancePhase(j);
        Delay(1);
      }
      EndPhase();
    }
  }
  EndPhase();
}
