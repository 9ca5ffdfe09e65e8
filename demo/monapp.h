// The demonstration's application: a menu bar with sub-menus and a hot key,
// three standard windows in three colour groups, a dialog holding a gadget of
// every kind, a counter zone of its own and a test of nested progress phases.
// It ends on the menu's Quit, on Alt+X, or on a right press nobody consumed.
// The program's entry (main.cpp) runs it; tests drive the same tree.
#ifndef ORVEX_DEMO_MONAPP_H
#define ORVEX_DEMO_MONAPP_H

#include <cstdint>

#include "app.h"
#include "mecanism/point.h"

// Commands of the menus and gadgets. Nothing handles the Open and File
// commands or Edition's: they travel through the tree without effect.
constexpr int CmOpenText = 1;
constexpr int CmOpenImage = 2;
constexpr int CmOpenSound = 3;
constexpr int CmEdition = 10;
constexpr int CmNew = 1120;
constexpr int CmSave = 1122;
constexpr int CmSaveAs = 1123;
constexpr int CmQuit = 1125;
constexpr int CmCount = 10000;        // a TCompteur counts one step; no control sends it
constexpr int CmGaugeStep = 10001;    // "&Yes" and "&No": the dialog's gauge advances
constexpr int CmTestPhases = 10002;

constexpr int KeyAltX = 0x2D00;

class TMonApp : public TApp {
 public:
  explicit TMonApp(const char* programPath);

  // A right press that nothing in front consumed ends the program.
  int MouseRDown(TPoint& where, int buttons) override;
  // CmQuit ends the program; CmTestPhases runs the phase test.
  int HandleCommand(int32_t command, char info08b, short info16b, int32_t info32b,
                    void* infoPtr) override;

 private:
  static TMenu* BuildMenus();
  static void TestPhases();
};

#endif
