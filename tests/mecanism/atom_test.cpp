#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "mecanism/atom.h"

namespace {

std::vector<TAtom*> Chain(TAtom* father) {
  std::vector<TAtom*> sons;
  for (TAtom* a = father->Son(); a != nullptr; a = a->Next()) {
    EXPECT_EQ(a->Father(), father);
    EXPECT_EQ(a->Previous(), sons.empty() ? nullptr : sons.back());
    sons.push_back(a);
  }
  return sons;
}

TEST(Atom, InsertAppendsAndInsertBeforePrepends) {
  TAtom father;
  TAtom* a1 = new TAtom;
  TAtom* a2 = new TAtom;
  TAtom* a3 = new TAtom;
  father.Insert(a1);
  father.Insert(a2);
  father.Insert(a3);
  EXPECT_EQ(Chain(&father), (std::vector<TAtom*>{a1, a2, a3}));
  TAtom* a0 = new TAtom;
  father.InsertBefore(a0);
  EXPECT_EQ(Chain(&father), (std::vector<TAtom*>{a0, a1, a2, a3}));
  EXPECT_EQ(a2->First(), a0);
  EXPECT_EQ(a2->Last(), a3);

  father.Insert(nullptr);
  father.InsertBefore(nullptr);
  EXPECT_EQ(Chain(&father).size(), 4u);
}

TEST(Atom, UnLinkKeepsTheChainAndTheSubtree) {
  TAtom father;
  TAtom* first = new TAtom;
  TAtom* second = new TAtom;
  TAtom* grandson = new TAtom;
  father.Insert(first);
  father.Insert(second);
  first->Insert(grandson);

  first->UnLink();
  EXPECT_EQ(Chain(&father), (std::vector<TAtom*>{second}));
  EXPECT_EQ(first->Father(), nullptr);
  EXPECT_EQ(first->Next(), nullptr);
  EXPECT_EQ(first->Son(), grandson);
  EXPECT_EQ(first->First(), first);
  EXPECT_EQ(first->Last(), first);
  delete first;

  second->UnLink();
  EXPECT_EQ(father.Son(), nullptr);
  delete second;
}

// Records every Done and UnLink by name, to check the destruction rule.
std::vector<std::string> Trace;

class TTraced : public TAtom {
 public:
  explicit TTraced(std::string name) : Name(std::move(name)) {}
  ~TTraced() override {
    if (Destroyed == FALSE) Done();
  }
  void Done() {
    Trace.push_back("done " + Name);
    TAtom::Done();
  }
  void UnLink() override {
    if (Father() != nullptr) Trace.push_back("unlink " + Name);
    TAtom::UnLink();
  }
  std::string Name;
};

TEST(Atom, DeletingAFatherDestroysEveryAtomOnceSonsFirstToLast) {
  Trace.clear();
  TTraced* root = new TTraced("root");
  TTraced* a = new TTraced("a");
  TTraced* b = new TTraced("b");
  root->Insert(a);
  root->Insert(b);
  a->Insert(new TTraced("a1"));
  a->Insert(new TTraced("a2"));
  b->Insert(new TTraced("b1"));
  delete root;
  const std::vector<std::string> expected = {
      "done root", "done a",  "unlink a",  "done a1", "unlink a1", "done a2", "unlink a2",
      "done b",    "unlink b", "done b1", "unlink b1"};
  EXPECT_EQ(Trace, expected);
}

TEST(Atom, DeletingAMiddleSonRelinksItsSiblings) {
  Trace.clear();
  TAtom father;
  TAtom* first = new TAtom;
  TTraced* middle = new TTraced("middle");
  TAtom* last = new TAtom;
  father.Insert(first);
  father.Insert(middle);
  father.Insert(last);
  middle->Done();   // an explicit Done before delete is harmless
  delete middle;
  EXPECT_EQ(Trace, (std::vector<std::string>{"done middle", "unlink middle"}));
  EXPECT_EQ(Chain(&father), (std::vector<TAtom*>{first, last}));
}

// Every way of linking and unlinking sons, in a random order against a list
// of what the chain must hold: the chain, its first and last son as every son
// and the father see them, after each step.
TEST(Atom, EveryChangeOfTheChainKeepsTheLastSon) {
  TAtom father;
  std::vector<TAtom*> model;
  std::mt19937 random(19);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  for (int step = 0; step < 2000; ++step) {
    const int operation = static_cast<int>(pick(model.size() < 3 ? 3 : 6));
    if (operation == 0) {
      TAtom* a = new TAtom;
      father.Insert(a);
      model.push_back(a);
    } else if (operation == 1) {
      TAtom* a = new TAtom;
      father.InsertBefore(a);
      model.insert(model.begin(), a);
    } else if (operation == 2) {
      TAtom* a = new TAtom;
      const size_t at = pick(model.size() + 1);
      father.LinkSon(a, at < model.size() ? model[at] : nullptr);
      model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), a);
    } else if (operation == 3) {   // a son deleted
      const size_t at = pick(model.size());
      delete model[at];
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
    } else {                      // a son brought to the front or sent to the back
      const size_t at = pick(model.size());
      TAtom* a = model[at];
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
      a->UnLink();
      EXPECT_EQ(a->Last(), a);
      if (operation == 4) {
        father.Insert(a);
        model.push_back(a);
      } else {
        father.InsertBefore(a);
        model.insert(model.begin(), a);
      }
    }
    ASSERT_EQ(Chain(&father), model) << "step " << step;
    ASSERT_EQ(father._LastSon, model.empty() ? nullptr : model.back()) << "step " << step;
    for (TAtom* a : model) {
      ASSERT_EQ(a->First(), model.front()) << "step " << step;
      ASSERT_EQ(a->Last(), model.back()) << "step " << step;
    }
  }
  while (father.Son() != nullptr) delete father.Son()->Last();
  EXPECT_EQ(father._LastSon, nullptr);
}

