// TEvent, and the one home of the toolkit's flag families: event kinds (Ev),
// event options (Eo), object status bits (Sf), object option bits (Of),
// command numbers (Cm) and the key codes the toolkit itself tests (Kb).
#ifndef ORVEX_MECANISM_EVENT_H
#define ORVEX_MECANISM_EVENT_H

#include <cstdint>

#include "mecanism/point.h"

// Event kinds (TEvent::What). What holds exactly one of them and is compared
// whole; only EvKeyDown is also tested as a bit.
constexpr int32_t EvNothing = 0x0000;      // no event, or already consumed
constexpr int32_t EvMouseLDown = 0x0001;   // MouseLDown(Where, Buttons)
constexpr int32_t EvMouseRDown = 0x0002;   // MouseRDown
constexpr int32_t EvMouseLUp = 0x0004;     // MouseLUp
constexpr int32_t EvMouseRUp = 0x0008;     // MouseRUp
constexpr int32_t EvMouseDblClc = 0x0010;  // MouseDblClc: a second left press soon after the first
constexpr int32_t EvMouseMove = 0x0020;    // MouseMove
constexpr int32_t EvMouseWheel = 0x0040;   // MouseWheel(Where, steps): steps in Info32b
constexpr int32_t EvKeyDown = 0x0080;      // KeyDown(ScanCode)
constexpr int32_t EvToggleKey = 0x0100;    // ToggleKey()
constexpr int32_t EvTime = 0x0E00;         // Time()
constexpr int32_t EvDate = 0x1000;         // Date()
constexpr int32_t EvCommand = 0x2000;      // HandleCommand(Command, Info...)
constexpr int32_t EvIdle = 0x8000;         // AutoEvt(): nothing else happened

// Event options (TEvent::Options).
constexpr int EoFrontToBack = 0x0001;   // sons visited last to first; always set

// Object status bits (TObject::Status).
constexpr int SfMouseInside = 0x0001;   // the pointer lies inside this zone
constexpr int SfSelected = 0x0002;      // selected; focus = selected up to the shell
constexpr int SfPressed = 0x0004;       // a button or box held down
constexpr int SfVisible = 0x0008;       // the zone is drawn
constexpr int SfDisabled = 0x0010;      // not pressable, skipped by Tab and menus
constexpr int SfHighlighted = 0x0080;   // highlighted menu choice

// Object option bits (TObject::Options).
constexpr int OfSelectable = 0x0002;    // Select works, Tab can reach it
constexpr int OfTakesKeys = 0x0008;     // gets keys without the focus
constexpr int OfFollowLeft = 0x0040;    // left edge follows the father's resizing
constexpr int OfFollowTop = 0x0080;
constexpr int OfFollowRight = 0x0100;
constexpr int OfFollowBottom = 0x0200;
constexpr int OfStdWindow = 0x0400;     // set by standard windows; nothing tests it
constexpr int OfSeparator = 0x0800;     // separator menu choice
constexpr int OfMainMenu = 0x1000;      // the menu bar
constexpr int OfLabel = 0x2000;         // static text whose hot key focuses the gadget after it

// Command numbers of the toolkit (TEvent::Command); applications use others.
constexpr int32_t CmSelected = 1100;     // you have just been selected
constexpr int32_t CmUnselected = 1101;   // you are being unselected
constexpr int32_t CmRedrawAll = 2101;    // the screen saver ended: repaint all
constexpr int32_t CmRepeat = 3100;       // auto-repeat tick; InfoPtr = the button
constexpr int32_t CmOk = 3101;
constexpr int32_t CmCancel = 3102;
constexpr int32_t CmYes = 3103;
constexpr int32_t CmNo = 3104;
constexpr int32_t CmScrolled = 3110;     // a list's own scroll bar moved; InfoPtr = the bar
constexpr int32_t CmFileChosen = 3111;        // the file dialog's files list: Enter or a double click
constexpr int32_t CmDirectoryChosen = 3112;   // its directories list: the same

// Key codes (TEvent::ScanCode): a character key is its code below 256, an
// extended key its BIOS scan code times 256.
constexpr int KbTab = 9;
constexpr int KbEnter = 13;
constexpr int KbEscape = 27;
constexpr int KbSpace = 32;
constexpr int KbShiftTab = 0x0F00;
constexpr int KbUp = 0x4800;
constexpr int KbDown = 0x5000;
constexpr int KbLeft = 0x4B00;
constexpr int KbRight = 0x4D00;
constexpr int KbHome = 0x4700;
constexpr int KbEnd = 0x4F00;
constexpr int KbPgUp = 0x4900;
constexpr int KbPgDn = 0x5100;
// Editing keys of the input line. Shifted moves have codes of their own, and
// Shift+Del is Del with the shift state (TEvent::KbStat).
constexpr int KbCtrlA = 1;
constexpr int KbBackspace = 8;
constexpr int KbCtrlC = 3;
constexpr int KbCtrlV = 22;
constexpr int KbCtrlX = 24;
constexpr int KbCtrlBackspace = 0x7F;
constexpr int KbIns = 0x5200;
constexpr int KbDel = 0x5300;
constexpr int KbCtrlLeft = 0x7300;
constexpr int KbCtrlRight = 0x7400;
constexpr int KbCtrlIns = 0x9200;
constexpr int KbShiftIns = 0xB700;
constexpr int KbShiftHome = 0xB800;
constexpr int KbShiftEnd = 0xB900;
constexpr int KbShiftRight = 0xCA00;
constexpr int KbShiftLeft = 0xCB00;
// Shift state bits of TEvent::KbStat.
constexpr int KsShift = 0x03;
constexpr int KsCtrl = 0x04;
constexpr int KsAlt = 0x08;

// One event as it travels through the tree. Copyable field by field.
class TEvent {
 public:
  // What EvNothing, Options EoFrontToBack, Where (0, 0), the rest zero.
  TEvent();

  int32_t What;
  int Options;
  TPoint Where;      // mouse position, screen coordinates
  int Buttons;       // mouse buttons held, as the graphics layer reports them
  int KbStat;        // keyboard shift state at the time of the event
  int ScanCode;      // key code, see Kb above
  int32_t Command;   // command number of an EvCommand
  char Info08b;      // the four optional arguments of a command
  short Info16b;
  int32_t Info32b;   // an EvMouseWheel's steps: > 0 away from the user
  void* InfoPtr;     // after consumption: the consuming object
};

#endif
