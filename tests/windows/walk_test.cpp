// The walk of mouse moves and idle ticks through zones whose classes it
// walks through (WalkThrough) against the walk through every zone's own
// handlers: over a table of scenes, the same moves and ticks must leave the
// same mouse-inside flags and active zone, call LeaveActiveZone and
// BecomeActiveZone alike, and give the zones with handlers of their own the
// same calls with the same points, even when such a handler moves its
// window, consumes the move or changes its point in the middle of a walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/window.h"
#include "graphics/zone.h"
#include "headless_display.h"

namespace {

std::vector<std::string> Log;

// A zone of class T that writes its entering and leaving as the active zone
// in the log. Its class is walked through for what T takes as a zone does.
template <class T>
class TWatched : public T {
 public:
  template <class... Args>
  TWatched(const char* name, Args... args) : T(args...), Name(name) {}
  ~TWatched() override {
    if (this->Destroyed == FALSE) this->Done();
  }
  void BecomeActiveZone() override {
    Log.push_back("enter " + Name);
    T::BecomeActiveZone();
  }
  void LeaveActiveZone() override {
    Log.push_back("leave " + Name);
    T::LeaveActiveZone();
  }
  std::string Name;
};

// The same zone taking moves and idle ticks through TObject's walk: every
// son through its own HandleEvent, then its own MouseMove or AutoEvt.
template <class T>
class TWalked : public TWatched<T> {
 public:
  using TWatched<T>::TWatched;
  ~TWalked() override {
    if (this->Destroyed == FALSE) this->Done();
  }
  void HandleEvent(TEvent* e) override { TObject::HandleEvent(e); }
  int MouseMove(TPoint& where, int buttons) override { return T::MouseMove(where, buttons); }
  int AutoEvt() override { return T::AutoEvt(); }
};

static_assert(KindsTakenAsAZone<TWatched<TZone>> == (EvMouseMove | EvIdle));
static_assert(KindsTakenAsAZone<TWatched<TWindow>> == (EvMouseMove | EvIdle));
static_assert(KindsTakenAsAZone<TWalked<TZone>> == 0 && KindsTakenAsAZone<TWalked<TWindow>> == 0);

enum Deed { Nothing, MovesItsWindow, Consumes, ShiftsThePoint };

// A zone with handlers of its own in both walks: it logs every move and idle
// tick it sees and, while the pointer is inside it, does its deed.
class TActor : public TZone {
 public:
  TActor(const char* name, Deed deed, int x, int y, int width, int height)
      : TZone(x, y, width, height), Name(name), Doing(deed) {}
  int MouseMove(TPoint& where, int buttons) override {
    Log.push_back(Name + " move " + std::to_string(where._X) + "," + std::to_string(where._Y) + " " +
                  std::to_string(buttons));
    TZone::MouseMove(where, buttons);
    if (!GetStatus(SfMouseInside)) return 0;
    if (Doing == MovesItsWindow) {
      // Right and back at alternate moves, so the window stays in view.
      const TPoint step(++Moves % 2 ? 5 : -5, 0);
      Father()->Father()->Where += step;
    } else if (Doing == ShiftsThePoint) {
      where._X += 3;
    }
    return Doing == Consumes ? 1 : 0;
  }
  int AutoEvt() override {
    Log.push_back(Name + " idle");
    return 0;
  }
  std::string Name;
  Deed Doing;
  int Moves = 0;
};

struct Scene {
  const char* name;
  Deed deed;   // of the actor in the front window's inner zone
};

// Two overlapping windows on the desktop: nested zones, a zone that leans
// out of its window, zones under an object that is no zone, and actors.
template <template <class> class Kind>
void Build(const Scene& scene) {
  using Window = Kind<TWindow>;
  using Zone = Kind<TZone>;
  TWindow* back = new Window("back", 40, 30, 260, 200);
  TZone* outer = new Zone("outer", 10, 10, 120, 100);
  for (int i = 0; i < 4; ++i) outer->Insert(new Zone("cell", 5 + 28 * i, 5, 24, 24));
  TZone* deep = new Zone("deep", 5, 40, 100, 50);
  deep->Insert(new Zone("deeper", 10, 10, 40, 30));
  outer->Insert(deep);
  back->Insert(outer);
  back->Insert(new Zone("leaning", 200, 150, 120, 90));   // out of its window
  back->Insert(new TActor("steady", Nothing, 150, 20, 60, 60));
  TObject* holder = new TObject();   // a son of a zone that is no zone
  holder->Insert(new Zone("held", 20, 120, 50, 50));
  back->Insert(holder);
  Desktop->Insert(back);

  TWindow* front = new Window("front", 200, 120, 240, 200);
  TZone* inner = new Zone("inner", 10, 10, 200, 150);
  inner->Insert(new Zone("before", 5, 5, 60, 60));
  inner->Insert(new TActor("actor", scene.deed, 40, 30, 80, 80));
  inner->Insert(new Zone("after", 100, 40, 60, 60));
  front->Insert(inner);
  for (int i = 0; i < 6; ++i) front->Insert(new Zone("row", 10, 165 + 5 * i, 150, 4));
  Desktop->Insert(front);
}

// Flags of every zone of the subtree, depth first: "1" for inside.
void Flags(TAtom* atom, std::string& flags) {
  for (; atom; atom = atom->Next()) {
    if (TZone* zone = dynamic_cast<TZone*>(atom)) flags += zone->GetStatus(SfMouseInside) ? '1' : '0';
    Flags(atom->Son(), flags);
  }
}

// Depth-first number of the active zone, -1 for none.
int Number(TAtom* atom, const TZone* wanted, int& count) {
  for (; atom; atom = atom->Next()) {
    if (atom == wanted) return count;
    ++count;
    const int found = Number(atom->Son(), wanted, count);
    if (found >= 0) return found;
  }
  return -1;
}

class WalkTest : public DeskScene {
 protected:
  void SetUp() override {
    DeskScene::SetUp();
    WalkThrough<TWatched<TZone>>();
    WalkThrough<TWatched<TWindow>>();
    Log.clear();
  }

