// Buttons: zones that turn a click or a key into a command event.
// - TButton: command, key and button options; press, release, act-on-press,
//   auto-repeat through the shell's alarm, keyboard activation, focus mark and
//   the raised or sunk 3D frame. What is drawn inside is the derived class's.
// - TStdButton: a 23-pixel-high button with a caption (an '&' marks its
//   hot-key letter) and an optional icon at its right edge.
// - TOkButton, TCancelButton: standard buttons on Enter and Escape; they
//   register, stream and duplicate as TStdButton.
#ifndef ORVEX_GADGETS_BUTTON_H
#define ORVEX_GADGETS_BUTTON_H

#include <cstdint>

#include "graphics/zone.h"

class TMapping;

// Button option bits (TButton::ButtonOptions).
constexpr int BoCreateDisabled = 1;   // read by Init only: the button starts with SfDisabled
constexpr int BoActOnPress = 2;       // Action when the left button goes down, not up
constexpr int BoAutoRepeat = 4;       // Action repeated while held down inside
constexpr int BoCaseBlind = 8;        // a typed a..z matches an upper-case ScanCode

// Auto-repeat timing, hundredths of a second.
constexpr long RepeatFirstDelay = 30;
constexpr long RepeatNextDelay = 15;
// How long a keyboard activation shows the sunk look, hundredths of a second.
constexpr long KeyboardPressTime = 15;

constexpr int StdButtonHeight = 23;

class TButton : public TZone {
 public:
  int32_t Command;     // posted by Action with the button as pointer argument
  int ScanCode;        // key that activates the button; 0 for none
  int ButtonOptions;   // Bo bits, without BoCreateDisabled

  TButton();
  TButton(int x, int y, int width, int height, int32_t command, int scanCode, int options);
  TButton(const TRect& where, int32_t command, int scanCode, int options);
  ~TButton() override;
  // Options OfSelectable and OfTakesKeys, the button mouse aspect;
  // BoCreateDisabled becomes SfDisabled.
  void Init(int32_t command, int scanCode, int options);
  // Cancels a repeat alarm that names this button, then TAtom::Done.
  void Done();

  TAtom* Duplicate() override;
  // Record: TZone's, Command as 4 raw bytes little-endian, ScanCode and
  // ButtonOptions as stream ints.
  void Write(TDisk* disk) override;
  void Read(TDisk* disk) override;
  // Presses an enabled button under the pointer (Action at once with
  // BoActOnPress; the repeat alarm armed with BoAutoRepeat).
  int MouseLDown(TPoint& where, int buttons) override;
  // Ends a press wherever the pointer is; Action only when released over the
  // button and not BoActOnPress.
  int MouseLUp(TPoint& where, int buttons) override;
  // Tab first; then, on an enabled button, ScanCode, or the space bar on the
  // selected button, runs KeyboardAction.
  int KeyDown(int key) override;
  // CmRepeat for this button repeats while it is held inside; CmSelected and
  // CmUnselected redraw the focus mark. Never consumes a command.
  int HandleCommand(int32_t command, char info08b, short info16b, int32_t info32b,
                    void* infoPtr) override;
  void Draw(TRect& area) override;

  // The 3D frame, sunk while pressed; returns the content's offset (1 sunk, 0 raised).
  virtual int DrawFrame();
  // The content, moved by offset; nothing in TButton.
  virtual void DrawInside(int offset);
  // Posts Command with the button as InfoPtr.
  virtual void Action();

  // The focus mark: an outline 4 pixels inside the zone, moved by offset.
  void DrawSelect(int offset);
  // Shows the sunk look for KeyboardPressTime, painted at once, then Action.
  void KeyboardAction();
};

class TStdButton : public TButton {
 public:
  char* Text;        // ParamText shortened to fit; owned, or null
  char* ParamText;   // the caption as given; owned, or null
  TMapping* Mapp;    // icon at the right edge; owned when its Options has bit 0
  int dXT, dYT;      // caption position in the zone
  int dXM, dYM;      // icon position in the zone

  TStdButton();
  // Always StdButtonHeight high (the rectangle's height is not used). text
  // is copied; an '&' in it sets ScanCode to the letter after it.
  TStdButton(int x, int y, int width, int32_t command, int scanCode, int options,
             const char* text, TMapping* mapp);
  TStdButton(const TRect& where, int32_t command, int scanCode, int options, const char* text,
             TMapping* mapp);
  ~TStdButton() override;
  void Init(const char* text, TMapping* mapp);
  // Lays out caption and icon for the zone's current size; sets Text and,
  // when the caption holds an '&', ScanCode.
  void Init2();
  // Frees the texts and an owned icon, then TButton::Done.
  void Done();

  TAtom* Duplicate() override;
  // Record: TButton's, ParamText as a stream string, a byte 1 or 0 for the
  // icon, then the icon's own record when there is one. Read lays out again.
  void Write(TDisk* disk) override;
  void Read(TDisk* disk) override;
  void SetColorGroup(char group) override;
  void DrawInside(int offset) override;
};

// "OK" on Enter, command CmOk, 60 wide, with the OK icon.
class TOkButton : public TStdButton {
 public:
  TOkButton(int x, int y);
  ~TOkButton() override;
};

// "Cancel" on Escape, command CmCancel, 80 wide, with the cancel icon.
class TCancelButton : public TStdButton {
 public:
  TCancelButton(int x, int y);
  ~TCancelButton() override;
};

// Helpers of the gadgets with captions.
// The key a caption names: the character after its first '&', or 0 when it
// has none (or the '&' ends it). text may be null.
int HotKeyOf(const char* text);
// Replaces *text, an owned string (freed with SafeFree), by one read from disk.
void ReadOwnedString(TDisk* disk, char** text);

extern short REGTBUTTON;
extern const char* IDENTTBUTTON;
extern short REGTSTDBUTTON;
extern const char* IDENTTSTDBUTTON;

#endif
