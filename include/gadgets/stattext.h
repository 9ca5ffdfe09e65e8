// TStaticText: a one-line label in system colour 0, cut to its zone's width.
// It paints only its letters: the background is whatever lies beneath.
//
// Made as a label (option OfLabel, kept in the object file), its text's '&'
// marks a hot key, drawn underlined: Alt with that letter, or the letter
// alone (either case) when the gadget with the focus does not take it, gives
// the focus to the next selectable gadget inserted after the label, such as
// the input line it names. Without OfLabel an '&' is an ordinary character.
#ifndef ORVEX_GADGETS_STATTEXT_H
#define ORVEX_GADGETS_STATTEXT_H

#include "graphics/zone.h"

class TStaticText : public TZone {
 public:
  char* Text;  // owned (SafeMAlloc); cut to the width less 4 pixels, or null

  TStaticText();
  // text is copied, cut with FontSystem, so the graphics are up.
  TStaticText(int x, int y, int width, int height, const char* text, BOOLEAN label = FALSE);
  TStaticText(const TRect& where, const char* text, BOOLEAN label = FALSE);
  ~TStaticText() override;
  void Init(const char* text, BOOLEAN label = FALSE);
  // Frees Text, then TAtom::Done.
  void Done();

  TAtom* Duplicate() override;
  // TZone's record, then Text; a text read back is not cut again.
  void Write(TDisk* disk) override;
  void Read(TDisk* disk) override;
  // The text at (4, 4) from the zone's top-left.
  void Draw(TRect& area) override;
  // A label's hot key selects the gadget it names.
  int KeyDown(int key) override;

  // The hot key of a label (the character after its '&'); 0 for none.
  int HotKey();
};

extern short REGTSTATICTEXT;
extern const char* IDENTTSTATICTEXT;

#endif
