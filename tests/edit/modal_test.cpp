// TDialog::Execute on the headless screen: the command that ends it, the
// input it keeps from the other windows while the alarm and the screen saver
// go on, nesting, the data read afterwards, a refused text, and the ends
// that do not come from a button (a close of the display, the dialog taken
// away or deleted meanwhile).
#include <gtest/gtest.h>

#include <string>

#include "gadget_fixture.h"
#include "gadgets/button.h"
#include "gadgets/dialog.h"
#include "gadgets/inputline.h"
#include "gadgets/stdwin.h"

namespace {

constexpr int32_t CmOther = 700;   // the button of the window behind
constexpr int32_t CmNested = 701;  // asks the dialog for a nested one
constexpr int32_t CmRemove = 702;  // takes the dialog away
constexpr int32_t CmDelete = 703;  // deletes the dialog
constexpr int32_t CmOwnEnd = 704;  // ends the dialog with a command of its own

// A dialog with a line, OK and Cancel, that reacts to the commands above.
class TTestDialog : public TDialog {
 public:
  TTestDialog(int x, int y) : TDialog(x, y, 300, 150, "Modal") {
    Line = new TInputLine(20, 40, 200, 20);
    Insert(Line);
    Insert(new TOkButton(20, 100));
    Insert(new TCancelButton(100, 100));
    Insert(new TStdButton(190, 100, 90, CmNested, 0, 0, "&Nested", nullptr));
    Line->Select();
  }
  int HandleCommand(int32_t command, char a, short b, int32_t c, void* d) override {
    if (command == CmNested) {
      TTestDialog* inner = new TTestDialog(Where._P1._X + 40, Where._P1._Y + 40);
      Inner.push_back(inner->Execute());
      delete inner;
      return TRUE;
    }
    if (command == CmRemove) {
      UnLink();
      return TRUE;
    }
    if (command == CmOwnEnd) {
      EndModal(CmOwnEnd);
      return TRUE;
    }
    if (command == CmDelete) {
      delete this;
      return TRUE;
    }
    return TDialog::HandleCommand(command, a, b, c, d);
  }
  TInputLine* Line;
  std::vector<int32_t> Inner;  // what the nested dialogs returned
};

class Modal : public GadgetFixture {
 protected:
  void SetUp() override {
    GadgetFixture::SetUp();
    Window = new TStdWindow(20, 20, 300, 200, "Behind", FALSE);
    Other = new TStdButton(20, 40, 80, CmOther, 0, 0, "Other", nullptr);
    Window->Insert(Other);
    Desktop->Insert(Window);
    Dialog = new TTestDialog(300, 200);
    Paint();
  }
  void TearDown() override {
    delete Dialog;
    GadgetFixture::TearDown();
  }
  int32_t Execute(const char* script) {
    Play(script);
    return Dialog->Execute();
  }
  bool OnDesktop() const { return Dialog->TAtom::Father() == Desktop; }
  int Logged(int32_t command) {
    int n = 0;
    for (const TLogged& logged : Commands()) n += logged.Command == command;
    return n;
  }

