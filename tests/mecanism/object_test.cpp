/*
 * Exercises the object tree without a display: event dispatch, selection, posted commands,
 * deletion during dispatch, data transfer and insertion. TProbe handlers write what they saw into
 * the shared Trace, whose order is compared with the expected path. The dispatch tests build a
 * tree from the root down, clear Trace to drop the messages of insertion, and pass a hand-made
 * event to the root's HandleEvent.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "mecanism/object.h"

namespace {

// Shared by the tests of this file, so a test clears it before the step it measures.
std::vector<std::string> Trace;

// Stands in for the shell at the root of a test tree: posted events are kept,
// and every focus chain ends here.
class TTestRoot : public TObject {
 public:
  void SetEvent(TEvent* e) override { Posted.push_back(*e); }
  int Focus() override { return 1; }
  std::vector<TEvent> Posted;
};

// Notes what its handlers see in Trace; consumes events of kind Consumes and
// the command ConsumedCommand.
class TProbe : public TObject {
 public:
  explicit TProbe(const char* name, int32_t consumes = EvNothing) : Name(name), Consumes(consumes) {}
  ~TProbe() override {
    if (Destroyed == FALSE) Done();
  }
  void InitAfterInsert() override { Trace.push_back(Name + " inserted"); }
  int MouseLDown(TPoint&, int) override { return Saw("press", EvMouseLDown); }
  // A key the probe does not consume goes on to TObject::KeyDown, which handles Tab and Shift+Tab;
  // without this the Tab test could not move the selection.
  int KeyDown(int key) override { return Saw("key", EvKeyDown) ? 1 : TObject::KeyDown(key); }
  int HandleCommand(int32_t command, char, short, int32_t, void*) override {
    Trace.push_back(Name + " " + std::to_string(command));
    return command == ConsumedCommand;
  }
  // Notes the event before deciding, so Trace also shows handlers that let it pass. The default
  // EvNothing matches neither kind, so such a probe consumes no press or key.
  int Saw(const char* kind, int32_t what) {
    Trace.push_back(Name + " " + kind);
    return Consumes == what;
  }
  std::string Name;
  int32_t Consumes;
  int32_t ConsumedCommand = 0;
};

TProbe* AddProbe(TObject* father, const char* name, int options = 0) {
  TProbe* probe = new TProbe(name);
  // Options must be set before Insert, because inserting a selectable object selects it at once.
  probe->Options = options;
  father->Insert(probe);
  return probe;
}

TEvent EventOf(int32_t what, int scanCode = 0) {
  TEvent e;
  e.What = what;
  e.ScanCode = scanCode;
  return e;
}

using Strings = std::vector<std::string>;

TEST(Dispatch, SonsFrontMostFirstThenTheFatherAndTheConsumerStopsIt) {
  struct Case {
    const char* consumer;
    Strings seen;
  };
  // a2 was inserted last and so lies in front of a1. A branch is finished before the next one
  // starts: a2's son, a2 itself, then a1, and the root at the end.
  const Case cases[] = {
      {"nobody", {"a2.1 press", "a2 press", "a1 press", "root press"}},
      {"a2.1", {"a2.1 press"}},
      {"a2", {"a2.1 press", "a2 press"}},
      {"a1", {"a2.1 press", "a2 press", "a1 press"}},
  };
  for (const Case& c : cases) {
    TProbe root("root");
    TProbe* a1 = AddProbe(&root, "a1");
    TProbe* a2 = AddProbe(&root, "a2");
    TProbe* a21 = AddProbe(a2, "a2.1");
    for (TProbe* p : {&root, a1, a2, a21})
      if (p->Name == c.consumer) p->Consumes = EvMouseLDown;
    Trace.clear();
    TEvent e = EventOf(EvMouseLDown);
    root.HandleEvent(&e);
    EXPECT_EQ(Trace, c.seen) << "consumer " << c.consumer;
    if (std::string(c.consumer) == "nobody") {
      EXPECT_EQ(e.What, EvMouseLDown);
    } else {
      // Consuming clears What and leaves the consumer's address in InfoPtr.
      EXPECT_EQ(e.What, EvNothing) << c.consumer;
      EXPECT_EQ(static_cast<TProbe*>(e.InfoPtr)->Name, c.consumer);
    }
  }
}

TEST(Dispatch, WithoutFrontToBackTheFirstSonGoesFirst) {
  TProbe root("root");
  AddProbe(&root, "a1");
  AddProbe(&root, "a2");
  Trace.clear();
  TEvent e = EventOf(EvMouseLDown);
  // Clears the front-to-back option that a new TEvent carries, so the sons are asked in insertion
  // order.
  e.Options = 0;
  root.HandleEvent(&e);
  EXPECT_EQ(Trace, (Strings{"a1 press", "a2 press", "root press"}));
}

TEST(Dispatch, UnknownKindReachesNoHandlerAndStaysUncleared) {
  TProbe root("root");
  AddProbe(&root, "a1");
  Trace.clear();
  TEvent e = EventOf(0x4000);
  root.HandleEvent(&e);
  EXPECT_TRUE(Trace.empty());
  EXPECT_EQ(e.What, 0x4000);
  EXPECT_EQ(e.InfoPtr, nullptr);
}

// root (shell) > dialog (selected) > focused, taker (OfTakesKeys), plain.
TEST(Dispatch, KeysGoToTheFocusThenToSonsThatTakeKeys) {
  for (bool focusedConsumes : {false, true}) {
    TTestRoot root;
    TProbe* dialog = AddProbe(&root, "dialog", OfSelectable);
    TProbe* focused = AddProbe(dialog, "focused", OfSelectable);
    AddProbe(dialog, "taker", OfTakesKeys);
    AddProbe(dialog, "plain");
    ASSERT_NE(focused->Focus(), 0);
    if (focusedConsumes) focused->Consumes = EvKeyDown;
    Trace.clear();
    TEvent e = EventOf(EvKeyDown, 'x');
    root.HandleEvent(&e);
    // plain lacks OfTakesKeys and is passed over; the dialog itself comes after its sons.
    Strings expected = focusedConsumes ? Strings{"focused key"}
                                       : Strings{"focused key", "taker key", "dialog key"};
    EXPECT_EQ(Trace, expected) << "focused consumes: " << focusedConsumes;
  }
}

TEST(Selection, SelectUnselectsTheSiblingBeforeAnnouncingItself) {
  Trace.clear();
  TTestRoot root;
  TProbe* first = AddProbe(&root, "first", OfSelectable);
  TProbe* second = AddProbe(&root, "second", OfSelectable);
  // 1100 announces being selected and 1101 losing the selection. Inserting second sends 1101 to
  // first before 1100 to second, so the siblings are not both announced as selected at the same
  // time.
  EXPECT_EQ(Trace, (Strings{"first inserted", "first 1100", "second inserted", "first 1101",
                            "second 1100"}));
  EXPECT_EQ(first->GetStatus(SfSelected), 0);
  EXPECT_EQ(second->GetStatus(SfSelected), SfSelected);

  Trace.clear();
  EXPECT_EQ(second->Select(), 0);   // already selected: nothing happens
  TProbe* fixed = AddProbe(&root, "fixed");
  EXPECT_EQ(fixed->Select(), 0);    // not selectable
  EXPECT_EQ(Trace, (Strings{"fixed inserted"}));
  EXPECT_EQ(second->GetStatus(SfSelected), SfSelected);
  EXPECT_EQ(fixed->Focus(), 0);
}

// A dialog of four gadgets; "g2" is disabled and "label" is not selectable.
TEST(Selection, TabAndShiftTabWrapAndSkipDisabledGadgets) {
  struct Case {
    const char* from;
    int key;
    const char* to;
  };
  // Only g1 and g3 can be selected, so Tab from g3 runs past the end to g1, and Tab from g1 passes
  // over g2 and label to g3.
  const Case cases[] = {
      {"g3", KbTab, "g1"},         {"g1", KbTab, "g3"},
      {"g1", KbShiftTab, "g3"},    {"g3", KbShiftTab, "g1"},
  };
  for (const Case& c : cases) {
    TTestRoot root;
    TProbe* dialog = AddProbe(&root, "dialog", OfSelectable);
    std::vector<TProbe*> gadgets = {AddProbe(dialog, "g1", OfSelectable),
                                    AddProbe(dialog, "g2", OfSelectable),
                                    AddProbe(dialog, "label"),
                                    AddProbe(dialog, "g3", OfSelectable)};
    // Disabled after insertion; g3, the last selectable gadget inserted, holds the selection until
    // the loop below selects the starting one.
    gadgets[1]->SetStatus(SfDisabled);
    for (TProbe* g : gadgets)
      if (g->Name == c.from) g->Select();
    TEvent e = EventOf(EvKeyDown, c.key);
    root.HandleEvent(&e);
    EXPECT_EQ(e.What, EvNothing);
    for (TProbe* g : gadgets)
      EXPECT_EQ(g->GetStatus(SfSelected) != 0, g->Name == c.to)
          << c.from << " key " << c.key << " gadget " << g->Name;
  }
}

TEST(Selection, TabOnAnUnselectedObjectIsNotConsumed) {
  TObject loose;
  // Selectable but never selected: with no selection to move, the key is reported as unhandled.
  loose.Options = OfSelectable;
  EXPECT_EQ(loose.KeyDown(KbTab), 0);
}

TEST(Commands, EachOverloadFillsItsOwnField) {
  TTestRoot root;
  TObject* button = new TObject;
  root.Insert(button);
  button->SetCommand(4000);
  // The argument's type picks the overload: 'c' is a char, the cast makes a short, and 70000 needs
  // the 32-bit field. The checks on Posted[3] show that fields an overload does not take stay
  // zero.
  button->SetCommand(4001, 'c');
  button->SetCommand(4002, static_cast<short>(-2));
  button->SetCommand(4003, 70000);
  button->SetCommand(4004, button);
  ASSERT_EQ(root.Posted.size(), 5u);
  for (const TEvent& e : root.Posted) EXPECT_EQ(e.What, EvCommand);
  EXPECT_EQ(root.Posted[0].Command, 4000);
  EXPECT_EQ(root.Posted[1].Info08b, 'c');
  EXPECT_EQ(root.Posted[2].Info16b, -2);
  EXPECT_EQ(root.Posted[3].Info32b, 70000);
  EXPECT_EQ(root.Posted[4].InfoPtr, button);
  EXPECT_EQ(root.Posted[3].Info08b, 0);
  EXPECT_EQ(root.Posted[3].InfoPtr, nullptr);
}

// root > window > button (posts), other (in front, knows the command).
TEST(Commands, PostedCommandComesDownFromTheRootToTheFirstHandlerThatKnowsIt) {
  TTestRoot root;
  TProbe* window = AddProbe(&root, "window");
  TProbe* button = AddProbe(window, "button");
  TProbe* other = AddProbe(window, "other");
  // Both would consume 5000, but sons are asked before their father and other lies in front of
  // button, so neither window nor button appears in Trace.
  window->ConsumedCommand = other->ConsumedCommand = 5000;
  button->SetCommand(5000, button);
  ASSERT_EQ(root.Posted.size(), 1u);
  Trace.clear();
  TEvent e = root.Posted.back();
  root.HandleEvent(&e);
  EXPECT_EQ(Trace, (Strings{"other 5000"}));
  EXPECT_EQ(e.InfoPtr, other);
  EXPECT_EQ(e.What, EvNothing);
}

TEST(Commands, WithoutAShellAPostedCommandIsLost) {
  // A plain TObject as root keeps no posted event, so GetEvent finds nothing.
  TObject root;
  TObject* son = new TObject;
  root.Insert(son);
  son->SetCommand(1);
  TEvent e;
  son->GetEvent(&e);
  EXPECT_EQ(e.What, EvNothing);
}

// A handler that deletes its own window while consuming the event.
class TCloseButton : public TObject {
 public:
  int HandleCommand(int32_t command, char, short, int32_t, void*) override {
    if (command != CmCancel) return 0;
    // The button goes with its window, so no member is touched after the delete and a constant is
    // returned.
    delete _Father;
    return 1;
  }
};

TEST(Lifetime, HandlerMayDeleteItsWindowWhenItConsumes) {
  TTestRoot root;
  TProbe* behind = AddProbe(&root, "behind");
  // behind would consume the command too; the empty Trace shows that dispatch stopped at the
  // button.
  behind->ConsumedCommand = CmCancel;
  TProbe* window = AddProbe(&root, "window");
  window->Insert(new TCloseButton);
  Trace.clear();
  TEvent e = EventOf(EvCommand);
  e.Command = CmCancel;
  root.HandleEvent(&e);
  EXPECT_EQ(e.What, EvNothing);
  EXPECT_TRUE(Trace.empty());
  EXPECT_EQ(root.Son(), behind);
  EXPECT_EQ(behind->Next(), nullptr);
}

// Holds one 4-byte value.
class TValue : public TObject {
 public:
  explicit TValue(int32_t value) : Value(value) {}
  void SetData(void* buffer) override { memcpy(&Value, buffer, sizeof Value); }
  void GetData(void* buffer) override { memcpy(buffer, &Value, sizeof Value); }
  int DataSize() override { return sizeof Value; }
  int32_t Value;
};

TEST(Data, SonsValuesArePackedInSonOrder) {
  TObject dialog;
  TValue* first = new TValue(11);
  TValue* second = new TValue(22);
  dialog.Insert(first);
  // Has no data of its own, so second follows first directly in the buffer: 4 + 0 + 4 = 8 bytes.
  dialog.Insert(new TObject);
  dialog.Insert(second);
  EXPECT_EQ(dialog.DataSize(), 8);
  int32_t buffer[2] = {0, 0};
  dialog.GetData(buffer);
  EXPECT_EQ(buffer[0], 11);
  EXPECT_EQ(buffer[1], 22);
  buffer[0] = 33;
  dialog.SetData(buffer);
  EXPECT_EQ(first->Value, 33);
  EXPECT_EQ(second->Value, 22);
  EXPECT_EQ(TObject().DataSize(), 0);
}

TEST(Tree, PlainAtomsAreRefusedAsSonsOfObjects) {
  TObject father;
  TAtom atom;
  // The atom lives on the stack, so it must not end up owned by a father; the refusal leaves both
  // sides unlinked.
  father.Insert(&atom);
  father.InsertBefore(&atom);
  EXPECT_EQ(father.Son(), nullptr);
  EXPECT_EQ(atom.Father(), nullptr);
}

}  // namespace
