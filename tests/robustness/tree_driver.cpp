// Sections: the running application; actions; the checks of the tree.
#include "tree_driver.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "app.h"
#include "graphics/desktop.h"
#include "graphics/scrzone.h"
#include "graphics/window.h"
#include "graphics/zone.h"
#include "mecanism/event.h"
#include "platform/clock/clock.h"
#include "platform/console/console.h"
#include "platform/screen/headless.h"
#include "platform/screen/keys.h"
#include "support/scratch.h"
#include "support/toolkit_directory.h"

namespace robustness {

namespace screen = platform::screen;

namespace {

// Turns of the loop one action may take before it counts as a hang: a hold
// of 1.5 s waits in about 30 idle turns, auto-repeat included.
constexpr int MaxTurnsPerAction = 5000;
constexpr int MaxHoldMs = 1500;
constexpr int VisibleBorder = 2;  // what a window in front leaves of the windows behind

}  // namespace

// ---- The running application -------------------------------------------------

struct TTreeRun::Toolkit {
  // The environment must stand before the application starts, so this runs from the initializer
  // list of TTreeRun. Settings is destroyed before Directory, the reverse of their declaration.
  Toolkit() {
    Settings.Set("ORVEXPATH", Directory.Path());
    Settings.Unset("ORVEXDEBUG");
  }
  TToolkitDirectory Directory;
  testing_support::Environment Settings;
};

// The test clock, the captured console and the headless screen are put in place before start() is
// called, because the application it builds runs on them.
TTreeRun::TTreeRun(const std::function<TApp*()>& start, std::vector<int> commands, int never)
    : toolkit_(std::make_unique<Toolkit>()), commands_(std::move(commands)), never_(never) {
  platform::clock::UseTestClock(0);
  platform::console::UseCapture();  // no key: the "Press a key" pause goes on at once
  screen::UseHeadless();
  root_ = start();
}

// The application goes while the test clock and the toolkit directory still stand: toolkit_ is a
// member, destroyed only after this body.
TTreeRun::~TTreeRun() {
  delete root_;
  platform::clock::UseRealClock();
}

// Turns the application's own loop until nothing is left to do. An idle event alone is not enough:
// input may still wait for its time on the headless screen, or events may be stocked in the
// application. False means MaxTurnsPerAction turns went by without such a rest.
bool TTreeRun::Settle() {
  screen::HeadlessScreen* headless = screen::Headless();
  for (int turn = 0; turn < MaxTurnsPerAction; ++turn) {
    TEvent e;
    root_->GetEvent(&e);
    // Noted before HandleEvent, which gets the event by pointer and may change it.
    const bool idle = e.What == EvIdle;
    root_->HandleEvent(&e);
    // Cleared on each turn, so a quit command handled here leaves no exit code behind for the next
    // turn.
    root_->ExitCode = 0;
    if (idle && !headless->InputPending() && root_->NbEventStock == 0) return true;
  }
  return false;
}

// waits[k] is the delay before events[k], so waits must be at least as long as events. The whole
// batch is pushed before the first turn of the loop.
bool TTreeRun::Play(const std::vector<screen::Event>& events, const std::vector<long>& waits) {
  for (size_t k = 0; k < events.size(); ++k) screen::Headless()->Push(events[k], waits[k]);
  return Settle();
}

// A script the screen refuses gives false without a single turn, and its error text is dropped;
// false can therefore also mean that the loop did not settle.
bool TTreeRun::PlayScript(const std::string& script) {
  std::string error;
  return screen::Headless()->Play(script, error) && Settle();
}

bool TTreeRun::Post(int command) {
  TEvent e;
  e.What = EvCommand;
  e.Command = command;
  root_->SetEvent(&e);
  return Settle();
}

// ---- Actions -----------------------------------------------------------------

namespace {

enum class Action {
  Move,
  Click,
  ClickZone,
  DragZone,
  HoldZone,
  RightClick,
  DoubleClick,
  Key,
  Command
};

// Weights of the actions, in percent.
struct TWeight {
  Action action;
  unsigned percent;
};
// The percentages must add up to 100, the bound of the roll in PickAction.
constexpr TWeight Weights[] = {
    {Action::Move, 15},       {Action::Click, 8},    {Action::ClickZone, 25},
    {Action::DragZone, 12},   {Action::HoldZone, 5}, {Action::RightClick, 3},
    {Action::DoubleClick, 5}, {Action::Key, 20},     {Action::Command, 7},
};

// Walks the table, taking each weight off the roll until the rest falls inside one. A roll of 30
// leaves 15 after Move and 7 after Click, which is below 25: ClickZone. The last return is reached
// only if the weights add up to less than 100.
Action PickAction(TChoices& choices) {
  unsigned roll = choices.Below(100);
  for (const TWeight& w : Weights) {
    if (roll < w.percent) return w.action;
    roll -= w.percent;
  }
  return Action::Move;
}

// A key position with Shift, Ctrl or Alt (or none) as the keyboard gives it.
screen::Event PickKey(TChoices& choices) {
  // The plain state stands twice, so it gets two of the five draws.
  static constexpr int Modifiers[] = {0, 0, screen::KbShift, screen::KbCtrl, screen::KbAlt};
  screen::Event key;
  key.kind = screen::EventKind::Key;
  key.kbstat = Modifiers[choices.Below(5)];
  // Scan codes 1 to 0x58 are drawn; a code without a key gives null, which ends in the space bar
  // below.
  const screen::PcKey* position = screen::KeyByScan(int(1 + choices.Below(0x58)));
  key.key = position ? screen::KeyCode(*position, key.kbstat) : 0;
  if (key.key == 0) {  // nothing at that position in that state: the space bar
    key.key = ' ';
    key.kbstat = 0;
  }
  return key;
}

// Reaches 10 pixels beyond the screen on each side: with a width of 640, x runs from -10 to 649,
// so positions off the screen are played too.
TPoint PickPoint(TChoices& choices) {
  return TPoint(int(choices.Below(unsigned(NoClip.L()) + 20)) - 10,
                int(choices.Below(unsigned(NoClip.H()) + 20)) - 10);
}

// Adds the zones below atom, not atom itself. Atoms that are no zones are still descended into,
// since zones may hang under them.
void CollectZones(TAtom* atom, std::vector<TZone*>& zones) {
  for (TAtom* son = atom->_Son; son; son = son->_Next) {
    if (TZone* zone = dynamic_cast<TZone*>(son)) zones.push_back(zone);
    CollectZones(son, zones);
  }
}

// A point inside a zone of root's subtree, root included (a button, a title
// bar, a corner...).
TPoint PickZonePoint(TChoices& choices, TAtom* root) {
  std::vector<TZone*> zones;
  if (TZone* zone = dynamic_cast<TZone*>(root)) zones.push_back(zone);
  CollectZones(root, zones);
  if (zones.empty()) return PickPoint(choices);
  TZone* zone = zones[choices.Below(unsigned(zones.size()))];
  TPoint corner;
  zone->MakeGlobal(zone->Where.P1(), corner);
  // At least 1, because the bound goes to Below, which may divide by it (TRandomChoices does), and
  // a negative size would turn into a huge unsigned one. A zone without extent yields its corner.
  const int width = std::max(zone->Where.L(), 1), height = std::max(zone->Where.H(), 1);
  return TPoint(corner._X + int(choices.Below(unsigned(width))),
                corner._Y + int(choices.Below(unsigned(height))));
}

screen::Event Motion(TPoint p) {
  screen::Event e;
  e.kind = screen::EventKind::Motion;
  e.x = p._X;
  e.y = p._Y;
  return e;
}

screen::Event Button(screen::EventKind kind, int button) {
  screen::Event e;
  e.kind = kind;
  e.button = button;
  return e;
}

// Input events with the wait before each.
struct TGesture {
  // Filled only through Add, which keeps the two lists the same length as TTreeRun::Play needs.
  std::vector<screen::Event> events;
  std::vector<long> waits;
  void Add(const screen::Event& e, long waitMs = 0) {
    events.push_back(e);
    waits.push_back(waitMs);
  }
  void Click(int button, long holdMs = 0) {
    Add(Button(screen::EventKind::ButtonDown, button));
    Add(Button(screen::EventKind::ButtonUp, button), holdMs);
  }
};

}  // namespace

// A known command, or now and then any other number.
int TTreeRun::PickCommand(TChoices& choices) const {
  // One draw in known + 1 leaves the list: with 16 commands, a pick of 16 takes a number below
  // 20000. Only that number is compared with never_, so the list given to the constructor must not
  // hold it.
  const auto known = unsigned(commands_.size());
  const unsigned pick = choices.Below(known + 1);
  if (pick < known) return commands_[pick];
  const int other = int(choices.Below(20000));
  return other == never_ ? 0 : other;
}

// Returns the number of events played, which callers add up: 3 for a click, 5 for a double click,
// 4 to 8 for a drag. The loop's outcome goes to settled. aim narrows the zone actions to its
// subtree, null meaning the whole tree; Move, Click, Key and Command ignore it.
int TTreeRun::PlayAction(TChoices& choices, bool& settled, TAtom* aim) {
  TAtom* target = aim ? aim : root_;
  TGesture g;
  const Action action = PickAction(choices);
  switch (action) {
    case Action::Move:
      g.Add(Motion(PickPoint(choices)));
      break;
    case Action::Click:
      g.Add(Motion(PickPoint(choices)));
      g.Click(screen::ButtonLeft);
      break;
    case Action::ClickZone:
      g.Add(Motion(PickZonePoint(choices, target)));
      g.Click(screen::ButtonLeft);
      break;
    case Action::DragZone: {
      g.Add(Motion(PickZonePoint(choices, target)));
      g.Add(Button(screen::EventKind::ButtonDown, screen::ButtonLeft));
      for (unsigned steps = 1 + choices.Below(5); steps > 0; --steps)
        g.Add(Motion(PickPoint(choices)), long(choices.Below(100)));
      g.Add(Button(screen::EventKind::ButtonUp, screen::ButtonLeft));
      break;
    }
    case Action::HoldZone:
      g.Add(Motion(PickZonePoint(choices, target)));
      g.Click(screen::ButtonLeft, long(choices.Below(MaxHoldMs)));
      break;
    case Action::RightClick:
      g.Add(Motion(PickZonePoint(choices, target)));
      g.Click(screen::ButtonRight);
      break;
    case Action::DoubleClick:
      g.Add(Motion(PickZonePoint(choices, target)));
      g.Click(screen::ButtonLeft);
      // The second press follows the first release without a wait; the 0 to 29 ms drawn here lie
      // between that press and its release.
      g.Click(screen::ButtonLeft, long(choices.Below(30)));
      break;
    case Action::Key:
      g.Add(PickKey(choices));
      break;
    case Action::Command:
      // A command does not pass through the screen, so it skips the gesture and counts as one
      // event.
      settled = Post(PickCommand(choices));
      return 1;
  }
  settled = Play(g.events, g.waits);
  return int(g.events.size());
}

// ---- The checks of the tree --------------------------------------------------

namespace {

// Links, selection and the atoms met, walking from atom down.
std::string CheckLinks(TAtom* atom, std::unordered_set<const TAtom*>& met) {
  int selected = 0;
  TAtom* previous = nullptr;
  for (TAtom* son = atom->_Son; son; previous = son, son = son->_Next) {
    // Inserted before the descent, so a cycle ends here instead of recursing without end. The
    // caller puts the starting atom in met beforehand.
    if (!met.insert(son).second) return "an atom met twice: the links make a cycle";
    if (son->_Father != atom) return "a son whose father is not its father";
    if (son->_Previous != previous) return "sibling links that do not mirror each other";
    if (auto* object = dynamic_cast<TObject*>(son); object && object->GetStatus(SfSelected))
      ++selected;
    if (std::string fault = CheckLinks(son, met); !fault.empty()) return fault;
  }
  return selected > 1 ? "two selected sons in one sibling chain" : "";
}

bool Inside(const TRect& r, const TRect& outer) {
  return r._P1._X >= outer._P1._X && r._P1._Y >= outer._P1._Y && r._P2._X <= outer._P2._X &&
         r._P2._Y <= outer._P2._Y;
}

// The screen's pixels, for marks per window.
class TPixels {
 public:
  TPixels() : width_(NoClip.L()), height_(NoClip.H()) {}
  // f(index) for every pixel of r on the screen; stops at the first false.
  template <class F>
  bool Each(const TRect& r, F f) const {
    // Both corners belong to the rectangle. One that lies off the screen or has crossed corners
    // leaves the loops empty, and the result is true.
    const int x1 = std::max(r._P1._X, 0), x2 = std::min(r._P2._X, width_ - 1);
    const int y1 = std::max(r._P1._Y, 0), y2 = std::min(r._P2._Y, height_ - 1);
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (!f(size_t(y) * size_t(width_) + size_t(x))) return false;
    return true;
  }
  size_t Count() const { return size_t(width_) * size_t(height_); }

