// TDesktop: the root zone of the display, covering the screen, whose sons are
// the windows from the back (first) to the front (last). It collects the
// invalidated areas and repaints them when the program is idle, on command
// 2101, or when a zone asks for immediate painting.
#ifndef ORVEX_GRAPHICS_DESKTOP_H
#define ORVEX_GRAPHICS_DESKTOP_H

#include "graphics/zone.h"

class TScreenZone;
class TWindow;

class TDesktop : public TZone {
 public:
  TScreenZone* ToDrawZones;   // areas waiting to be painted, screen coordinates; owned
  // Pixels handed to the windows' redraw walks (visible piece x pending area)
  // during the last ShowDrawingNow: the union painted once gives its area,
  // anything more is overdraw.
  long PaintedPixels;

  TDesktop();
  ~TDesktop() override;
  void Init();
  void Done();

  // Inserts a window in front, recomputes the regions and invalidates it.
  void Insert(TAtom* window) override;
  TAtom* Duplicate() override;
  // FALSE: a desktop stands for the display of the running program and makes
  // itself the Desktop, so no desktop class is read from an object file.
  BOOLEAN Readable() override;
  // 2101: repaint the whole screen now.
  int HandleCommand(int32_t command, char info08b, short info16b, int32_t info32b,
                    void* infoPtr) override;
  // The idle tick: paints what is pending; never consumes the tick.
  int AutoEvt() override;
  // Records area (screen coordinates); nothing is drawn yet.
  void Invalidate(TRect& area) override;
  // Everything pending is replaced by the whole screen.
  void Invalidate() override;
  // Merges the pending areas and paints each once, back to front.
  void ShowDrawingNow() override;
  // Recomputes the visible region of every window.
  virtual void UpdateClipZone();

  // The selected window, searching from the back; null when none.
  TWindow* GetActiveZone();
  // Called by windows for each piece they hand to their redraw walk.
  void CountPainted(const TRect& piece);
};

// The desktop, set by TDesktop's Init; null when there is none.
extern TDesktop* Desktop;

extern short REGTDESKTOP;
extern const char* IDENTTDESKTOP;

#endif
