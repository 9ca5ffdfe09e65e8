// Graphics and text modes: reading GrSetMode's arguments, choosing the frame
// format, opening the screen and resetting the layer's state.
#include <cstdarg>
#include <vector>

#include "platform/gr/layer.h"

namespace platform::gr {
namespace {

// GrSetMode turns its variable arguments into a ModeRequest, then either drops to text mode or
// builds a graphics screen. The single Screen object holds the pixel storage that the installed
// frame points into, so replacing that storage must be followed by InstallScreen. The display is
// opened before the object changes, and colours, pointer and input are reset after it, since they
// depend on the new format and size.
constexpr int MaxScreenSide = 4096;
constexpr int DefaultWidth = 640, DefaultHeight = 480;

// Field order matters, because ReadRequest fills some modes with positional brace lists; the
// defaults serve modes that name no size or colours.
struct ModeRequest {
  bool known = true;
  bool graphics = false;
  bool keepPixels = false;    // the NC modes leave the frame as it was
  int width = DefaultWidth, height = DefaultHeight;
  GrColor colors = 16;
};

struct Screen {
  const GrFrameDriver* format = nullptr;   // null in text mode
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;            // 32-bit words keep both formats aligned
};

Screen screen;

// Depths above 8 all become 16777216 colours, so 15, 16, 24 and 32 bits each lead to RgbFrame.
GrColor ColorsForBits(int bpp) {
  if (bpp <= 4) return 16;
  if (bpp <= 8) return 256;
  return 16777216;
}

// The mode's arguments, in the order of the GrGraphicsMode list.
ModeRequest ReadRequest(int which, va_list args) {
  ModeRequest r;
  // Both flags are taken before which is shifted onto the plain modes, so one switch serves both
  // families; values past the last known mode end in default.
  const bool nc = which >= GR_NC_80_25_text && which <= GR_NC_custom_graphics;
  const bool ncBpp = which >= GR_NC_width_height_bpp_graphics;
  r.keepPixels = nc || ncBpp;
  if (nc) which -= GR_NC_80_25_text - GR_80_25_text;
  if (ncBpp) which -= GR_NC_width_height_bpp_graphics - GR_width_height_bpp_graphics;
  switch (which) {
    case GR_80_25_text:
    case GR_default_text:
    case GR_biggest_text:
    case GR_width_height_text:
    case GR_width_height_color_text:
    case GR_width_height_bpp_text:
      break;
    case GR_320_200_graphics: r = {true, true, r.keepPixels, 320, 200, 256}; break;
    case GR_default_graphics: r.graphics = true; break;
    case GR_biggest_noninterlaced_graphics:
      r = {true, true, r.keepPixels, 800, 600, 16};
      break;
    case GR_biggest_graphics: r = {true, true, r.keepPixels, 1024, 768, 16}; break;
    case GR_width_height_graphics:
      r.graphics = true;
      // Each va_arg is its own statement because the arguments must be read in the order they were
      // passed.
      r.width = va_arg(args, int);
      r.height = va_arg(args, int);
      break;
    case GR_width_height_color_graphics:
    case GR_custom_graphics:   // the virtual size that follows is not used
      r.graphics = true;
      r.width = va_arg(args, int);
      r.height = va_arg(args, int);
      r.colors = va_arg(args, GrColor);
      break;
    case GR_width_height_bpp_graphics:
    case GR_custom_bpp_graphics:
      r.graphics = true;
      r.width = va_arg(args, int);
      r.height = va_arg(args, int);
      r.colors = ColorsForBits(va_arg(args, int));
      break;
    default: r.known = false;
  }
  return r;
}

const GrFrameDriver& FormatFor(GrColor colors) {
  if (colors <= 16) return Palette16Frame;
  if (colors <= 256) return Palette256Frame;
  return RgbFrame;
}

// The driver picks the closest size it can show: any positive size up to
// MaxScreenSide; a missing size means the default one.
int ScreenSide(int asked, int fallback) {
  // Zero or negative gives the fallback; 5000 is cut to 4096.
  if (asked <= 0) return fallback;
  return asked < MaxScreenSide ? asked : MaxScreenSide;
}

GrFrame ScreenFrame() {
  GrFrame f{};
  if (!screen.format) return f;
  // This pointer is valid only until pixels is reassigned or released.
  f.gf_baseaddr[0] = reinterpret_cast<char*>(screen.pixels.data());
  f.gf_onscreen = 1;
  f.gf_lineoffset = screen.width * screen.format->bytesPerPixel;
  f.gf_driver = screen.format;
  return f;
}

void EnterTextMode() {
  CloseDisplay();
  // Frees the pixels and clears the format, so ScreenFrame below yields the empty frame that
  // replaces the one pointing at them.
  screen = Screen{};
  ResetColors(nullptr);
  InstallScreen(ScreenFrame(), 0, 0);
  MouseUnInit();
}

bool EnterGraphicsMode(const ModeRequest& r) {
  const int width = ScreenSide(r.width, DefaultWidth);
  const int height = ScreenSide(r.height, DefaultHeight);
  const GrFrameDriver& format = FormatFor(r.colors);
  // On failure the function leaves before touching screen, so the recorded format, size and pixels
  // stay as they were.
  if (!OpenDisplay(width, height)) return false;
  // After text mode the format is null, so nothing matches and even an NC mode starts with zeroed
  // pixels.
  const bool sameFrame = screen.format == &format && screen.width == width &&
                         screen.height == height;
  if (!(r.keepPixels && sameFrame)) {
    const size_t bytes = static_cast<size_t>(width) * height * format.bytesPerPixel;
    // Rounds up to whole words: 5 bytes need (5 + 3) / 4 = 2 words.
    screen.pixels.assign((bytes + 3) / 4, 0);
  }
  screen.format = &format;
  screen.width = width;
  screen.height = height;
  ResetColors(&format);
  InstallScreen(ScreenFrame(), width, height);
  MouseUnInit();
  // Needs the new size already in screen, because the pointer limits are taken from ScreenRect.
  ResetInput();
  MarkDirty(ScreenRect());
  return true;
}

}  // namespace

const GrFrameDriver& ScreenFormat() { return screen.format ? *screen.format : Palette256Frame; }

// In text mode this is {0, 0, -1, -1}; the far corner is inclusive, so that means empty.
Rect ScreenRect() { return {0, 0, screen.width - 1, screen.height - 1}; }

}  // namespace platform::gr

using namespace platform::gr;

extern "C" {

int GrSetMode(int which, ...) {
  va_list args;
  va_start(args, which);
  const ModeRequest request = ReadRequest(which, args);
  va_end(args);
  // An unknown mode returns 0 with the current screen untouched.
  if (!request.known) return 0;
  if (!request.graphics) {
    EnterTextMode();
    return 1;
  }
  return EnterGraphicsMode(request) ? 1 : 0;
}

int GrScreenX(void) { return screen.width; }
int GrScreenY(void) { return screen.height; }

GrColor GrNumColors(void) { return screen.format ? screen.format->numColors : 0; }

}  // extern "C"
