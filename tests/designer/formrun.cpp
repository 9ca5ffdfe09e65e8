// formrun FILE REPORT: a small application that loads the dialog an object
// file holds with ReadObject, runs it with Execute, and writes to REPORT the
// tree it read (one line per object, sons indented), then the command that
// ended the dialog and its GetData record in hexadecimal. A file that holds
// no dialog gives "error N" and exit status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "app.h"
#include "common/error.h"
#include "gadgets/box.h"
#include "gadgets/button.h"
#include "gadgets/dialog.h"
#include "gadgets/stattext.h"
#include "gadgets/titlebar.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: formrun FILE REPORT\n");
    return 2;
  }
  auto* app = new TApp(argv[0]);
  std::FILE* report = std::fopen(argv[2], "w");
  if (!report) return 2;
  TDisk disk(argv[1], DiskRead);
  TAtom* object = ReadObject(&disk);
  auto* dialog = dynamic_cast<TDialog*>(object);
  const int failed = dialog == nullptr;
  if (failed) {
    std::fprintf(report, "error %d\n", Error ? Error : ErrDamagedObject);
    delete object;
  } else {
    WriteTree(report, dialog, 0);
  }
  Error = 0;
  disk.Close();
  if (dialog) {
    const int32_t command = dialog->Execute();
    std::vector<unsigned char> record(dialog->DataSize());
    dialog->GetData(record.data());
    delete dialog;
    std::fprintf(report, "command %d\ndata", int(command));
    for (unsigned char byte : record) std::fprintf(report, " %02x", byte);
    std::fprintf(report, "\n");
  }
  std::fclose(report);
  delete app;
  return failed;
}