  TStdWindow* Window = nullptr;
  TStdButton* Other = nullptr;
  TTestDialog* Dialog = nullptr;
};

TEST_F(Modal, ExecuteReturnsTheCommandThatEndedItAndTheDataStays) {
  struct {
    const char* what;
    const char* script;
    int32_t command;
  } const cases[] = {
      {"enter", "type abc\nkey Enter", CmOk},
      {"escape", "key Esc", CmCancel},
      {"a click on OK", "move 330 310\nclick left", CmOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Execute(c.script), c.command);
    EXPECT_FALSE(OnDesktop()) << "Execute took out the dialog it inserted";
    EXPECT_FALSE(Dialog->Executing());
  }
  char data[21];
  Dialog->GetData(data);
  EXPECT_STREQ(data, "abc");
  EXPECT_TRUE(Commands().empty()) << "the commands that ended it went no further";

  // Inserted before: it stays, brought to the front.
  Desktop->Insert(Dialog);
  Window->ComeToForeground();
  EXPECT_EQ(Execute("key Enter"), CmOk);
  EXPECT_TRUE(OnDesktop());
  EXPECT_EQ(Desktop->Son()->Last(), Dialog);
  Dialog->UnLink();

  // Commands from elsewhere: one of the four, or any through EndModal.
  SetAlarm(CmYes, 0, nullptr);
  EXPECT_EQ(Dialog->Execute(), CmYes);
  SetAlarm(CmOwnEnd, 0, nullptr);
  EXPECT_EQ(Dialog->Execute(), CmOwnEnd);
}

TEST_F(Modal, InputReachesOnlyTheDialogWhileTheAlarmAndTheScreenSaverGoOn) {
  struct TCounting : TScreenSaver {
    using TScreenSaver::TScreenSaver;
    void Init() override {
      ++Runs;
      TScreenSaver::Init();
    }
    int Runs = 0;
  };
  TCounting* saver = new TCounting(Shell);
  delete ScreenSaver;
  ScreenSaver = saver;
  SetAlarm(CmOther + 50, 30, nullptr);
  const int32_t command = Execute(
      "move 60 70\nclick left\n"  // the button of the window behind
      "key Tab\n"                 // from the line to OK
      "wait 500\n"                // the alarm fires meanwhile
      "wait 12000\n"              // and the screen saver starts
      "key x\n"                   // ends it, and is not delivered
      "type ok\nkey Enter");
  EXPECT_EQ(command, CmOk);
  EXPECT_EQ(Logged(CmOther), 0) << "a click outside does nothing";
  EXPECT_EQ(Other->GetStatus(SfPressed), 0);
  EXPECT_EQ(Logged(CmOther + 50), 1) << "the alarm";
  EXPECT_EQ(saver->Runs, 1) << "the screen saver";
  EXPECT_EQ(std::string(Dialog->Line->Data), "") << "Tab moved the focus to OK, x was eaten";
}

TEST_F(Modal, ModalDialogsNest) {
  // The nested dialog at (340, 240): its OK at (360, 340); the outer Cancel at
  // (400, 300) is under the nested one, its Nested button at (490, 300).
  const int32_t command = Execute(
      "move 500 310\nclick left\n"  // Nested
      "move 70 70\nclick left\n"    // the window behind: nothing
      "type inner\nkey Enter\n"     // ends the nested dialog
      "type outer\nkey Esc");
  EXPECT_EQ(command, CmCancel);
  ASSERT_EQ(Dialog->Inner.size(), 1u);
  EXPECT_EQ(Dialog->Inner[0], CmOk);
  EXPECT_EQ(Logged(CmOther), 0);
  EXPECT_EQ(std::string(Dialog->Line->Data), "outer") << "the outer dialog has the input again";
}

TEST_F(Modal, ARefusedTextKeepsTheDialogOpenWithTheLineFocused) {
  struct NotEmpty : TValidator {
    int IsValid(const char* text) override { return text[0] != '\0'; }
  };
  Dialog->Line->SetValidator(new NotEmpty);
  EXPECT_EQ(Execute("key Tab\nkey Enter\ntype x\nkey Enter"), CmOk);
  EXPECT_EQ(std::string(Dialog->Line->Data), "x") << "Enter refused, the line focused again";
}

TEST_F(Modal, ACloseOfTheDisplayEndsExecuteWithCancel) {
  EXPECT_EQ(Execute("type a\nquit"), CmCancel);
  EXPECT_EQ(std::string(Dialog->Line->Data), "a") << "the input before the close was delivered";
  EXPECT_EQ(Dialog->Execute(), CmCancel) << "after a close, at once";
}

TEST_F(Modal, RemovalOrDeletionMeanwhileEndsExecuteWithCancel) {
  SetAlarm(CmRemove, 0, nullptr);
  EXPECT_EQ(Dialog->Execute(), CmCancel);
  EXPECT_FALSE(OnDesktop());

  SetAlarm(CmDelete, 0, nullptr);
  TTestDialog* doomed = Dialog;
  Dialog = nullptr;
  EXPECT_EQ(doomed->Execute(), CmCancel) << "no use of the deleted dialog (ASan)";
}

}  // namespace
