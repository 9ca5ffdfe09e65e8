// The frame of a standard window and its parts:
// - TWindowFrame: the engraved border round the whole window, 5 pixels wide,
//   holding the four resize corners of a sizeable window;
// - TWindowFrameCorner: a 10 x 10 handle at one corner of the frame; dragging
//   it resizes the window with a rubber band, never below its MinimalSize;
// - TWindowBack: the window's background, filled with colour-group entry 2.
#ifndef ORVEX_GADGETS_WFRAME_H
#define ORVEX_GADGETS_WFRAME_H

#include "graphics/zone.h"

class TMapping;

constexpr int FrameWidth = 5;         // band the frame takes from each side of the inside
constexpr int FrameCornerSize = 10;   // width and height of a corner handle

// Corner numbers of TWindowFrameCorner::Number and TWindowFrame::ChangeSize.
constexpr int CornerTopLeft = 1;
constexpr int CornerTopRight = 2;
constexpr int CornerBottomRight = 3;
constexpr int CornerBottomLeft = 4;

class TWindowFrame : public TZone {
 public:
  TWindowFrame();
  // corners: insert the four corner handles, placed on the frame's own size.
  TWindowFrame(int x, int y, int width, int height, BOOLEAN corners);
  TWindowFrame(const TRect& where, BOOLEAN corners);
  ~TWindowFrame() override;
  void Init(BOOLEAN corners);

  TAtom* Duplicate() override;
  // CmSelected and CmUnselected repaint the frame; never consumes a command.
  int HandleCommand(int32_t command, char info08b, short info16b, int32_t info32b,
                    void* infoPtr) override;
  void Draw(TRect& area) override;
  // The inside loses FrameWidth pixels on every side.
  void ShrinkInside(TRect& inside) override;

  // The modal resize drag of the window (the frame's father) by one of its
  // corners, pressed at screen point start: waits for the left button's
  // release, then moves that corner of the window to the release point, kept
  // to at least the window's MinimalSize. Other corner numbers only wait.
  void ChangeSize(int corner, TPoint start);
};

class TWindowFrameCorner : public TZone {
 public:
  TMapping* Drawing;   // the 10 x 10 picture in the window's colours; owned, or null. Not streamed.
  int Number;          // CornerTopLeft .. CornerBottomLeft; 0 when read from a stream

  TWindowFrameCorner();
  // A 10 x 10 handle at (x, y) in the frame. picture (kept, not copied) may
  // be null; aspect 0 keeps the default mouse aspect.
  TWindowFrameCorner(int x, int y, const char* picture, int aspect, int number, int options);
  ~TWindowFrameCorner() override;
  void Init(const char* picture, int aspect, int number, int options);
  // Deletes Drawing, then TAtom::Done.
  void Done();

  TAtom* Duplicate() override;
  // A press inside the handle runs the frame's ChangeSize; returns 1 then, else 0.
  int MouseLDown(TPoint& where, int buttons) override;
  void Draw(TRect& area) override;
  void SetColorGroup(char group) override;
};

class TWindowBack : public TZone {
 public:
  TWindowBack();
  TWindowBack(int x, int y, int width, int height);
  explicit TWindowBack(const TRect& where);
  ~TWindowBack() override;
  void Init();

  TAtom* Duplicate() override;
  void Draw(TRect& area) override;
};

// Shared by the decorations.
constexpr int DragShapeColor = 15;   // system colour of the outlines a drag shows
// True when the decoration's father (its window) is the selected window.
bool WindowIsActive(TZone* decoration);
// Repaints the decoration when its window becomes or stops being selected.
void RepaintOnSelection(TZone* decoration, int32_t command);
// The modal part of a drag: takes the shell's events through zone and drops
// them until the left button is released; returns the release position on the
// screen. Returns start when no event can come (no shell above the zone),
// when the display is closed meanwhile, and when the release was lost to the
// screen saver; the saver's repaint command is posted again afterwards.
TPoint WaitLeftRelease(TZone* zone, TPoint start);

extern short REGTWINDOWFRAME;
extern const char* IDENTTWINDOWFRAME;
extern short REGTWINDOWFRAMECORNER;
extern const char* IDENTTWINDOWFRAMECORNER;
extern short REGTWINDOWBACK;
extern const char* IDENTTWINDOWBACK;

#endif
