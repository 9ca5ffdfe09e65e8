#include "object_stream_input.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/basic.h"
#include "common/error.h"
#include "mecanism/atom.h"
#include "mecanism/disk.h"
#include "mecanism/object.h"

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

// A TDisk whose standard file reads from a copy of the bytes in memory.
class TMemoryDisk : public TDisk {
 public:
  TMemoryDisk(const uint8_t* data, size_t size) : TDisk("/dev/null", DiskRead), Bytes(data, data + size) {
    if (Bytes.empty() || FileHandle == nullptr) return;   // /dev/null is empty too
    fclose(FileHandle);
    FileHandle = fmemopen(Bytes.data(), Bytes.size(), "rb");
  }
  std::vector<uint8_t> Bytes;
};

std::string RegisterDirectory;

void RemoveRegister() {
  DoneRegister();
  std::filesystem::remove_all(RegisterDirectory);
}

// The register and its log live in a private scratch directory for the run.
void SetUpRegister() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orvex-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) abort();
  RegisterDirectory = pattern + "/";
  OrvexPath = RegisterDirectory.data();
  InitRegister();
  RegisterObject(new TAtom, &REGTATOM);
  RegisterObject(new TObject, &REGTOBJECT);
  RegisterObject(new TCaptioned, &REGTCAPTIONED);
  if (Error != 0) abort();
  atexit(RemoveRegister);
}

}  // namespace

TStreamReplay ReplayObjectStream(const uint8_t* data, size_t size) {
  static bool registered = false;
  if (!registered) SetUpRegister();
  registered = true;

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
  Error = 0;
  return replay;
}
