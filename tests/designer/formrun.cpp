// formrun FILE REPORT: a small application that loads the form an object
// file holds with ReadObject, runs it until OK or Cancel, and writes to
// REPORT the tree it read (one line per object, sons indented), then the
// command that ended the dialog and its GetData record in hexadecimal.
// A file it cannot read gives "error N" and exit status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "app.h"
#include "common/error.h"
#include "gadgets/box.h"
#include "gadgets/button.h"
#include "gadgets/stattext.h"
#include "gadgets/titlebar.h"
#include "graphics/desktop.h"
#include "graphics/window.h"
#include "mecanism/atom.h"
#include "mecanism/disk.h"

namespace {

std::string Describe(TObject* object) {
  std::string line = object->Ident;
  if (auto* zone = dynamic_cast<TZone*>(object)) {
    char where[80];
    std::snprintf(where, sizeof where, " %d,%d %dx%d", zone->Where._P1._X, zone->Where._P1._Y,
                  zone->Where.L(), zone->Where.H());
    line += where;
  }
  const char* text = nullptr;
  if (auto* bar = dynamic_cast<TTitleBar*>(object)) text = bar->Title;
  if (auto* button = dynamic_cast<TStdButton*>(object)) text = button->ParamText;
  if (auto* box = dynamic_cast<TItemBox*>(object)) text = box->Text;
  if (auto* group = dynamic_cast<TGroupBox*>(object)) text = group->Text;
  if (auto* label = dynamic_cast<TStaticText*>(object)) text = label->Text;
  if (text) line += std::string(" \"") + text + "\"";
  if (auto* check = dynamic_cast<TCheckBox*>(object)) line += " mask " + std::to_string(check->Mask);
  if (auto* radio = dynamic_cast<TRadioBox*>(object)) line += " value " + std::to_string(radio->Value);
  return line;
}

void WriteTree(std::FILE* out, TObject* object, int depth) {
  std::fprintf(out, "%*s%s\n", depth * 2, "", Describe(object).c_str());
  for (TObject* son = object->Son(); son; son = son->Next()) WriteTree(out, son, depth + 1);
}

class TFormRun : public TApp {
 public:
  TFormRun(const char* program, const char* file, const char* report) : TApp(program) {
    Report = std::fopen(report, "w");
    TDisk disk(file, DiskRead);
    TAtom* object = ReadObject(&disk);
    Form = dynamic_cast<TWindow*>(object);
    if (!Form) {
      std::fprintf(Report, "error %d\n", Error ? Error : ErrDamagedObject);
      delete object;
      Error = 0;
      Failed = true;
      return;
    }
    Error = 0;
    WriteTree(Report, Form, 0);
    Desktop->Insert(Form);
  }

  ~TFormRun() override {
    if (Report) std::fclose(Report);
  }

  // OK and Cancel end the run with the dialog's record.
  int HandleCommand(int32_t command, char, short, int32_t, void*) override {
    if (command != CmOk && command != CmCancel) return 0;
    std::vector<unsigned char> record(Form->DataSize());
    Form->GetData(record.data());
    std::fprintf(Report, "command %d\ndata", command);
    for (unsigned char byte : record) std::fprintf(Report, " %02x", byte);
    std::fprintf(Report, "\n");
    ExitCode = 2;
    return 1;
  }

  bool Failed = false;       // the file gave no window
  std::FILE* Report = nullptr;
  TWindow* Form = nullptr;   // owned by the desktop
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: formrun FILE REPORT\n");
    return 2;
  }
  auto* app = new TFormRun(argv[0], argv[1], argv[2]);
  const bool failed = app->Failed;
  if (!failed) app->EventsLoop(app);
  delete app;
  return failed ? 1 : 0;
}