  // Sweeps the screen, the left button held on every third row, the sons
  // offered first to last on every fourth; an idle tick after every 10
  // moves. Returns what each event left behind.
  std::vector<std::string> Play() {
    std::vector<std::string> record;
    int count = 0;
    for (int y = 0; y < 480; y += 7) {
      for (int step = 0; step < 640; step += 9) {
        TEvent e;
        e.What = EvMouseMove;
        e.Where = TPoint(y % 2 ? 639 - step : step, y);
        e.Buttons = (y / 7) % 3 == 0 ? 1 : 0;
        e.Options = (y / 7) % 4 == 1 ? 0 : EoFrontToBack;
        Shell->HandleEvent(&e);
        if (++count % 10 == 0) {
          e.What = EvIdle;
          Shell->HandleEvent(&e);
        }
        std::string flags;
        Flags(Desktop, flags);
        int number = 0;
        record.push_back(flags + " active " + std::to_string(Number(Desktop, MouseActiveZone, number)));
        for (const std::string& line : Log) record.back() += "\n" + line;
        Log.clear();
      }
    }
    return record;
  }

  // Takes away the scene's two windows, in front of the desktop's own.
  static void Clear() {
    for (int window = 0; window < 2; ++window) delete Desktop->Son()->Last();
    MouseActiveZone = nullptr;
  }
};

TEST_F(WalkTest, WalkingThroughZonesChangesNothingHandlersSee) {
  const Scene scenes[] = {
      {"plain actor", Nothing},
      {"actor moving its window", MovesItsWindow},
      {"actor consuming moves", Consumes},
      {"actor shifting the point", ShiftsThePoint},
  };
  for (const Scene& scene : scenes) {
    Build<TWatched>(scene);
    const std::vector<std::string> walkedThrough = Play();
    Clear();
    Build<TWalked>(scene);
    const std::vector<std::string> walked = Play();
    Clear();
    ASSERT_EQ(walkedThrough.size(), walked.size());
    int entered = 0, acted = 0;
    for (size_t i = 0; i < walked.size(); ++i) {
      ASSERT_EQ(walkedThrough[i], walked[i]) << scene.name << ", event " << i;
      entered += walked[i].find("enter") != std::string::npos;
      acted += walked[i].find("actor move") != std::string::npos;
    }
    EXPECT_GT(entered, 50) << scene.name;
    EXPECT_GT(acted, 50) << scene.name;
  }
}

// The walks pass over zones with no taker of their events below them and
// keep that finding: a taker linked in deep below such a zone, in each way
// sons are linked, gets the next move and the next idle tick, and neither
// once it is gone.
TEST_F(WalkTest, ATakerLinkedBelowZonesWithoutOneGetsTheNextMoveAndIdleTick) {
  using Link = void (*)(TZone* father, TZone* taker);
  const struct {
    const char* how;
    Link link;
  } ways[] = {
      {"Insert", [](TZone* father, TZone* taker) { father->Insert(taker); }},
      {"InsertBefore", [](TZone* father, TZone* taker) { father->InsertBefore(taker); }},
      {"LinkSon", [](TZone* father, TZone* taker) { father->LinkSon(taker, father->TAtom::Son()); }},
  };
  Build<TWatched>({"plain", Nothing});
  TZone* deeper = static_cast<TZone*>(Desktop->Son()->Last()->Previous()->Son()->Son()->Last()->Son());
  ASSERT_EQ(static_cast<TWatched<TZone>*>(deeper)->Name, "deeper");
  // A move on the back window's "deeper" zone, then an idle tick.
  auto Play = [&] {
    Log.clear();
    TEvent e;
    e.What = EvMouseMove;
    e.Where = TPoint(85, 115);
    e.Options = EoFrontToBack;
    Shell->HandleEvent(&e);
    e.What = EvIdle;
    Shell->HandleEvent(&e);
  };
  Play();
  const std::vector<std::string> before = Log;
  ASSERT_EQ(before, (std::vector<std::string>{"actor move 85,115 0", "steady move 85,115 0", "enter deeper",
                                              "actor idle", "steady idle"}));
  for (const auto& way : ways) {
    TZone* taker = new TActor("late", Nothing, 1, 1, 5, 5);
    way.link(deeper, taker);
    Play();
    EXPECT_EQ(Log, (std::vector<std::string>{"actor move 85,115 0", "steady move 85,115 0", "late move 85,115 0",
                                             "actor idle", "steady idle", "late idle"}))
        << way.how;
    delete taker;
    Play();
    EXPECT_EQ(Log, (std::vector<std::string>{"actor move 85,115 0", "steady move 85,115 0", "actor idle",
                                             "steady idle"}))
        << way.how;
  }
  Clear();
}

}  // namespace
