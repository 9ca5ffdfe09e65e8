#include <gtest/gtest.h>

#include <map>
#include <string>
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

}  // namespace
