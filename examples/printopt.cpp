// Print options: a small application on the installed toolkit. A window shows
// the options of a print job; the menu opens a dialog that changes them, and
// a sub-menu gives the window any of the five colour groups. The dialog's
// form lives in an object file, PRINTOPT.OBJ in the toolkit's directory: it
// is read back each time the dialog opens, and written from the form built in
// code when it is missing or unusable.
//
// Sections: commands and the options record; the form; TOptionsView;
// TPrintApp; the entry.
#include <string>

#include "app.h"
#include "common/basic.h"
#include "common/debug.h"
#include "common/error.h"
#include "gadgets/box.h"
#include "gadgets/button.h"
#include "gadgets/dialog.h"
#include "gadgets/menus.h"
#include "gadgets/stdwin.h"
#include "gadgets/titlebar.h"
#include "graphics/colors.h"
#include "graphics/desktop.h"
#include "graphics/fontsys.h"
#include "graphics/zone.h"
#include "mecanism/atom.h"
#include "mecanism/disk.h"

namespace {

constexpr int CmOptions = 1000;      // menu "&Options...", F2: the dialog opens
constexpr int CmQuit = 1001;         // menu "&Quit", Alt+X
constexpr int CmColourGroup = 1010;  // sub-menu "Colours": 1010 + the group, 0 to 4

constexpr int KeyF2 = 0x3C00;
constexpr int KeyAltX = 0x2D00;

// The dialog's values, in the order of its group boxes (SetData, GetData).
struct TPrintOptions {
  int Paper = PaperA4;  // the chosen radio box's value
  int Flags = 0;        // the ticked check boxes' masks

  static constexpr int PaperA4 = 1;
  static constexpr int PaperLetter = 2;
  static constexpr int PaperLegal = 4;
  static constexpr int TwoSided = 1;
  static constexpr int Colour = 2;
  static constexpr int Draft = 4;
};

// ---- The form ---------------------------------------------------------------

const char* const FormFileName = "PRINTOPT.OBJ";
const char* const FormTitle = "Print options";

std::string FormPath() { return std::string(OrvexPath) + FormFileName; }

// The dialog as built in code: paper in one group, output in another, OK and
// Cancel below, in the dialog's own coordinates (its inside starts at (5, 25)).
// Its classes are all the toolkit's, so that its object file gives it back.
TDialog* BuildForm() {
  TDialog* dialog = new TDialog(200, 170, 290, 250, FormTitle);

  TGroupBox* paper = new TGroupBox(10, 30, 265, 70, "Paper");
  paper->Insert(new TRadioBox(10, 20, 110, BoCaseBlind, TPrintOptions::PaperA4, "A&4"));
  paper->Insert(new TRadioBox(130, 20, 110, BoCaseBlind, TPrintOptions::PaperLetter, "&Letter"));
  paper->Insert(new TRadioBox(10, 44, 110, BoCaseBlind, TPrintOptions::PaperLegal, "Le&gal"));
  dialog->Insert(paper);

  TGroupBox* output = new TGroupBox(10, 110, 265, 70, "Output");
  output->Insert(new TCheckBox(10, 20, 110, BoCaseBlind, TPrintOptions::TwoSided, "&Two-sided"));
  output->Insert(new TCheckBox(130, 20, 110, BoCaseBlind, TPrintOptions::Colour, "&Colour"));
  output->Insert(new TCheckBox(10, 44, 110, BoCaseBlind, TPrintOptions::Draft, "&Draft"));
  dialog->Insert(output);

  dialog->Insert(new TOkButton(105, 200));
  dialog->Insert(new TCancelButton(185, 200));
  return dialog;
}

void WriteForm(TDialog* form) {
  TDisk disk(FormPath().c_str(), DiskWrite);
  WriteObject(&disk, form);
  disk.Close();
  if (Error) Debug("  PRINTOPT...  %s not written, error %d\n", FormFileName, Error);
  Error = 0;
}

// Object files keep no titles: a form read back is given its title again.
void GiveTitle(TDialog* dialog) {
  for (TObject* son = dialog->Son(); son; son = son->Next()) {
    if (son->Register != REGTTITLEBAR) continue;
    TTitleBar* bar = static_cast<TTitleBar*>(son);
    SafeFree(bar->Title);
    bar->Title = SafeStrDup(FormTitle);
  }
}

// The form read from its file; null (Error cleared) when the file is missing,
// damaged, or holds something other than a dialog with our values.
TDialog* ReadForm() {
  TDisk disk(FormPath().c_str(), DiskRead);
  TAtom* object = ReadObject(&disk);
  Error = 0;
  TDialog* dialog =
      object && object->Register == REGTDIALOG ? static_cast<TDialog*>(object) : nullptr;
  if (dialog && dialog->DataSize() == static_cast<int>(sizeof(TPrintOptions))) {
    GiveTitle(dialog);
    return dialog;
  }
  delete object;
  return nullptr;
}

// ---- TOptionsView -----------------------------------------------------------

// Lists the options of the job, one per line, on its window's background.
class TOptionsView : public TZone {
 public:
  TOptionsView(int x, int y, const TPrintOptions& options)
      : TZone(x, y, 220, 4 * LineHeight), Options(options) {}

