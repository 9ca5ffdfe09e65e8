// Graphics start-up and shutdown, the graphics error messages, the closing
// credits box, and the mouse cursor aspects with their six pictures.
#include "graphics/graphics.h"

#include <cstring>

#include "common/basic.h"
#include "common/debug.h"
#include "common/error.h"
#include "graphics/colors.h"
#include "graphics/desktop.h"
#include "graphics/fontsys.h"
#include "graphics/mapping.h"
#include "graphics/window.h"
#include "graphics/zone.h"
#include "mecanism/setup.h"
#include "platform/console/console.h"
#include "platform/screen/screen.h"

namespace console = platform::console;

// The leading and trailing blank lines belong to the text: PrintClosingText adds its own newlines
// around whatever EndingMessage points to.
const char* DefaultEndingMessage = "\n\nThanks you for using ORVEX, see you soon...\n\n";
// Only the pointer is kept, so a replacement text must stay alive until DoneGraphics has printed
// it. InitGraphics puts the default back, so a program sets its own message after that call.
const char* EndingMessage = DefaultEndingMessage;

// Indexed by aspect number. The entries are null until BuildMouseCursors fills them and null again
// after DestroyMouseCursors.
GrCursor* CurMouse[NbMouseAspects];
signed char CurrentMouseAspect = MouseAspectArrow;
// One step of history only: ChangeMouseAspect overwrites it at each accepted change, so nested
// changes cannot be unwound one by one.
signed char OldMouseAspect = MouseAspectArrow;

namespace {

// Cursor pixel values: transparent, then colour k of the cursor colour table
// (NoSysColor[k - 1]).
constexpr char _ = 0;
constexpr char K = 1;    // black
constexpr char Y = 6;    // cyan
constexpr char D = 14;   // dark grey
constexpr char G = 15;   // light grey
constexpr char O = 16;   // white

}  // namespace

// Stored row by row, 12 values to a row. The hot point (1, 1) is the light grey pixel just inside
// the tip, at index 1 * 12 + 1 = 13.
const char MouseArrow[12 * 16] = {
    D, D, D, _, _, _, _, _, _, _, _, _,
    D, G, D, D, _, _, _, _, _, _, _, _,
    D, G, O, D, D, _, _, _, _, _, _, _,
    D, G, O, O, D, D, _, _, _, _, _, _,
    D, G, G, O, O, D, D, _, _, _, _, _,
    D, G, G, O, O, O, D, D, _, _, _, _,
    D, G, G, G, O, O, O, D, D, _, _, _,
    D, G, G, G, O, O, O, O, D, D, _, _,
    D, G, G, G, O, O, O, O, O, D, D, _,
    D, G, G, G, G, O, O, O, O, O, D, D,
    D, G, G, G, G, O, O, O, O, O, O, D,
    D, G, G, G, G, D, D, D, D, D, D, D,
    D, G, G, G, D, D, _, _, _, _, _, _,
    D, G, G, D, D, _, _, _, _, _, _, _,
    D, G, D, D, _, _, _, _, _, _, _, _,
    D, D, D, _, _, _, _, _, _, _, _, _,
};

const char MouseHand[16 * 17] = {
    _, _, _, _, _, _, _, _, _, K, K, _, _, K, K, _,
    _, _, _, _, _, K, K, _, K, G, G, K, K, G, G, K,
    _, _, _, _, K, G, G, K, K, O, O, K, K, O, O, K,
    _, _, _, _, K, O, O, K, K, O, O, K, K, O, O, K,
    _, _, _, _, K, O, O, K, K, O, O, K, K, O, O, K,
    _, _, _, _, K, O, O, K, K, O, O, K, K, O, O, K,
    _, K, K, K, K, O, O, G, K, O, O, K, G, O, G, K,
    K, Y, Y, K, K, O, O, G, K, O, O, K, O, O, K, _,
    K, Y, O, Y, K, O, O, O, O, O, O, O, O, O, K, _,
    _, K, Y, O, Y, O, O, O, O, O, O, O, O, O, K, _,
    _, _, K, Y, O, O, O, K, O, O, K, O, O, O, K, _,
    _, _, _, K, Y, O, O, K, O, O, K, O, O, G, K, _,
    _, _, _, _, K, G, O, O, K, O, K, O, O, K, _, _,
    _, _, _, _, _, K, G, O, K, O, K, O, G, K, _, _,
    _, _, _, _, _, _, K, O, O, O, O, O, K, _, _, _,
    _, _, _, _, _, _, K, O, O, O, O, O, K, _, _, _,
    _, _, _, _, _, _, _, K, K, K, K, K, _, _, _, _,
};

