// A small application for the end-to-end tests of the input line and the
// modal dialogs: a dialog "Edit" with a labelled line (focused) and three
// buttons. "&Ask" opens an input box on the line's text, "&Message" a message
// box with Yes, No and Cancel, "&Quit" ends. Each answer is written to
// standard output as a line: "input COMMAND TEXT", "message COMMAND", and at
// the end "name TEXT".
#include <cstdio>
#include <cstring>

#include "app.h"
#include "gadgets/button.h"
#include "gadgets/dialog.h"
#include "gadgets/inputline.h"
#include "gadgets/stattext.h"
#include "graphics/desktop.h"
#include "tools/msgbox.h"

namespace {

constexpr int32_t CmAsk = 900;
constexpr int32_t CmMessage = 901;
constexpr int32_t CmQuit = 902;
constexpr int NameLength = 40;

class TProbe : public TApp {
 public:
  explicit TProbe(const char* path) : TApp(path) {
    TDialog* dialog = new TDialog(20, 20, 400, 130, "Edit");
    dialog->Insert(new TStaticText(15, 34, 60, 20, "&Name:", TRUE));
    Name = new TInputLine(80, 32, 300, NameLength);
    dialog->Insert(Name);
    dialog->Insert(new TStdButton(15, 80, 100, CmAsk, 0, BoCaseBlind, "&Ask", nullptr));
    dialog->Insert(new TStdButton(145, 80, 100, CmMessage, 0, BoCaseBlind, "&Message", nullptr));
    dialog->Insert(new TStdButton(275, 80, 100, CmQuit, 0, BoCaseBlind, "&Quit", nullptr));
    Desktop->Insert(dialog);
    Name->Select();
  }

  int HandleCommand(int32_t command, char, short, int32_t, void*) override {
    switch (command) {
      case CmAsk: {
        char text[NameLength + 1];
        std::strcpy(text, Name->Data);
        const int answer = InputBox("Ask", "&Text:", text, NameLength);
        std::printf("input %d %s\n", answer, text);
        break;
      }
      case CmMessage:
        std::printf("message %d\n", MessageBox("Save the changes?", "Question", MbYesNoCancel));
        break;
      case CmQuit:
        std::printf("name %s\n", Name->Data);
        ExitCode = 1;
        break;
      default:
        return 0;
    }
    std::fflush(stdout);
    return 1;
  }

  TInputLine* Name;
};

}  // namespace

int main(int argc, char** argv) {
  TProbe* app = new TProbe(argc > 0 ? argv[0] : "edit_probe");
  app->EventsLoop(app);
  delete app;
  return 0;
}
