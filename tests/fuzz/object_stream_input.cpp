#include "object_stream_input.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/basic.h"
#include "common/error.h"
#include "mecanism/memdisk.h"
#include "mecanism/atom.h"
#include "mecanism/disk.h"
#include "mecanism/object.h"
#include "support/scratch.h"

namespace {

short REGTCAPTIONED = 0;

// A persistent class with fields of its own after the TObject part.
class TCaptioned : public TObject {
 public:
  TCaptioned() {
    Register = REGTCAPTIONED;
    Ident = "TCaptioned";
  }
  ~TCaptioned() override {
    if (Destroyed == FALSE) Done();
  }
  void Done() {
    SafeFree(Caption);
    TObject::Done();
  }
  TAtom* Duplicate() override { return new TCaptioned; }
  void Write(TDisk* d) override {
    TObject::Write(d);
    WriteString(d, Caption);
    Corner.Write(d);
  }
  void Read(TDisk* d) override {
    TObject::Read(d);
    ReadString(d, &Caption);
    Corner.Read(d);
  }
  char* Caption = nullptr;
  TPoint Corner;
};

// The register stays for the whole run; its log goes to a private directory
// that is removed at exit.
bool SetUpRegister() {
  static testing_support::ScratchDirectory directory;
  static std::string path = directory.Path();
  OrvexPath = path.data();
  InitRegister();
  RegisterObject(new TAtom, &REGTATOM);
  RegisterObject(new TObject, &REGTOBJECT);
  RegisterObject(new TCaptioned, &REGTCAPTIONED);
  if (Error != 0) abort();
  return true;
}

}  // namespace

TStreamReplay ReplayObjectStream(const uint8_t* data, size_t size) {
  static bool registered = SetUpRegister();
  (void)registered;

  Error = 0;
  TStreamReplay replay = {0, 0};
  {
    TMemoryDisk disk(data, size);
    if (Error != 0 || disk.FileHandle == nullptr) abort();
    while (TAtom* object = ReadObject(&disk)) {
      replay.Objects++;
      delete object;
    }
    replay.Error = Error;
    Error = 0;   // so that the disk closes its file
  }
  Error = 0;     // and whatever closing it reported
  return replay;
}
