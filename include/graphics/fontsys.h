// TFont: one font family in up to four faces (regular, bold, italic, bold
// italic) with the text options of the graphics layer, and the operations
// that measure, cut and draw texts. The "Sys" operations treat the first '&'
// of a text as the hot-key mark: the character after it is drawn underlined,
// the '&' itself is neither drawn nor measured.
#ifndef ORVEX_GRAPHICS_FONTSYS_H
#define ORVEX_GRAPHICS_FONTSYS_H

#include "mecanism/atom.h"
#include "platform/gr/gr.h"

// Face numbers: bit 0 bold, bit 1 italic.
constexpr int FaceRegular = 0;
constexpr int FaceBold = 1;
constexpr int FaceItalic = 2;
constexpr int FaceBoldItalic = 3;
constexpr int NbFaces = 4;

constexpr int ErrSystemFontNotFound = 2002;

class TFont {
 public:
  // Loads the family whose regular face is named base (at most 9 characters);
  // a missing bold or italic face falls back to the regular one. Leaves Error
  // at 0.
  explicit TFont(const char* base);
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;
  virtual ~TFont();

  void ChooseFace(int face);           // higher bits are ignored
  void UnderLine(BOOLEAN on);          // applies to every later draw
  void BackColor(GrColor color);       // GrNOCOLOR: glyph backgrounds untouched
  void XAlignLeft();
  void XAlignCenter();
  void XAlignRight();
  void XAlignDefault();
  void YAlignUp();
  void YAlignCenter();
  void YAlignDown();
  void YAlignDefault();
  void AlignDefault();

  // Texts may be null. Widths and heights in pixels, positions on the screen.
  int WidthStr(const char* text);
  int HeightStr(const char* text);     // null: the height of the current face
  // Copies text into out (strlen(text) + 1 bytes) and drops trailing
  // characters until it fits width; returns the width left.
  int TruncStr(int width, const char* text, char* out);
  void PutStr(int x, int y, const char* text, GrColor color);

  int WidthSysStr(const char* text);
  // As TruncStr; the result never ends in a dangling '&'.
  int TruncSysStr(int width, const char* text, char* out);
  // Draws the hot-key character underlined; leaves the underline state off.
  void PutSysStr(int x, int y, const char* text, GrColor color);

  GrFont* Fonts[NbFaces];      // faces by number; a missing face holds Fonts[0]
  GrTextOption Options;        // current face, colours and alignment
  GrColor UnderLineOption;     // 0 or the underline flag, added to every draw colour

 private:
  void LoadVariant(int face, const char* base, const char* suffix);
  int Width(const char* text, int length);
  int SysWidth(const char* text, int length);
  void Draw(int x, int y, const char* text, int length, GrColor color);
};

extern TFont* FontSystem;   // on "HELV15"; null outside InitFont..DoneFont

// Makes FontSystem; a missing regular face is the fatal error 2002.
void InitFont();
void DoneFont();

#endif
