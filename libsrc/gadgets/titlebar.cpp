// TTitleBar: the title band of a standard window, its drawing and the drag
// that moves the window.
#include "gadgets/titlebar.h"

#include <cstring>

#include "common/error.h"
#include "gadgets/wframe.h"
#include "graphics/colors.h"
#include "graphics/desktop.h"
#include "graphics/fontsys.h"
#include "graphics/graphics.h"
#include "platform/gr/gr.h"

short REGTTITLEBAR = 0;
const char* IDENTTTITLEBAR = "TTitleBar";

namespace {

// The title keeps this many pixels of the bar free.
constexpr int TitleMargin = 20;

}  // namespace

TTitleBar::TTitleBar() { Init(nullptr); }

TTitleBar::TTitleBar(int x, int y, int width, int, const char* title)
    : TZone(x, y, width, TitleBarHeight) {
  Init(title);
}

TTitleBar::TTitleBar(const TRect& where, const char* title)
    : TZone(where._P1._X, where._P1._Y, where.L(), TitleBarHeight) {
  Init(title);
}

TTitleBar::~TTitleBar() {
  if (Destroyed == FALSE) Done();
}

void TTitleBar::Init(const char* title) {
  Register = REGTTITLEBAR;
  Ident = IDENTTTITLEBAR;
  SetOptions(OfFollowRight);
  Title = SafeStrDup(title);
}

void TTitleBar::Done() {
  SafeFree(Title);
  TAtom::Done();
}

TAtom* TTitleBar::Duplicate() { return new TTitleBar(); }

int TTitleBar::HandleCommand(int32_t command, char, short, int32_t, void*) {
  RepaintOnSelection(this, command);
  return 0;
}

// The title, cut to the bar less its margin, centred on its plain width (an
// '&' in it is measured although it marks a hot key when drawn).
void TTitleBar::Draw(TRect&) {
  const int l = Where.L();
  const int h = Where.H();
  const bool active = WindowIsActive(this);
  SetSysColor(GetColor(active ? 1 : 0));
  Bar(0, 0, l - 1, h - 1);
  if (!FontSystem || !Title) return;
  // The cut title goes to the stack unless it is long: no allocation per repaint.
  char onStack[128];
  char* shown = std::strlen(Title) < sizeof onStack ? onStack : SafeStrDup(Title);
  if (!shown) return;
  SetSysColor(GetColor(active ? 3 : 2));
  FontSystem->ChooseFace(FaceBold);
  FontSystem->TruncStr(l - TitleMargin, Title, shown);
  const int height = FontSystem->HeightStr(shown);
  const int width = FontSystem->WidthStr(shown);
  PutSysStr((l - width) / 2, (h - height) / 2, shown, FontSystem);
  FontSystem->ChooseFace(FaceRegular);
  if (shown != onStack) SafeFree(shown);
}

void TTitleBar::ShrinkInside(TRect& inside) { inside._P1._Y += TitleBarHeight; }

// The outline of the window follows the pointer (the layer's box cursor, kept
// at the offsets of the window from the press) until the release.
int TTitleBar::MouseLDown(TPoint& where, int) {
  TZone* window = Father();
  if (!GetStatus(SfMouseInside) || !window) return 0;
  ShowDrawingNow();
  const TPoint start = where;
  TPoint corner;
  window->MakeGlobal(window->Where.P1(), corner);
  const TPoint offset = corner - start;
  ChangeMouseAspect(MouseAspectHand);
  MouseSetCursorMode(GR_M_CUR_BOX, offset._X, offset._Y, offset._X + window->Where.L() - 1,
                     offset._Y + window->Where.H() - 1, NoSysColor[DragShapeColor]);
  const TPoint release = WaitLeftRelease(this, start);
  MouseSetCursorMode(GR_M_CUR_NORMAL);
  RestoreMouseAspect();

  const TPoint move = release - start;
  if (move._X == 0 && move._Y == 0) return 1;
  window->Invalidate();
  window->Where += move;
  if (Desktop) Desktop->UpdateClipZone();
  window->Invalidate();
  return 1;
}