const char MouseSize1[12 * 20] = {
    K, K, K, K, _, _, _, _, _, _, _, _,
    K, O, G, K, K, _, _, _, _, _, _, _,
    K, O, G, G, K, K, _, _, _, _, _, _,
    K, O, O, G, G, K, K, _, _, _, _, _,
    K, O, O, G, G, G, K, K, _, _, _, _,
    K, O, O, O, G, G, G, K, K, _, _, _,
    K, O, O, O, G, G, G, G, K, _, _, _,
    K, O, O, O, O, G, K, K, K, _, _, _,
    K, O, O, O, O, G, K, K, _, _, _, _,
    K, O, O, K, K, O, G, K, K, K, K, K,
    K, K, K, K, K, O, G, K, K, G, G, K,
    _, _, _, _, K, K, O, G, G, G, G, K,
    _, _, _, K, K, K, O, G, G, G, G, K,
    _, _, _, K, O, O, O, O, G, G, G, K,
    _, _, _, K, K, O, O, O, G, G, G, K,
    _, _, _, _, K, K, O, O, O, G, G, K,
    _, _, _, _, _, K, K, O, O, G, G, K,
    _, _, _, _, _, _, K, K, O, O, G, K,
    _, _, _, _, _, _, _, K, K, O, G, K,
    _, _, _, _, _, _, _, _, K, K, K, K,
};

// The left-right mirror image of MouseSize1, row for row; a change to one picture needs the
// mirrored change in the other.
const char MouseSize2[12 * 20] = {
    _, _, _, _, _, _, _, _, K, K, K, K,
    _, _, _, _, _, _, _, K, K, G, O, K,
    _, _, _, _, _, _, K, K, G, G, O, K,
    _, _, _, _, _, K, K, G, G, O, O, K,
    _, _, _, _, K, K, G, G, G, O, O, K,
    _, _, _, K, K, G, G, G, O, O, O, K,
    _, _, _, K, G, G, G, G, O, O, O, K,
    _, _, _, K, K, K, G, O, O, O, O, K,
    _, _, _, _, K, K, G, O, O, O, O, K,
    K, K, K, K, K, G, O, K, K, O, O, K,
    K, G, G, K, K, G, O, K, K, K, K, K,
    K, G, G, G, G, O, K, K, _, _, _, _,
    K, G, G, G, G, O, K, K, K, _, _, _,
    K, G, G, G, O, O, O, O, K, _, _, _,
    K, G, G, G, O, O, O, K, K, _, _, _,
    K, G, G, O, O, O, K, K, _, _, _, _,
    K, G, G, O, O, K, K, _, _, _, _, _,
    K, G, O, O, K, K, _, _, _, _, _, _,
    K, G, O, K, K, _, _, _, _, _, _, _,
    K, K, K, K, _, _, _, _, _, _, _, _,
};

// The odd side gives a true centre pixel: (15 - 1) / 2 = 7, hence the hot point (7, 7). The ring
// between rim and dot is transparent and shows the screen beneath.
const char MouseButton[15 * 15] = {
    _, _, _, _, _, K, K, K, K, K, _, _, _, _, _,
    _, _, _, K, K, O, O, O, O, O, K, K, _, _, _,
    _, _, K, O, O, O, O, O, O, O, O, O, K, _, _,
    _, K, O, O, O, _, _, _, _, _, O, O, O, K, _,
    _, K, O, O, _, _, _, _, _, _, _, O, O, K, _,
    K, O, O, _, _, _, _, K, _, _, _, _, O, O, K,
    K, O, O, _, _, _, K, O, K, _, _, _, O, O, K,
    K, O, O, _, _, K, O, O, O, K, _, _, O, O, K,
    K, O, O, _, _, _, K, O, K, _, _, _, O, O, K,
    K, O, O, _, _, _, _, K, _, _, _, _, O, O, K,
    _, K, O, O, _, _, _, _, _, _, _, O, O, K, _,
    _, K, O, O, O, _, _, _, _, _, O, O, O, K, _,
    _, _, K, O, O, O, O, O, O, O, O, O, K, _, _,
    _, _, _, K, K, O, O, O, O, O, K, K, _, _, _,
    _, _, _, _, _, K, K, K, K, K, _, _, _, _, _,
};

