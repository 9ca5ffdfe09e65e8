// The running toolkit of the gadget tests (GadgetFixture) with what the menu
// and dialog tests read back: command numbers, colour extents of the frame
// and the windows on the desktop.
#ifndef ORVEX_TESTS_MENUS_GADGET_SCENE_H
#define ORVEX_TESTS_MENUS_GADGET_SCENE_H

#include <utility>
#include <vector>

#include "gadget_fixture.h"

class GadgetScene : public GadgetFixture {
 protected:
  using GadgetFixture::GadgetFixture;
  // The numbers of the commands that came down the tree, in order.
  std::vector<int> CommandNumbers() {
    std::vector<int> numbers;
    for (const TLogged& logged : Commands()) numbers.push_back(logged.Command);
    return numbers;
  }

  static GrColor SysColorValue(int number) { return NoSysColor[number]; }
  // Leftmost and rightmost columns holding colour c in the screen rectangle
  // (x1, y1)-(x2, y2); -1 when none.
  static std::pair<int, int> Columns(int x1, int y1, int x2, int y2, GrColor c) {
    std::pair<int, int> columns{-1, -1};
    for (int x = x1; x <= x2; x++)
      if (Count(x, y1, x, y2, c) > 0) {
        if (columns.first < 0) columns.first = x;
        columns.second = x;
      }
    return columns;
  }
  // Number of times atom is a son of the desktop.
  static int OnDesktop(TAtom* atom) {
    int n = 0;
    for (TAtom* son = Desktop->Son(); son; son = son->Next()) n += son == atom;
    return n;
  }
};

#endif
