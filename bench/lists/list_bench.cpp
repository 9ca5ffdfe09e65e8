// A list box of 100 000 items against the same list box holding 100, in the
// bare application on the headless screen at 1024x768 in 256 colours: the
// repaint of the whole list, a scroll by one line and a scroll by a page
// (the bar moved, its command delivered, the desktop painting). The lists
// draw and scroll only the rows they show, so each ratio should stay near 1
// (goal <= 1.2). Prints one row per figure (see bench/redraw/measure.h).
#include <cstdio>
#include <string>

#include "bench/redraw/demo_scene.h"
#include "bench/redraw/measure.h"
#include "gadgets/listbox.h"
#include "gadgets/scrollbar.h"
#include "gadgets/stdwin.h"
#include "graphics/desktop.h"

namespace {

const bench::ScreenMode Mode{1024, 768, 256};
constexpr int SmallList = 100, LargeList = 100000;
constexpr double Goal = 1.2;

// A window at x with one list box of count items, scrolled to its middle.
// The two lists stand side by side, so that neither covers the other.
TListBox* BuildList(bench::RunningApp& running, int x, int count) {
  TStdWindow* window = new TStdWindow(x, 50, 480, 600, "List", TRUE);
  TListBox* list = new TListBox(10, 30, 450, 540, 0);
  char text[32];
  for (int i = 0; i < count; ++i) {
    std::snprintf(text, sizeof text, "Item number %06d", i);   // the same width in both lists
    list->AddItem(text);
  }
  window->Insert(list);
  Desktop->Insert(window);
  list->ScrollBar->SetValue(count / 2);
  running.DeliverPosted();
  running.Idle();
  return list;
}

struct Figures {
  bench::Pair draw, line, page;
};

// Each figure of the large list timed against the same figure of the small
// one, in alternating rounds.
Figures Measure(bench::RunningApp& running) {
  TListBox* small = BuildList(running, 20, SmallList);
  TListBox* large = BuildList(running, 520, LargeList);
  auto redraw = [&](TListBox* list) {
    return [&running, list] {
      list->Invalidate();
      running.Idle();
    };
  };
  // Back and forth, so that the list stays in its middle.
  auto scroll = [&](TListBox* list, bool byPage) {
    return [&running, list, byPage, direction = 1]() mutable {
      list->ScrollBar->Step(direction * (byPage ? list->VisibleRows() : 1));
      direction = -direction;
      running.DeliverPosted();
      running.Idle();
    };
  };
  Figures f;
  f.draw = bench::Compare(redraw(large), redraw(small));
  f.line = bench::Compare(scroll(large, false), scroll(small, false));
  f.page = bench::Compare(scroll(large, true), scroll(small, true));
  return f;
}

void Report(const char* figure, const bench::Pair& pair) {
  const double ratio = pair.Ratio();
  char goal[16];
  std::snprintf(goal, sizeof goal, "<= %.1f", Goal);
  bench::Row(std::string("list box of 100 000 items: ") + figure, bench::Duration(pair.subject),
             "100 items: " + bench::Duration(pair.reference), ratio, goal, bench::Met(ratio <= Goal));
}

}  // namespace

int main() {
  bench::RunningApp running(Mode, bench::Program::BareApplication);
  const Figures f = Measure(running);
  Report("repaint of the list", f.draw);
  Report("scroll by one line", f.line);
  Report("scroll by a page", f.page);
  return 0;
}