const char MouseInactivity[26 * 26] = {
    _, _, _, _, _, _, _, _, _, K, K, K, K, K, K, K, K, K, _, _, _, _, _, _, _, _,
    _, _, _, _, _, _, K, K, K, K, G, O, O, O, O, O, G, K, K, K, K, _, _, _, _, _,
    _, _, _, _, K, K, K, G, O, O, O, O, O, O, O, O, O, O, O, G, K, K, K, _, _, _,
    _, _, _, K, K, G, O, O, O, O, O, O, O, O, O, O, O, O, O, O, O, G, K, K, _, _,
    _, _, K, K, G, O, O, O, O, O, O, O, O, O, O, O, O, O, O, O, O, O, G, K, K, _,
    _, _, K, G, O, O, O, O, O, O, O, O, O, O, O, O, O, K, K, K, K, O, O, G, K, _,
    _, K, K, O, O, O, K, K, K, K, O, O, O, O, O, O, O, O, O, K, K, O, O, O, K, K,
    _, K, G, O, O, O, O, O, K, K, O, O, O, O, O, O, O, O, K, K, O, O, O, O, G, K,
    _, K, O, O, O, O, O, K, K, O, O, O, K, K, K, K, O, K, K, O, O, O, O, O, O, K,
    _, K, G, O, O, O, K, K, O, O, O, O, O, O, K, K, O, K, K, K, K, O, O, O, G, K,
    _, K, K, O, O, O, K, K, K, K, O, O, O, K, K, O, O, O, O, O, O, O, O, O, K, K,
    _, _, K, G, O, O, O, O, O, O, O, O, K, K, O, O, O, O, O, O, O, O, O, G, K, _,
    _, _, K, K, G, O, O, O, O, O, O, O, K, K, K, K, O, O, O, O, O, O, G, K, K, _,
    _, _, _, K, K, G, O, O, O, O, O, O, O, O, O, O, O, O, O, O, O, G, K, K, _, _,
    _, _, _, _, K, K, K, G, O, O, O, O, O, O, O, O, O, O, O, G, K, K, K, _, _, _,
    _, _, _, _, _, _, K, K, K, K, G, O, O, O, O, O, G, K, K, K, K, _, _, _, _, _,
    _, _, _, _, K, K, K, K, _, K, K, K, K, K, K, K, K, K, _, _, _, _, _, _, _, _,
    _, _, _, K, K, O, O, K, K, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _,
    _, _, _, K, O, O, O, O, K, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _,
    _, _, _, K, O, O, O, O, K, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _,
    _, _, _, K, O, O, O, O, K, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _,
    _, K, K, K, K, O, O, K, K, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _,
    K, K, O, K, K, K, K, K, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _,
    K, O, O, O, K, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _,
    K, K, O, K, K, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _,
    _, K, K, K, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _,
};
namespace {

// The pointer carries no length, so Width * Height must equal the size of the array it names; a
// larger product would read past the picture.
struct TCursorPicture {
  const char* Pixels;
  int Width, Height, HotX, HotY;
};

// By aspect number. The hand's hot point lies one column beyond its picture.
constexpr TCursorPicture CursorPictures[NbMouseAspects] = {
    {MouseArrow, 12, 16, 1, 1},      {MouseHand, 16, 17, 17, 10},
    {MouseSize1, 12, 20, 6, 10},     {MouseSize2, 12, 20, 6, 10},
    {MouseButton, 15, 15, 7, 7},     {MouseInactivity, 26, 26, 13, 13}};

// Turns each picture into a cursor through one shared colour table. NoSysColor must already hold
// the colours of the current mode, which is why InitGraphics calls InitColors first.
void BuildMouseCursors() {
  // Entry 0 holds the number of colours and the colours follow from entry 1, so a pixel value
  // indexes the table directly: O = 16 takes table[16], a copy of NoSysColor[15].
  GrColor table[NbSysColors + 1] = {NbSysColors};
  std::memcpy(table + 1, NoSysColor, sizeof NoSysColor);
  for (int aspect = 0; aspect < NbMouseAspects; aspect++) {
    const TCursorPicture& p = CursorPictures[aspect];
    CurMouse[aspect] = GrBuildCursor(p.Pixels, p.Width, p.Height, p.HotX, p.HotY, table);
  }
}

// The loop variable is a reference to the array slot, so setting it to null clears CurMouse itself
// and leaves no pointer to a destroyed cursor.
void DestroyMouseCursors() {
  for (GrCursor*& cursor : CurMouse) {
    GrDestroyCursor(cursor);
    cursor = nullptr;
  }
}

struct TErrorText {
  int Number;
  const char* Text;
};

// Searched from the front by ErrorMessages. A longer text here also raises the buffer size that
// its callers must provide.
constexpr TErrorText ErrorTexts[] = {{ErrMouseNotFound, "Mouse driver not found"},
                                     {ErrDisplayNotAvailable, "Graphics display not available"},
                                     {ErrSystemFontNotFound, "System font not found"},
                                     {ErrScreenScript, "Screen script not usable"}};

// The display's connection broke: the platform ends the program after this.
void ReportLostDisplay(const char* message) { Warning("%s", message); }

// Error is set before the viewer runs because ErrorMessages chooses its text from that global, not
// from an argument.
void Fail(int error) {
  Error = error;
  ErrorViewer();
}

// The REGT variables are passed by address. TMappingObject::Init copies REGTMAPPINGOBJECT into
// every object it sets up, so objects built before this step carry the value it held beforehand.
void RegisterDisplayClasses() {
  RegisterZoneClass(new TZone, &REGTZONE);
  RegisterZoneClass(new TDesktop, &REGTDESKTOP);
  RegisterZoneClass(new TWindow, &REGTWINDOW);
  RegisterZoneClass(new TMappingObject, &REGTMAPPINGOBJECT);
}

// The configuration's screen; the graphics layer picks the nearest mode it has.
void SetConfiguredMode() {
  int width = SetUp.ScreenX, height = SetUp.ScreenY, colors = SetUp.ScreenColors;
  // A zero result means no mode was set; GrScreenScriptFailed then separates an unusable screen
  // script from a display that is not available.
  if (!GrSetMode(GR_width_height_color_graphics, width, height, static_cast<GrColor>(colors)))
    Fail(GrScreenScriptFailed() ? ErrScreenScript : ErrDisplayNotAvailable);
  // Taken from the mode actually set, not from the configured size, since the two may differ. Both
  // corners are inclusive: a 640 by 480 screen gives (0, 0, 639, 479), and the report below adds 1
  // to get back to sizes.
  NoClip = TRect(0, 0, GrMaxX(), GrMaxY());
  Debug("  GRMODE...    Resolution X   = %d\n"
        "               Resolution Y   = %d\n",
        GrMaxX() + 1, GrMaxY() + 1);
}

// Needs the graphics mode and a filled CurMouse: it shows the arrow cursor at once.
void StartMouse() {
  if (!MouseDetect()) Fail(ErrMouseNotFound);
  MouseEventMode(1);
  MouseEventEnable(1, 1);
  MouseInit();
  MouseSetCursor(CurMouse[MouseAspectArrow]);
  MouseDisplayCursor();
  // Both are set, so a RestoreMouseAspect before any change simply shows the arrow again.
  CurrentMouseAspect = OldMouseAspect = MouseAspectArrow;
}

// A macro rather than a constant, because only string literals join with their neighbours at
// compile time; CreditsBox relies on this to be a single format string.
#define BOX_RULE                                                                                   \
  "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD" \
  "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD" \
  "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"

// Double-line frame of code page 437, 62 columns inside; the %s is OrvexVer
// (five characters).
constexpr const char* CreditsBox =
    "   \xC9" BOX_RULE "\xBB\r\n"
    "   \xBA  ORVEX %s - object-oriented windowing toolkit             \xBA\r\n"
    "   \xBA  for VGA and SVGA graphics modes                             \xBA\r\n"
    "   \xCC" BOX_RULE "\xB9\r\n"
    "   \xBA  Written by the ORVEX team, 1993-1995                        \xBA\r\n"
    "   \xBA  This version: 12 June 1995                                  \xBA\r\n"
    "   \xCC" BOX_RULE "\xB9\r\n"
    "   \xBA  Reports, questions and ideas are welcome:                   \xBA\r\n"
    "   \xBA    ORVEX team, toolkit support                               \xBA\r\n"
    "   \xBA    please give the version above and your screen mode        \xBA\r\n"
    "   \xC8" BOX_RULE "\xBC\r\n";

#undef BOX_RULE

void PrintClosingText() {
  // High digit background, low digit foreground: 0x1B is light cyan on blue, and the 7 set
  // afterwards is the usual light grey on black.
  console::SetTextAttribute(0x1B);
  // CreditsBox is the format itself, so a percent sign added to its text must be doubled. The two
  // characters of %s become five, which widens that row from 59 to the 62 columns of the frame.
  console::Printf(CreditsBox, OrvexVer);
  console::SetTextAttribute(7);
  // EndingMessage is passed as an argument, not as the format, so a program's own text may contain
  // percent signs.
  console::StdOutPrintf("\n\n%s", EndingMessage);
  console::StdOut("\n\n");
}

}  // namespace

