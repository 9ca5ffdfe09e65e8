// Choice gadgets. A group box is an engraved, titled frame that holds the
// value of its group; the boxes inside it read and change that value:
// - TGroupBox: the frame and the group's Value, exchanged as one int through
//   SetData and GetData;
// - TItemBox: a 16-pixel-high button with a square marker on the left and a
//   caption on the right; Tab leaves the group, the arrows move inside it;
// - TCheckBox: toggles the bits Mask of the group's Value;
// - TRadioBox: sets the group's Value to its own Value.
// Check and radio boxes belong in a TGroupBox; elsewhere they change nothing.
#ifndef ORVEX_GADGETS_BOX_H
#define ORVEX_GADGETS_BOX_H

#include "gadgets/button.h"
#include "graphics/zone.h"

class TMapping;

constexpr int ItemBoxHeight = 16;

class TGroupBox : public TZone {
 public:
  int Value;    // check-box bits, or the chosen radio box's value; 0 at creation. Not streamed.
  char* Text;   // the title padded with one space on each side; owned, or null

  TGroupBox();
  TGroupBox(int x, int y, int width, int height, const char* title);
  TGroupBox(const TRect& where, const char* title);
  ~TGroupBox() override;
  // Options OfSelectable and OfTakesKeys, so that keys reach the boxes inside.
  void Init(const char* title);
  // Frees Text, then TAtom::Done.
  void Done();

  TAtom* Duplicate() override;
  // Record: TZone's, then Text as a stream string.
  void Write(TDisk* disk) override;
  void Read(TDisk* disk) override;
  // The sons' data first (boxes have none), then Value as one int.
  void SetData(void* data) override;
  void GetData(void* data) override;
  int DataSize() override;
  void Draw(TRect& area) override;
};

class TItemBox : public TButton {
 public:
  char* Text;   // the caption shortened to fit; owned, or null

  TItemBox();
  // Always ItemBoxHeight high; the rectangle gives position and width only.
  TItemBox(int x, int y, int width, int options, const char* text);
  TItemBox(const TRect& where, int options, const char* text);
  ~TItemBox() override;
  // Text = text cut to width - 20 pixels; an '&' left in it sets ScanCode.
  void Init(const char* text);
  // Frees Text, then TButton::Done.
  void Done();

  TAtom* Duplicate() override;
  // Record: TButton's, then Text as a stream string.
  void Write(TDisk* disk) override;
  void Read(TDisk* disk) override;
  // Tab passes (it leaves the group); the button's keys; a space activates
  // the box (a disabled one swallows it); Up and Down select the previous and
  // next box.
  int KeyDown(int key) override;
  void Draw(TRect& area) override;
  // The focus mark round the caption.
  virtual void DrawSelect(int offset);

  // The father when it is a group box, else null.
  TGroupBox* Group();
};

class TCheckBox : public TItemBox {
 public:
  int Mask;         // the bits of the group's Value this box toggles
  TMapping* Check;  // the check mark; owned. Not streamed.

  TCheckBox();
  TCheckBox(int x, int y, int width, int options, int mask, const char* text);
  ~TCheckBox() override;
  void Init(int mask);
  // Deletes Check, then TItemBox::Done.
  void Done();

  TAtom* Duplicate() override;
  // Record: TItemBox's, then Mask as a stream int.
  void Write(TDisk* disk) override;
  void Read(TDisk* disk) override;
  void SetColorGroup(char group) override;
  void DrawInside(int offset) override;
  // Toggles Mask in the group's Value; posts no command.
  void Action() override;
};

class TRadioBox : public TItemBox {
 public:
  int Value;      // the group's value this box stands for
  TMapping* I1;   // round marker, pressed; owned. Not streamed.
  TMapping* I2;   // round marker, released; owned
  TMapping* I3;   // the dot of the chosen box; owned

  TRadioBox();
  TRadioBox(int x, int y, int width, int options, int value, const char* text);
  ~TRadioBox() override;
  void Init(int value);
  // Deletes the three markers, then TItemBox::Done.
  void Done();

  TAtom* Duplicate() override;
  // Record: TItemBox's, then Value as a stream int.
  void Write(TDisk* disk) override;
  void Read(TDisk* disk) override;
  void SetColorGroup(char group) override;
  // The round marker instead of the square frame.
  int DrawFrame() override;
  void DrawInside(int offset) override;
  // Chooses this box: the group's Value becomes Value, and this box and the
  // one chosen before are redrawn. Posts no command.
  void Action() override;
};

extern short REGTGROUPBOX;
extern const char* IDENTTGROUPBOX;
extern short REGTITEMBOX;
extern const char* IDENTTITEMBOX;
extern short REGTCHECKBOX;
extern const char* IDENTTCHECKBOX;
extern short REGTRADIOBOX;
extern const char* IDENTTRADIOBOX;

#endif
