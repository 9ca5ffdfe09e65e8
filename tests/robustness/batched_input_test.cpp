// Input that arrives in one batch, as a fast hand or a replayed session
// gives it: the press, the moves and the release are all taken from the
// screen before the press is handled.
#include <gtest/gtest.h>

#include "demo_driver.h"
#include "graphics/desktop.h"
#include "graphics/window.h"
#include "monapp.h"

namespace {

// The front-most window holding the point, below the menu bar.
TWindow* WindowAt(int x, int y) {
  TWindow* found = nullptr;
  for (TAtom* son = Desktop->_Son; son; son = son->_Next) {
    auto* window = dynamic_cast<TWindow*>(son);
    const TRect& r = window->Where;
    if (x >= r._P1._X && x <= r._P2._X && y >= r._P1._Y && y <= r._P2._Y) found = window;
  }
  return found;
}

}  // namespace

// "Window 3" (350, 250), 220 x 200, by its bottom-right handle, dragged past
// its top-left corner: it keeps its minimal size, its top-left corner stays.
TEST(BatchedInput, AResizeKeepsTheMinimalSize) {
  robustness::TDemoRun run;
  TWindow* window = WindowAt(565, 445);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(run.PlayScript("move 565 445\npress left\nmove 300 200\nmove 0 0\nrelease left\n"));
  EXPECT_EQ(window->Where._P1._X, 350);
  EXPECT_EQ(window->Where._P1._Y, 250);
  EXPECT_EQ(window->Where.L(), window->MinimalSize._X);
  EXPECT_EQ(window->Where.H(), window->MinimalSize._Y);
  EXPECT_EQ(run.CheckTree(true), "");
}