// Error handler for the graphics numbers: returns 1 with the text of the current Error in buffer,
// or 0 with buffer untouched. The copy has no bound; the longest text, "Graphics display not
// available", needs 31 bytes with its terminator.
int ErrorMessages(char* buffer) {
  for (const TErrorText& e : ErrorTexts) {
    if (e.Number != Error) continue;
    std::strcpy(buffer, e.Text);
    return 1;
  }
  return 0;
}

// The order matters. The handler comes first so that a failing mode or mouse start has its text;
// the loss report is in place before the display opens; InitColors follows the mode and precedes
// BuildMouseCursors and InitMapping, which both read NoSysColor; StartMouse needs the finished
// cursors.
void InitGraphics() {
  AddErrorHandler(ErrorMessages);
  RegisterDisplayClasses();
  platform::screen::SetLossReport(ReportLostDisplay);
  SetConfiguredMode();
  InitColors();
  BuildMouseCursors();
  StartMouse();
  EndingMessage = DefaultEndingMessage;
  InitMapping();
  InitFont();
  Debug("  GRAPHICS...  OK.\n");
}

// Fonts, mappings and colours go while the graphics mode is still set. The closing text comes
// last, since it is written to the text screen.
void DoneGraphics() {
  DoneFont();
  DoneMapping();
  DoneColors();
  // The mouse is shut down before its cursors are destroyed, so the one on display is no longer in
  // use when it is freed.
  MouseUnInit();
  DestroyMouseCursors();
  GrSetMode(GR_80_25_text);
  console::ResetTextMode();   // what setting the text mode does to a PC's screen
  PrintClosingText();
}

// Shows another cursor and remembers the one it replaces. From the arrow, a change to the hand
// leaves Old = arrow and Current = hand. Asking for the aspect already shown still counts as a
// change and makes both equal.
void ChangeMouseAspect(int aspect) {
  // The aspect indexes CurMouse, so a number outside the table is ignored and the remembered
  // aspects stay as they are.
  if (aspect < 0 || aspect >= NbMouseAspects) return;
  // The old cursor is taken off the screen before the swap, while the mouse layer still has the
  // picture it drew.
  MouseEraseCursor();
  MouseSetCursor(CurMouse[aspect]);
  MouseDisplayCursor();
  // Saved before CurrentMouseAspect is overwritten; in the other order the previous aspect would
  // be lost.
  OldMouseAspect = CurrentMouseAspect;
  CurrentMouseAspect = static_cast<signed char>(aspect);
}

// The argument is passed by value, so the call can overwrite OldMouseAspect without disturbing it.
// The two aspects trade places: a second restore in a row goes back to the cursor the first one
// removed.
void RestoreMouseAspect() { ChangeMouseAspect(OldMouseAspect); }
