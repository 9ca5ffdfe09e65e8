// TWindow: a zone that owns its visible region (the part of its rectangle
// not hidden by the windows in front of it), draws its zones piece by piece
// within it, answers colour questions from its colour group and comes to the
// front when it is clicked. Windows are the desktop's sons, back to front.
#ifndef ORVEX_GRAPHICS_WINDOW_H
#define ORVEX_GRAPHICS_WINDOW_H

#include "graphics/zone.h"

class TScreenZone;

class TWindow : public TZone {
 public:
  char ColorGroup;          // 0..4
  TScreenZone* Clipping;    // visible region, screen coordinates; owned
  TPoint MinimalSize;       // smallest size resizing may give: (50, 70)

  TWindow();
  TWindow(int x, int y, int width, int height);
  explicit TWindow(const TRect& where);
  ~TWindow() override;
  void Init();
  // Unlinks the window (repainting what it covered), deletes its sons, then
  // its region.
  void Done();

  // Takes the window off the desktop: unselects it, recomputes the regions,
  // invalidates the area it covered and selects the new front window.
  void UnLink() override;
  TAtom* Duplicate() override;
  void Write(TDisk* disk) override;
  void Read(TDisk* disk) override;
  // A left press inside brings the window to the front before its sons see
  // it, and goes no further than this window.
  void HandleEvent(TEvent* event) override;
  int MouseLDown(TPoint& where, int buttons) override;
  // Draws area (own coordinates) once per piece of the visible region, with
  // the graphics layer's clip box set to that piece.
  void DoDraw(TRect& area) override;
  int GetColor(int number) override;
  void SetColorGroup(char group) override;

  void ComeToForeground();
  void ResetClip();
  // Visible region = Where less the windows in front, each shrunk by 2 pixels.
  void CalculateClip();

  TWindow* First();
  TWindow* Last();
  TWindow* Next();
  TWindow* Previous();
};

extern short REGTWINDOW;
extern const char* IDENTTWINDOW;

#endif
