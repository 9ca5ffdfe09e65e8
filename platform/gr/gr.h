// The graphics layer the toolkit draws through: graphics modes, colours,
// drawing contexts with a clip box, primitives, pixmaps and bit-blits, bitmap
// fonts and text, software mouse cursors, and the mouse and keyboard event
// queue. Every function has C linkage.
//
// Map: colours and operations; modes; contexts and clipping; primitives;
// patterns and blits; text; cursors; mouse and keyboard; platform additions.
// Key codes are in keys.h, included below.
//
// Frame formats: 16- and 256-colour modes keep one byte per pixel (a palette
// index), true colour keeps 32 bits per pixel (0x00RRGGBB). Drawing before a
// graphics mode is set, or in text mode, draws nothing.
#ifndef ORVEX_PLATFORM_GR_GR_H
#define ORVEX_PLATFORM_GR_GR_H

#include <cstdint>

#include "platform/gr/keys.h"

extern "C" {

// ---- Colours and operations ------------------------------------------------
// A colour value carries the operation in its top byte and the colour (a
// palette index, or 0xRRGGBB in true colour) in its low 24 bits.
typedef uint32_t GrColor;

constexpr GrColor GrWRITE = 0x00000000;
constexpr GrColor GrXOR = 0x01000000;
constexpr GrColor GrOR = 0x02000000;
constexpr GrColor GrAND = 0x03000000;
// Only for GrBitBlt: GrIMAGE | key copies every source pixel except key.
constexpr GrColor GrIMAGE = 0x04000000;
constexpr GrColor GrCVALUEMASK = 0x00FFFFFF;
constexpr GrColor GrCMODEMASK = 0xFF000000;
// XOR with 0: draws nothing wherever it is used (transparent backgrounds,
// colours missing from a colour table).
constexpr GrColor GrNOCOLOR = GrXOR | 0;

inline GrColor GrColorValue(GrColor c) { return c & GrCVALUEMASK; }
inline GrColor GrColorMode(GrColor c) { return c & GrCMODEMASK; }
inline GrColor GrWriteModeColor(GrColor c) { return GrColorValue(c) | GrWRITE; }
inline GrColor GrXorModeColor(GrColor c) { return GrColorValue(c) | GrXOR; }
inline GrColor GrOrModeColor(GrColor c) { return GrColorValue(c) | GrOR; }
inline GrColor GrAndModeColor(GrColor c) { return GrColorValue(c) | GrAND; }
inline GrColor GrImageModeColor(GrColor c) { return GrColorValue(c) | GrIMAGE; }

// A colour table: word 0 is the number of entries N, words 1..N the colours.
typedef GrColor* GrColorTableP;
inline unsigned GR_CTABLE_SIZE(const GrColor* t) { return t ? t[0] : 0; }
// Entry i, or GrNOCOLOR when i is not below the count.
inline GrColor GR_CTABLE_COLOR(const GrColor* t, int i) {
  return static_cast<unsigned>(i) < GR_CTABLE_SIZE(t) ? t[i + 1] : GrNOCOLOR;
}
inline unsigned GR_CTABLE_ALLOCSIZE(unsigned n) { return n + 1; }

// The colour of (r, g, b), components 0..255. Palette modes: the cell that
// already holds that colour (compared at the palette's 6-bit precision), else
// a free cell, else the nearest colour. True colour: the packed 0xRRGGBB.
GrColor GrAllocColor(int r, int g, int b);
// The components of a colour as shown (palette entry, or unpacked RGB).
void GrQueryColor(GrColor c, int* r, int* g, int* b);
GrColor GrBlack(void);
GrColor GrWhite(void);
// 16, 256 or 16777216 in graphics modes; 0 in text mode.
GrColor GrNumColors(void);

// ---- Modes -------------------------------------------------------------------
enum GrGraphicsMode : int {
  GR_unknown_mode = -1,
  GR_80_25_text = 0,
  GR_default_text,
  GR_width_height_text,                // int w, int h
  GR_biggest_text,
  GR_320_200_graphics,
  GR_default_graphics,                 // 640x480, 16 colours
  GR_width_height_graphics,            // int w, int h (16 colours)
  GR_biggest_noninterlaced_graphics,   // 800x600
  GR_biggest_graphics,                 // 1024x768
  GR_width_height_color_graphics,      // int w, int h, GrColor ncolors
  GR_width_height_color_text,          // int w, int h, GrColor ncolors
  GR_custom_graphics,                  // int w, int h, GrColor nc, int vw, int vh
  GR_NC_80_25_text,
  GR_NC_default_text,
  GR_NC_width_height_text,
  GR_NC_biggest_text,
  GR_NC_320_200_graphics,
  GR_NC_default_graphics,
  GR_NC_width_height_graphics,
  GR_NC_biggest_noninterlaced_graphics,
  GR_NC_biggest_graphics,
  GR_NC_width_height_color_graphics,
  GR_NC_width_height_color_text,
  GR_NC_custom_graphics,
  GR_width_height_bpp_graphics,        // int w, int h, int bpp
  GR_width_height_bpp_text,            // int w, int h, int bpp
  GR_custom_bpp_graphics,              // int w, int h, int bpp, int vw, int vh
  GR_NC_width_height_bpp_graphics,
  GR_NC_width_height_bpp_text,
  GR_NC_custom_bpp_graphics
};

// Sets a mode; returns non-zero on success and 0 when no screen can be had
// (the program goes on, still in text mode). Colour counts: up to 16 give 16
// colours, up to 256 give 256, more give true colour. Text modes close the
// graphics screen. On success the mouse is uninitialised, the current and
// screen contexts are the whole screen and the colours are reset.
int GrSetMode(int which, ...);   // which: a GrGraphicsMode

// Largest coordinates and sizes of the current context (0 in text mode).
int GrMaxX(void);
int GrMaxY(void);
int GrSizeX(void);
int GrSizeY(void);
// Size of the screen, whatever context is current.
int GrScreenX(void);
int GrScreenY(void);

// ---- Contexts and clipping ---------------------------------------------------
struct GrFrameDriver;   // the pixel format of a frame (private to the layer)

// Where a frame's pixels are. Copying a frame record into a context makes the
// context draw into those pixels (the toolkit's pixmap drawing does this).
struct GrFrame {
  char* gf_baseaddr[4];               // pixels: plane 0 only (packed formats)
  short gf_selector;
  char gf_onscreen;                   // non-zero for the screen's frame
  char gf_memflags;                   // what the layer allocated (private bits)
  int gf_lineoffset;                  // bytes from one row to the next
  const GrFrameDriver* gf_driver;
};

struct GrContext {
  GrFrame gc_frame;                   // leading: see GrFrame
  int gc_xmax, gc_ymax;               // width - 1, height - 1
  int gc_xcliplo, gc_ycliplo;         // clip box, inclusive
  int gc_xcliphi, gc_ycliphi;
};

// An off-screen context of w x h pixels in the screen's frame format, with
// the whole context as its clip box. memory (plane 0 used, w x h pixels, rows
// packed) and where may be null: the layer then allocates them, pixels cleared
// to colour 0; given memory is used as it is. Null when w or h is not
// positive or memory cannot be had.
GrContext* GrCreateContext(int w, int h, char* memory[4], GrContext* where);
// Frees what GrCreateContext allocated. Ignores null, the screen context and
// the object GrCurrentContext returns; destroying the context whose pixels are
// current makes the screen current again.
void GrDestroyContext(GrContext* context);
// Copies *context into the current context (null: the screen). Clip changes
// then affect only the current copy.
void GrSetContext(const GrContext* context);
GrContext* GrCurrentContext(void);
GrContext* GrScreenContext(void);

// Clip box of the current context: corners sorted and clamped to the context;
// a box entirely outside the context leaves the old box.
void GrSetClipBox(int x1, int y1, int x2, int y2);
void GrResetClipBox(void);
void GrGetClipBox(int* x1p, int* y1p, int* x2p, int* y2p);

// ---- Primitives (current context, clipped, ends inclusive) -------------------
void GrPlot(int x, int y, GrColor c);
// The pixel's colour value, or GrNOCOLOR outside the context.
GrColor GrPixel(int x, int y);
void GrHLine(int x1, int x2, int y, GrColor c);
void GrVLine(int x, int y1, int y2, GrColor c);
void GrLine(int x1, int y1, int x2, int y2, GrColor c);
// Outline, each pixel drawn once (so XOR twice erases it).
void GrBox(int x1, int y1, int x2, int y2, GrColor c);
void GrFilledBox(int x1, int y1, int x2, int y2, GrColor c);

// Copies src's box (x1, y1)-(x2, y2) to dst at (x, y). Null dst or src: the
// current context. The source box is clipped to the whole source context and
// the destination to dst's clip box. op: GrWRITE, GrXOR, GrOR, GrAND, or
// GrIMAGE | key (pixels equal to key are skipped). Overlapping boxes work.
void GrBitBlt(GrContext* dst, int x, int y, GrContext* src, int x1, int y1,
              int x2, int y2, GrColor op);

// ---- Patterns ----------------------------------------------------------------
struct GrBitmap {
  int bmp_ispixmap;                   // 0
  int bmp_height;
  char* bmp_data;                     // 1 bit per pixel, 8 pixels per byte
  GrColor bmp_fgcolor;
  GrColor bmp_bgcolor;
  int bmp_memflags;
};

struct GrPixmap {
  int pxp_ispixmap;                   // non-zero
  int pxp_width;
  int pxp_height;
  GrColor pxp_oper;
  GrFrame pxp_source;                 // the pixels, in the screen's format
};

union GrPattern {
  int gp_ispixmap;
  GrBitmap gp_bitmap;
  GrPixmap gp_pixmap;
};

#define gp_bmp_height gp_bitmap.bmp_height
#define gp_bmp_data gp_bitmap.bmp_data
#define gp_bmp_fgcolor gp_bitmap.bmp_fgcolor
#define gp_bmp_bgcolor gp_bitmap.bmp_bgcolor
#define gp_pxp_width gp_pixmap.pxp_width
#define gp_pxp_height gp_pixmap.pxp_height
#define gp_pxp_oper gp_pixmap.pxp_oper
#define gp_pxp_source gp_pixmap.pxp_source

// A pixmap of w x h from one byte per pixel, row by row: with a table each
// byte is GR_CTABLE_COLOR(ct, byte), else the byte itself, then reduced to
// value bits (so a byte outside the table gives colour 0). Null on failure.
GrPattern* GrBuildPixmap(const char* pixels, int w, int h, const GrColor* ct);
// Frees a pattern and the pixels the layer allocated for it; ignores null.
void GrDestroyPattern(GrPattern* p);

// ---- Text (drawn in the current context, clipped) -----------------------------
constexpr int GR_TEXT_RIGHT = 0;
constexpr int GR_TEXT_DOWN = 1;
constexpr int GR_TEXT_LEFT = 2;
constexpr int GR_TEXT_UP = 3;
constexpr int GR_TEXT_DEFAULT = GR_TEXT_RIGHT;

constexpr int GR_ALIGN_LEFT = 0;
constexpr int GR_ALIGN_TOP = 0;
constexpr int GR_ALIGN_CENTER = 1;
constexpr int GR_ALIGN_RIGHT = 2;
constexpr int GR_ALIGN_BOTTOM = 2;
constexpr int GR_ALIGN_BASELINE = 3;
constexpr int GR_ALIGN_DEFAULT = GR_ALIGN_LEFT;

constexpr int GR_BYTE_TEXT = 0;       // one byte per character (code page 437)
constexpr int GR_WORD_TEXT = 1;       // 16-bit character codes
constexpr int GR_ATTR_TEXT = 2;       // character byte + PC attribute byte

// OR into a text foreground colour to underline the text.
constexpr GrColor GR_UNDERLINE_TEXT = 0x40000000;

struct GrFontHeader {
  char* name;
  char* family;
  char proportional;
  char scalable;
  char preloaded;
  char modified;
  unsigned int width;                 // average width when proportional
  unsigned int height;
  unsigned int baseline;              // row from the top
  unsigned int ulpos;                 // underline row from the top
  unsigned int ulheight;
  unsigned int minchar;
  unsigned int numchars;
};

struct GrFontChrInfo {
  unsigned int width;
  unsigned int offset;                // into GrFont::bitmap
};

// Glyphs: 1 bit per pixel, row by row, (width + 7) / 8 bytes per row, the
// leftmost pixel in bit 0x80.
struct GrFont {
  GrFontHeader h;
  char* bitmap;
  int minwidth;
  int maxwidth;
  GrFontChrInfo* chrinfo;             // numchars entries, from minchar
};

union GrTextColor {
  GrColor v;
  GrColorTableP p;                    // GR_ATTR_TEXT: 16 foreground, 8 background
};

struct GrTextOption {
  GrFont* txo_font;
  GrTextColor txo_fgcolor;
  GrTextColor txo_bgcolor;            // GrNOCOLOR: transparent background
  char txo_chrtype;
  char txo_direct;
  char txo_xalign;
  char txo_yalign;
  int txo_xmag;                       // magnification, 1
  int txo_ymag;
};

// Loads a font by name through the font-file lookup; null when not found.
GrFont* GrLoadFont(const char* name);
// Ignores null and built-in fonts.
void GrUnloadFont(GrFont* font);
// The font library is loaded only while fonts are read: each GrLoadFont
// loads and unloads it, unless a hold keeps it loaded between the two calls
// (for a family of faces read one after the other). Holds nest.
void GrHoldFontLoader(void);
void GrReleaseFontLoader(void);
// Directories searched for font files, split on ':', ';' or blanks; an empty
// or null list leaves the path unchanged. Unset: GRXFONT. After the path come
// the build's fonts directory, then the installed one (share/orvex/fonts of
// the install prefix).
void GrSetFontPath(const char* list);
// Writes into path (size bytes) the file GrLoadFont(name) would read; returns
// non-zero when such a file exists. When none does, path holds the name.
int GrFindFontFile(const char* name, char* path, int size);
// Writes into text (size bytes) one line that says why GrLoadFont(name) gives
// no font: "NAME is not a font: FILE (searched ...)", "NAME is in none of
// GRXFONT (DIRS), then DIRS", the directories in their search order, or
// "NAME cannot be read: WHY" when the font library cannot be loaded.
void GrDescribeFontFailure(const char* name, char* text, int size);
// len counts characters, not bytes.
int GrStringWidth(const void* text, int len, const GrTextOption* opt);
int GrStringHeight(const void* text, int len, const GrTextOption* opt);
int GrFontHeight(const GrTextOption* opt);
int GrFontWidth(const GrTextOption* opt);
void GrDrawString(const void* text, int len, int x, int y, const GrTextOption* opt);

// ---- Cursors -------------------------------------------------------------------
struct GrCursor;   // private to the layer

// A cursor of w x h from one byte per pixel, row by row: 0 is transparent, a
// value k > 0 shows colour k - 1 of ct. (hotx, hoty) is the point that sits at
// the pointer position; it may lie outside the picture. Null on failure.
GrCursor* GrBuildCursor(const char* pixels, int w, int h, int hotx, int hoty,
                        const GrColor* ct);
// Ignores null and the cursor installed as the mouse cursor.
void GrDestroyCursor(GrCursor* cursor);

// ---- Mouse and keyboard ------------------------------------------------------
struct GrMouseEvent {
  int flags;                          // GR_M_* event bits
  int x, y;                           // pointer, screen coordinates
  int buttons;                        // GR_M_LEFT | GR_M_RIGHT | GR_M_MIDDLE
  int key;                            // GrKeyType code of a key press
  int kbstat;                         // GR_KB_* shift state
  long dtime;                         // ms from the previous event to this one, as
                                      // they happened (0: at once); -1: none
  int wheel;                          // GR_M_WHEEL: notches, > 0 away from the user
};
typedef GrMouseEvent MouseEvent;

constexpr int GR_M_MOTION = 0x001;
constexpr int GR_M_LEFT_DOWN = 0x002;
constexpr int GR_M_LEFT_UP = 0x004;
constexpr int GR_M_RIGHT_DOWN = 0x008;
constexpr int GR_M_RIGHT_UP = 0x010;
constexpr int GR_M_MIDDLE_DOWN = 0x020;
constexpr int GR_M_MIDDLE_UP = 0x040;
constexpr int GR_M_KEYPRESS = 0x080;
constexpr int GR_M_POLL = 0x100;
constexpr int GR_M_NOPAINT = 0x200;
constexpr int GR_M_WHEEL = 0x400;     // the wheel turned (see wheel)
constexpr int GR_M_BUTTON_DOWN = GR_M_LEFT_DOWN | GR_M_RIGHT_DOWN | GR_M_MIDDLE_DOWN;
constexpr int GR_M_BUTTON_UP = GR_M_LEFT_UP | GR_M_RIGHT_UP | GR_M_MIDDLE_UP;
constexpr int GR_M_BUTTON_CHANGE = GR_M_BUTTON_DOWN | GR_M_BUTTON_UP;
constexpr int GR_M_EVENT = GR_M_MOTION | GR_M_KEYPRESS | GR_M_BUTTON_CHANGE | GR_M_WHEEL;

constexpr int GR_M_LEFT = 1;
constexpr int GR_M_RIGHT = 2;
constexpr int GR_M_MIDDLE = 4;

constexpr int GR_KB_RIGHTSHIFT = 0x01;
constexpr int GR_KB_LEFTSHIFT = 0x02;
constexpr int GR_KB_SHIFT = 0x03;
constexpr int GR_KB_CTRL = 0x04;
constexpr int GR_KB_ALT = 0x08;
constexpr int GR_KB_SCROLLOCK = 0x10;
constexpr int GR_KB_NUMLOCK = 0x20;
constexpr int GR_KB_CAPSLOCK = 0x40;
constexpr int GR_KB_INSERT = 0x80;

constexpr int GR_M_CUR_NORMAL = 0;
constexpr int GR_M_CUR_RUBBER = 1;    // int xanchor, int yanchor, GrColor c
constexpr int GR_M_CUR_LINE = 2;      // int xanchor, int yanchor, GrColor c
constexpr int GR_M_CUR_BOX = 3;       // int dx1, int dy1, int dx2, int dy2, GrColor c

constexpr int GR_M_QUEUE_SIZE = 128;

// The same values under their short names.
constexpr int M_MOTION = GR_M_MOTION;
constexpr int M_LEFT_DOWN = GR_M_LEFT_DOWN;
constexpr int M_LEFT_UP = GR_M_LEFT_UP;
constexpr int M_RIGHT_DOWN = GR_M_RIGHT_DOWN;
constexpr int M_RIGHT_UP = GR_M_RIGHT_UP;
constexpr int M_MIDDLE_DOWN = GR_M_MIDDLE_DOWN;
constexpr int M_MIDDLE_UP = GR_M_MIDDLE_UP;
constexpr int M_KEYPRESS = GR_M_KEYPRESS;
constexpr int M_POLL = GR_M_POLL;
constexpr int M_NOPAINT = GR_M_NOPAINT;
constexpr int M_WHEEL = GR_M_WHEEL;
constexpr int M_BUTTON_DOWN = GR_M_BUTTON_DOWN;
constexpr int M_BUTTON_UP = GR_M_BUTTON_UP;
constexpr int M_BUTTON_CHANGE = GR_M_BUTTON_CHANGE;
constexpr int M_EVENT = GR_M_EVENT;
constexpr int M_LEFT = GR_M_LEFT;
constexpr int M_RIGHT = GR_M_RIGHT;
constexpr int M_MIDDLE = GR_M_MIDDLE;
constexpr int KB_RIGHTSHIFT = GR_KB_RIGHTSHIFT;
constexpr int KB_LEFTSHIFT = GR_KB_LEFTSHIFT;
constexpr int KB_SHIFT = GR_KB_SHIFT;
constexpr int KB_CTRL = GR_KB_CTRL;
constexpr int KB_ALT = GR_KB_ALT;
constexpr int KB_SCROLLOCK = GR_KB_SCROLLOCK;
constexpr int KB_NUMLOCK = GR_KB_NUMLOCK;
constexpr int KB_CAPSLOCK = GR_KB_CAPSLOCK;
constexpr int KB_INSERT = GR_KB_INSERT;
constexpr int M_CUR_NORMAL = GR_M_CUR_NORMAL;
constexpr int M_CUR_RUBBER = GR_M_CUR_RUBBER;
constexpr int M_CUR_LINE = GR_M_CUR_LINE;
constexpr int M_CUR_BOX = GR_M_CUR_BOX;

// Non-zero when a pointer exists (a graphics screen is open).
int MouseDetect(void);
// Empties the queue, limits = whole screen, pointer to the centre, the
// default arrow when no cursor is set, NORMAL mode, cursor hidden, key and
// mouse events enabled. MouseGetEvent and MouseDisplayCursor call it when
// needed.
void MouseInit(void);
void MouseUnInit(void);
// Kept for callers of the older interface; does nothing.
void MouseEventMode(int mode);
void MouseEventEnable(int enableKeyboard, int enableMouse);
// The first queued event whose flags meet the wanted flags (the others are
// dropped). With GR_M_POLL set, an empty queue gives the current state at
// once (flags GR_M_MOTION if the pointer moved, else 0); without it, waits for
// input. Motion is never queued: it is carried as GR_M_MOTION on the next
// event built.
void MouseGetEvent(int flags, MouseEvent* event);
// Non-zero when an event is queued.
int MousePendingEvent(void);
// Installs a cursor; nothing while the cursor is shown, for null, or for the
// cursor already set.
void MouseSetCursor(GrCursor* cursor);
GrCursor* MouseGetCursor(void);
void MouseDisplayCursor(void);
void MouseEraseCursor(void);
int MouseCursorIsDisplayed(void);
// Moves the pointer (clamped to the limits) without queueing motion.
void MouseWarp(int x, int y);
// Corners sorted and clamped to the screen; the pointer is kept inside.
void MouseSetLimits(int x1, int y1, int x2, int y2);
void MouseGetLimits(int* x1, int* y1, int* x2, int* y2);
// GR_M_CUR_* with its arguments (see above); the colour is always drawn in
// XOR; unknown modes become NORMAL. The shape is composed over the shown
// frame, so it may be changed while the cursor is shown.
void MouseSetCursorMode(int mode, ...);

// ---- Platform additions ------------------------------------------------------
// Shows the pending frame, then waits until input is pending (a queued event
// or a pointer move) or timeoutMs has passed (0: does not wait). Returns
// non-zero when an event is queued. The
// event loop's idle path calls it instead of spinning.
int MouseWaitEvent(long timeoutMs);
// Non-zero once the user has closed the graphics window (or the script has
// ended) and every input event that came before has been taken from the
// queue, so that a close never overtakes input.
int GrCloseRequested(void);
// Non-zero when the last GrSetMode into graphics failed for the script the
// headless screen was to play (missing or bad, the reason on stderr), not for
// want of a display.
int GrScreenScriptFailed(void);
// Frames shown since the process started (tests, benchmarks).
long GrFramesShown(void);
// The system's clipboard, text in code page 437 on this side (UTF-8 on the
// system's; characters either side lacks become '?'). The screen's
// clipboard: the window's, or the headless screen's own. Set: non-zero on
// success. Get: the text's length in buffer (cut to size - 1 bytes, always
// terminated), 0 when there is none or it cannot be had. Neither waits for
// long.
int GrSetClipboardText(const char* text);
int GrGetClipboardText(char* buffer, int size);

}  // extern "C"

#endif
