/*
 * Shows a picture, lets the user mark two corners with the mouse and writes the pixels between
 * them as text. RunPieces fixes the order: graphics mode, mouse, picture and colour strip, the two
 * corner prompts, then the output file. Both prompts poll the mouse and answer false once it
 * reports the screen closed, which skips the output but still resets the mouse and leaves graphics
 * mode.
 */
#include "lbmpieces/pieces.h"

#include "lbmpieces/line.h"
#include "lbmpieces/mouse.h"
#include "lbmpieces/picture.h"
#include "platform/console/console.h"

using platform::vga::Pc;

namespace {

constexpr int StripColours = 16;
constexpr int StripSquare = 20;
constexpr int StripTop = 460;

// Code page 437: 0x82 is e acute.
constexpr const char* Banner =
    "R\x82" "cup\x82" "ration de bouts d'image Deluxe Paint.\r\n"
    "Copyright (c) L'\x82quipe ORVEX. Tous droits r\x82serv\x82s.\r\n"
    "\r\n";

void WriteBanner() {
  platform::console::ClearScreen();
  platform::console::Write(Banner);
}

void ShowPicture(Pc& pc) {
  TFile picture;
  picture.Open(PicturePath);
  LoadPicture(picture, pc.adapter);
}

void DrawColourStrip(platform::vga::GraphicsDriver& graphics) {
  // Square n covers x from 20 * n to 20 * n + 19 and y from 460 to 479, so square 15 ends at x
  // 319.
  for (int n = 0; n < StripColours; ++n)
    graphics.FilledRectangle(StripSquare * n, StripTop, StripSquare * n + StripSquare - 1, StripTop + StripSquare - 1, n);
}

void Prompt(Pc& pc, const char* text) {
  pc.text.GotoXY(1, 1);
  pc.text.ClearToEndOfLine();
  pc.text.Write(text);
}

// The live line under the prompt; the rest of the row is cleared so that a
// shorter line leaves nothing behind.
void ShowLine(Pc& pc, TLine& line) {
  pc.text.GotoXY(1, 2);
  pc.text.Write(line.Take().c_str());
  pc.text.ClearToEndOfLine();
}

// False when the screen was closed.
bool WaitForRelease(TMouse& mouse) {
  // The read comes first so that the tests see a fresh state; a closed screen ends the wait even
  // if the button still reads as down.
  do mouse.Read();
  while (mouse.LeftDown() && !mouse.Closed());
  return !mouse.Closed();
}

bool PointFirstCorner(Pc& pc, TMouse& mouse, TCorner& first) {
  Prompt(pc, "Pointez le coin Haut, Gauche...");
  TLine line;
  do {
    mouse.Read();
    if (mouse.Closed()) return false;
    line.Print("X:%3d  Y:%3d", mouse.X, mouse.Y);
    ShowLine(pc, line);
  } while (!mouse.LeftDown());
  first = {mouse.X, mouse.Y};
  // The press must end before the second prompt: still held at the same pixel, it would give width
  // 1 and height 1 and pass as the second corner.
  return WaitForRelease(mouse);
}

bool PointSecondCorner(Pc& pc, TMouse& mouse, TCorner first, TCorner& second) {
  Prompt(pc, "Pointez le coin Bas, Droite...");
  TLine line;
  for (;;) {
    mouse.Read();
    if (mouse.Closed()) return false;
    // Both corners count: from X 10 to X 12 the width is 3. A point left of or above the first
    // corner gives 0 or less.
    int width = mouse.X - first.X + 1, height = mouse.Y - first.Y + 1;
    line.Print("X:%3d  Y:%3d  L:%3d  H:%3d", mouse.X, mouse.Y, width, height);
    ShowLine(pc, line);
    if (!mouse.LeftDown()) continue;
    if (width > 0 && height > 0) break;
    if (!WaitForRelease(mouse)) return false;
  }
  second = {mouse.X, mouse.Y};
  return true;
}

void WriteLine(TFile& out, TLine& line) {
  std::string text = line.Take();
  out.Write(text.data(), text.size());
}

}  // namespace

void WritePiece(TFile& out, platform::vga::GraphicsDriver& graphics, TCorner first, TCorner second) {
  TLine line;
  // Height comes first: corners (10, 20) and (12, 21) give "char Img[  2*  3] = {".
  line.Print("char Img[%3d*%3d] = {\r\n", second.Y - first.Y + 1, second.X - first.X + 1);
  WriteLine(out, line);
  for (int y = first.Y; y <= second.Y; ++y) {
    line.Print("   ");
    for (int x = first.X; x <= second.X; ++x) {
      // The pixel has to be read before it is blackened, or its value would be lost.
      line.Print("%2d, ", PieceValue(graphics.GetPixel(x, y)));
      graphics.PutPixel(x, y, 0);
    }
    line.Print("\r\n");
    WriteLine(out, line);
  }
  line.Print("                     };");
  WriteLine(out, line);
}

int RunPieces(Pc& pc) {
  WriteBanner();
  if (!pc.graphics.Enter()) {
    platform::console::Printf("Pas d'\x82" "cran graphique : %s\r\n", platform::screen::LastError().c_str());
    return 1;
  }
  TMouse mouse(pc.mouse);
  mouse.Reset();
  mouse.Show();
  // The pointer stays hidden while the picture and the strip are drawn.
  mouse.Hide();
  ShowPicture(pc);
  DrawColourStrip(pc.graphics);
  mouse.Show();

  TCorner first, second;
  // The file is created only once both corners are known, so giving up leaves an existing one
  // untouched.
  if (PointFirstCorner(pc, mouse, first) && PointSecondCorner(pc, mouse, first, second)) {
    TFile piece;
    piece.Create(PiecePath);
    WritePiece(piece, pc.graphics, first, second);
  }
  mouse.Reset();
  pc.graphics.Leave();
  return 0;
}