  void Draw(TRect&) override {
    SetSysColor(GetColor(0));
    PutStr(0, 0 * LineHeight, PaperName(), FontSystem);
    PutStr(0, 1 * LineHeight, Has(TPrintOptions::TwoSided) ? "Two-sided" : "One side", FontSystem);
    PutStr(0, 2 * LineHeight, Has(TPrintOptions::Colour) ? "In colour" : "Black and white",
           FontSystem);
    PutStr(0, 3 * LineHeight, Has(TPrintOptions::Draft) ? "Draft quality" : "Best quality",
           FontSystem);
  }

 private:
  static constexpr int LineHeight = 18;

  bool Has(int flag) const { return (Options.Flags & flag) != 0; }
  const char* PaperName() const {
    switch (Options.Paper) {
      case TPrintOptions::PaperLetter:
        return "Letter paper";
      case TPrintOptions::PaperLegal:
        return "Legal paper";
      default:
        return "A4 paper";
    }
  }

  const TPrintOptions& Options;
};

// ---- TPrintApp --------------------------------------------------------------

class TPrintApp : public TApp {
 public:
  explicit TPrintApp(const char* programPath) : TApp(programPath) {
    Job = new TStdWindow(160, 40, 260, 120, "Print job", TRUE);
    View = new TOptionsView(15, 32, Options);
    Job->Insert(View);
    Desktop->Insert(Job);
    Desktop->Insert(BuildMenu());
  }

  int HandleCommand(int32_t command, char, short, int32_t, void*) override {
    switch (command) {
      case CmOptions:
        OpenDialog();
        return 1;
      case CmOk:
        return CloseDialog(true);
      case CmCancel:
        return CloseDialog(false);
      case CmQuit:
        ExitCode = 1;
        return 1;
      default:
        return command >= CmColourGroup && command < CmColourGroup + NbColorGroups
                   ? ColourJob(static_cast<char>(command - CmColourGroup))
                   : 0;
    }
  }

 private:
  static TMenu* BuildMenu() {
    TMenu* colours = new TMenu("Colours", 0);
    const char* const groupNames[NbColorGroups] = {"&Silver", "&Blue", "&Green", "&Red", "&Yellow"};
    for (int group = 0; group < NbColorGroups; group++)
      colours->Insert(new TMenuChoice(groupNames[group], 0, CmColourGroup + group, 0, 0));

    TMenu* bar = new TMenu("Printer", OfMainMenu);
    bar->Insert(new TMenuChoice("&Options...", KeyF2, CmOptions, 0, 0));
    bar->Insert(new TMenuChoice("&Colours", colours, 0));
    bar->Insert(new TMenuChoice());
    bar->Insert(new TMenuChoice("&Quit", KeyAltX, CmQuit, 0, 0));
    bar->InitChoices();
    return bar;
  }

  // The form from its file (made first when it is missing), showing the
  // current options. An open dialog only comes to the front.
  void OpenDialog() {
    if (!Dialog) {
      Dialog = ReadForm();
      if (!Dialog) {
        Dialog = BuildForm();
        WriteForm(Dialog);
      }
      Dialog->SetData(&Options);
      Desktop->Insert(Dialog);
    }
    Dialog->ComeToForeground();
  }

  // The job window and everything in it take the shades of the group.
  int ColourJob(char group) {
    Job->SetColorGroup(group);
    Job->Invalidate();
    return 1;
  }

  // OK keeps the dialog's values; both take it off the screen.
  int CloseDialog(bool keep) {
    if (!Dialog) return 0;
    if (keep) {
      Dialog->GetData(&Options);
      View->Invalidate();
    }
    delete Dialog;
    Dialog = nullptr;
    return 1;
  }

  TPrintOptions Options;
  TStdWindow* Job = nullptr;     // owned by the desktop
  TOptionsView* View = nullptr;  // owned by its window
  TDialog* Dialog = nullptr;     // the open dialog, owned by the desktop; or null
};

}  // namespace

// ---- Entry ------------------------------------------------------------------

int main(int argc, char** argv) {
  TPrintApp* app = new TPrintApp(argc > 0 ? argv[0] : "orvex-printopt");
  app->EventsLoop(app);
  delete app;
  return 0;
}