 private:
  int width_, height_;
};

// Front to back: a window's visible pieces lie in its rectangle, do not
// overlap one another nor what the windows in front hide, and with it cover
// the rectangle; in the end every screen pixel is visible somewhere.
std::string CheckRegions(const std::vector<TWindow*>& backToFront) {
  const TPixels screen;
  std::vector<char> hidden(screen.Count(), 0), visible(screen.Count(), 0);
  // Index of the last window seen to show the pixel. It is never reset between windows, since
  // comparing it with k tells the current window's marks from older ones.
  std::vector<int> owner(screen.Count(), -1);
  for (int k = int(backToFront.size()) - 1; k >= 0; --k) {
    TWindow* window = backToFront[size_t(k)];
    for (TScreenZone* piece = window->Clipping->Son(); piece; piece = piece->Next()) {
      if (piece->Where.Empty()) continue;
      if (!Inside(piece->Where, window->Where)) return "a visible piece outside its window";
      std::string fault;
      screen.Each(piece->Where, [&](size_t i) {
        if (hidden[i]) fault = "a visible region overlaps what a window in front hides";
        if (owner[i] == k) fault = "two pieces of one visible region overlap";
        owner[i] = k;
        visible[i] = 1;
        return fault.empty();
      });
      if (!fault.empty()) return fault;
    }
    // Tested before the windows behind are visited, as their pieces may take over owner in the
    // border band.
    if (!screen.Each(window->Where, [&](size_t i) { return owner[i] == k || hidden[i]; }))
      return "a window's rectangle has a pixel neither visible nor hidden by a window in front";
    const TRect& w = window->Where;
    // A window from 10 to 50 hides 12 to 48 only, so the windows behind may or may not show in its
    // border. Marking comes after the window's own checks, or its own pieces would count as
    // hidden.
    const TRect cut(w._P1._X + VisibleBorder, w._P1._Y + VisibleBorder, w._P2._X - VisibleBorder,
                    w._P2._Y - VisibleBorder);
    screen.Each(cut, [&](size_t i) {
      hidden[i] = 1;
      return true;
    });
  }
  if (std::find(visible.begin(), visible.end(), 0) != visible.end())
    return "a screen pixel lies in no visible region";
  return "";
}

}  // namespace

// Returns the first fault found, or an empty string for a sound tree. The links are checked first
// because the later walks rely on them. given is the one window allowed an empty rectangle.
std::string TTreeRun::CheckTree(bool regions, const TAtom* given) const {
  if (root_->_Father || root_->_Next || root_->_Previous) return "the application is not the root";
  std::unordered_set<const TAtom*> met = {root_};
  if (std::string fault = CheckLinks(root_, met); !fault.empty()) return fault;
  if (!Desktop || Desktop->_Father != root_) return "the desktop is not the application's son";
  // Looked up by address alone, so a pointer to an atom no longer in the tree is not followed.
  if (MouseActiveZone && !met.count(MouseActiveZone))
    return "the mouse-active zone is not in the tree";
  std::vector<TWindow*> windows;
  // The sibling order is the stacking order, the last son in front, and CheckRegions relies on it.
  for (TAtom* son = Desktop->_Son; son; son = son->_Next) {
    TWindow* window = dynamic_cast<TWindow*>(son);
    if (!window || !window->Clipping) return "a desktop son that is no window";
    if (window->Where.Empty() && window != given) return "a window with crossed corners";
    windows.push_back(window);
  }
  return regions ? CheckRegions(windows) : "";
}

}  // namespace robustness