// Atoms of sizes around the blocks' line boundaries and beyond the largest
// block, made and deleted in a random order: every live atom keeps its own
// bytes (no two share memory) and stays aligned as new would align it.
template <size_t PayloadBytes>
class TSized : public TAtom {
 public:
  explicit TSized(unsigned char mark) { std::memset(payload_, mark, sizeof payload_); }
  bool Holds(unsigned char mark) const {
    for (unsigned char byte : payload_)
      if (byte != mark) return false;
    return true;
  }

 private:
  unsigned char payload_[PayloadBytes];
};

struct LiveAtom {
  TAtom* atom;
  unsigned char mark;
  bool (*holds)(TAtom*, unsigned char);
};

template <size_t PayloadBytes>
LiveAtom MakeSized(unsigned char mark) {
  auto holds = [](TAtom* atom, unsigned char m) { return static_cast<TSized<PayloadBytes>*>(atom)->Holds(m); };
  return {new TSized<PayloadBytes>(mark), mark, holds};
}

TEST(Atom, AtomsOfEverySizeKeepTheirOwnMemory) {
  constexpr size_t Base = sizeof(TAtom);
  LiveAtom (*const makers[])(unsigned char) = {
      MakeSized<1>, MakeSized<64 - Base>, MakeSized<65 - Base>, MakeSized<128 - Base>,
      MakeSized<200>, MakeSized<4096 - Base>, MakeSized<4097 - Base>, MakeSized<9000>};
  std::mt19937 random(19);
  std::vector<LiveAtom> live;
  for (int step = 0; step < 4000; ++step) {
    if (!live.empty() && random() % 3 == 0) {
      const size_t which = random() % live.size();
      ASSERT_TRUE(live[which].holds(live[which].atom, live[which].mark));
      delete live[which].atom;
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(which));
    } else {
      live.push_back(makers[random() % std::size(makers)](static_cast<unsigned char>(step)));
      EXPECT_EQ(reinterpret_cast<uintptr_t>(live.back().atom) % alignof(std::max_align_t), 0u);
    }
  }
  for (const LiveAtom& atom : live) {
    EXPECT_TRUE(atom.holds(atom.atom, atom.mark));
    delete atom.atom;
  }
}

// An atom a program made with ::new has heap memory of its own size: deleted
// as an atom, that memory goes back to the heap, never to the blocks later
// atoms are cut from.
[[gnu::noinline]] TAtom* MadeWithTheGlobalNew() { return ::new TSized<200>(7); }

TEST(Atom, AnAtomMadeWithTheGlobalNewGoesBackToTheHeap) {
  TAtom* outside = MadeWithTheGlobalNew();
  const void* where = outside;
  delete outside;
  TAtom* next = new TSized<200>(8);
  EXPECT_NE(static_cast<const void*>(next), where);
  delete next;
}

// Classes enough to fill a cast's table of answers, each with a class below
// it: every answer must stay dynamic_cast's, asked first or again.
template <int N>
struct Kind : TAtom {};
template <int N>
struct SubKind : Kind<N> {};

template <int... N>
std::vector<std::unique_ptr<TAtom>> KindsAndSubKinds(std::integer_sequence<int, N...>) {
  std::vector<std::unique_ptr<TAtom>> atoms;
  (atoms.emplace_back(new Kind<N>), ...);
  (atoms.emplace_back(new SubKind<N>), ...);
  return atoms;
}

template <class T>
void ExpectCastsAsDynamicCast(const std::vector<std::unique_ptr<TAtom>>& atoms) {
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& atom : atoms) EXPECT_EQ(AtomCast<T>(atom.get()), dynamic_cast<T*>(atom.get()));
}

TEST(Atom, AtomCastAnswersAsDynamicCastForEveryClass) {
  const auto atoms = KindsAndSubKinds(std::make_integer_sequence<int, 80>());
  ExpectCastsAsDynamicCast<Kind<7>>(atoms);
  ExpectCastsAsDynamicCast<SubKind<7>>(atoms);
  ExpectCastsAsDynamicCast<Kind<79>>(atoms);
  EXPECT_EQ(AtomCast<Kind<0>>(nullptr), nullptr);
  TAtom plain;
  EXPECT_EQ(AtomCast<Kind<0>>(&plain), nullptr);
}

}  // namespace
