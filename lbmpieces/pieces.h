// lbmpieces, the image-pieces tool: shows the Deluxe Paint picture
// ../WORK/DESK.LBM, lets the user point with the mouse at the top-left and
// then the bottom-right corner of a rectangle (both inclusive), and writes
// the rectangle's pixels to IMG.TXT in the working directory as a C array
// declaration, the picture data of the toolkit's built-in drawings. Each
// value is the pixel's colour index, 1 to 14 written as 15 - v. The pixels
// turn black as they are written. A colour strip of the 16 colours covers the
// bottom left of the screen while pointing.
//
// IMG.TXT, byte for byte: "char Img[HHH*WWW] = {" (height, then width, each
// right-aligned in 3 columns), then per row three spaces and each value
// right-aligned in 2 columns followed by ", ", then 21 spaces and "};". Lines
// end with CR LF, the last one with nothing.
//
// Decisions:
// - A second corner left of or above the first is refused: the click is
//   ignored and the tool keeps asking for the bottom-right corner.
// - Lines have any length, so pieces wider than 62 pixels are written whole.
// - A 320x200 picture is shown in the 256-colour mode and pointed at in its
//   own 320x200 pixels; the piece holds its 256-colour indices (1 to 14
//   mapped as above, the others as they are; from 100 on a value takes three
//   columns). The colour strip lies below that screen and is not drawn.
// - Closing the screen while pointing ends the tool without writing IMG.TXT.
// - Without a screen the tool says so on the console and ends with status 1;
//   otherwise it always ends with status 0.
#ifndef ORVEX_LBMPIECES_PIECES_H
#define ORVEX_LBMPIECES_PIECES_H

#include "lbmpieces/file.h"
#include "platform/vga/pc.h"

constexpr const char* PicturePath = "../WORK/DESK.LBM";
constexpr const char* PiecePath = "IMG.TXT";

struct TCorner {
  int X = 0, Y = 0;
};

// The whole tool on `pc`; answers the exit status.
int RunPieces(platform::vga::Pc& pc);

// The value written for a pixel of colour index `colour`.
constexpr int PieceValue(int colour) { return colour >= 1 && colour <= 14 ? 15 - colour : colour; }

// Writes the rectangle from `first` to `second` (inclusive, second not left
// of or above first) to `out`, blackening each pixel after its value.
void WritePiece(TFile& out, platform::vga::GraphicsDriver& graphics, TCorner first, TCorner second);

#endif
