// TFont: loading a family of faces, measuring, cutting and drawing texts, the
// hot-key ("Sys") variants, and the system font.
#include "graphics/fontsys.h"

#include <cstdio>
#include <cstring>

#include "common/debug.h"
#include "common/error.h"
#include "mecanism/disk.h"
#include "platform/console/console.h"

TFont* FontSystem = nullptr;

namespace {

constexpr int VariantNameSize = 12;   // a base name of at most 9 characters
constexpr int FontPathSize = 120;
constexpr char HotKeyMark = '&';

// out = the first length characters of text (which may be null when length
// is 0); out and text may be the same buffer.
void CopyPrefix(char* out, const char* text, int length) {
  if (length > 0) std::memmove(out, text, length);
  out[length] = 0;
}

}  // namespace

TFont::TFont(const char* base) : Fonts{}, Options{}, UnderLineOption(0) {
  GrHoldFontLoader();   // one loading of the font library for the four faces
  Fonts[FaceRegular] = GrLoadFont(base);
  LoadVariant(FaceItalic, base, "I");
  LoadVariant(FaceBold, base, "B");
  LoadVariant(FaceBoldItalic, base, "BI");
  GrReleaseFontLoader();
  Options.txo_xmag = Options.txo_ymag = 1;
  Options.txo_direct = GR_TEXT_RIGHT;
  Options.txo_xalign = GR_ALIGN_DEFAULT;
  Options.txo_yalign = GR_ALIGN_DEFAULT;
  Options.txo_chrtype = GR_BYTE_TEXT;
  ChooseFace(FaceRegular);
  UnderLine(FALSE);
  BackColor(GrNOCOLOR);
}

// A variant whose file cannot be opened shares the regular face. The error
// of the probe is not kept, nor one pending before it (it would make the
// probe fail).
void TFont::LoadVariant(int face, const char* base, const char* suffix) {
  char name[VariantNameSize];
  std::snprintf(name, sizeof name, "%s%s", base, suffix);
  char path[FontPathSize];
  GrFindFontFile(name, path, sizeof path);
  Error = 0;
  TDisk* probe = new TDisk(path, DiskRead);
  Fonts[face] = Error ? Fonts[FaceRegular] : GrLoadFont(name);
  delete probe;
  Error = 0;
}

TFont::~TFont() {
  for (int face = FaceBoldItalic; face > FaceRegular; face--)
    if (Fonts[face] != Fonts[FaceRegular]) GrUnloadFont(Fonts[face]);
  GrUnloadFont(Fonts[FaceRegular]);
}

void TFont::ChooseFace(int face) { Options.txo_font = Fonts[face & 3]; }
void TFont::UnderLine(BOOLEAN on) { UnderLineOption = on ? GR_UNDERLINE_TEXT : 0; }
void TFont::BackColor(GrColor color) { Options.txo_bgcolor.v = color; }

void TFont::XAlignLeft() { Options.txo_xalign = GR_ALIGN_LEFT; }
void TFont::XAlignCenter() { Options.txo_xalign = GR_ALIGN_CENTER; }
void TFont::XAlignRight() { Options.txo_xalign = GR_ALIGN_RIGHT; }
void TFont::XAlignDefault() { Options.txo_xalign = GR_ALIGN_DEFAULT; }
void TFont::YAlignUp() { Options.txo_yalign = GR_ALIGN_TOP; }
void TFont::YAlignCenter() { Options.txo_yalign = GR_ALIGN_CENTER; }
void TFont::YAlignDown() { Options.txo_yalign = GR_ALIGN_BOTTOM; }
void TFont::YAlignDefault() { Options.txo_yalign = GR_ALIGN_DEFAULT; }

void TFont::AlignDefault() {
  XAlignDefault();
  YAlignDefault();
}

// A family whose regular face could not be loaded measures 0 and draws nothing.
int TFont::Width(const char* text, int length) {
  return Options.txo_font ? GrStringWidth(text, length, &Options) : 0;
}

void TFont::Draw(int x, int y, const char* text, int length, GrColor color) {
  if (!Options.txo_font) return;
  Options.txo_fgcolor.v = color | UnderLineOption;
  GrDrawString(text, length, x, y, &Options);
}

int TFont::WidthStr(const char* text) { return text ? Width(text, std::strlen(text)) : 0; }

int TFont::HeightStr(const char* text) {
  if (!Options.txo_font) return 0;
  return text ? GrStringHeight(text, std::strlen(text), &Options) : GrFontHeight(&Options);
}

int TFont::TruncStr(int width, const char* text, char* out) {
  int length = text ? std::strlen(text) : 0;
  while (length > 0 && Width(text, length) > width) length--;
  CopyPrefix(out, text, length);
  return Width(out, length);
}

void TFont::PutStr(int x, int y, const char* text, GrColor color) {
  if (text) Draw(x, y, text, std::strlen(text), color);
}

namespace {

// Position of the hot-key mark among the first length characters, or -1.
int HotKeyMarkPosition(const char* text, int length) {
  const void* mark = std::memchr(text, HotKeyMark, length);
  return mark ? static_cast<const char*>(mark) - text : -1;
}

}  // namespace

int TFont::SysWidth(const char* text, int length) {
  int mark = HotKeyMarkPosition(text, length);
  if (mark < 0) return Width(text, length);
  return Width(text, mark) + Width(text + mark + 1, length - mark - 1);
}

int TFont::WidthSysStr(const char* text) { return text ? SysWidth(text, std::strlen(text)) : 0; }

int TFont::TruncSysStr(int width, const char* text, char* out) {
  int length = text ? std::strlen(text) : 0;
  while (length > 0 && SysWidth(text, length) > width) {
    length--;
    if (length > 0 && text[length - 1] == HotKeyMark) length--;
  }
  CopyPrefix(out, text, length);
  return SysWidth(out, length);
}

void TFont::PutSysStr(int x, int y, const char* text, GrColor color) {
  if (!text) return;
  int length = std::strlen(text);
  int mark = HotKeyMarkPosition(text, length);
  if (mark < 0) {
    Draw(x, y, text, length, color);
    return;
  }
  Draw(x, y, text, mark, color);
  int w = Width(text, mark);
  const char* hotKey = text + mark + 1;
  if (*hotKey) {
    UnderLine(TRUE);
    Draw(x + w, y, hotKey, 1, color);
    w += Width(hotKey, 1);
  }
  UnderLine(FALSE);
  if (*hotKey) Draw(x + w, y, hotKey + 1, length - mark - 2, color);
}

namespace {
constexpr const char* SystemFontName = "HELV15";
}  // namespace

// The cause goes on the terminal and in the log before the error screen.
void InitFont() {
  FontSystem = new TFont(SystemFontName);
  if (FontSystem->Fonts[FaceRegular]) return;
  char cause[1024];
  GrDescribeFontFailure(SystemFontName, cause, sizeof cause);
  platform::console::StdOutPrintf("System font %s\n", cause);
  Debug("  FONT...      System font %s\n", cause);
  Error = ErrSystemFontNotFound;
  if (ErrorViewer) ErrorViewer();
}

void DoneFont() {
  delete FontSystem;
  FontSystem = nullptr;
}
