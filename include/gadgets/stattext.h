// TStaticText: a one-line label in system colour 0, cut to its zone's width.
// It paints only its letters: the background is whatever lies beneath.
#ifndef ORVEX_GADGETS_STATTEXT_H
#define ORVEX_GADGETS_STATTEXT_H

#include "graphics/zone.h"

class TStaticText : public TZone {
 public:
  char* Text;  // owned (SafeMAlloc); cut to the width less 4 pixels, or null

  TStaticText();
  // text is copied, cut with FontSystem, so the graphics are up.
  TStaticText(int x, int y, int width, int height, const char* text);
  TStaticText(const TRect& where, const char* text);
  ~TStaticText() override;
  void Init(const char* text);
  // Frees Text, then TAtom::Done.
  void Done();

  TAtom* Duplicate() override;
  // TZone's record, then Text; a text read back is not cut again.
  void Write(TDisk* disk) override;
  void Read(TDisk* disk) override;
  // The text at (4, 4) from the zone's top-left.
  void Draw(TRect& area) override;
};

extern short REGTSTATICTEXT;
extern const char* IDENTTSTATICTEXT;

#endif
