// The file dialog: pattern matching, reading a directory, the dialog's
// gadgets (the name line, the two lists, the directory shown) and what its
// commands do, and FileDialog, which runs it.
#include "tools/filedlg.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/cp437.h"
#include "gadgets/button.h"
#include "gadgets/dialog.h"
#include "gadgets/inputline.h"
#include "gadgets/listbox.h"
#include "gadgets/stattext.h"
#include "graphics/desktop.h"
#include "graphics/fontsys.h"
#include "tools/msgbox.h"

namespace fs = std::filesystem;

namespace {

constexpr int DialogWidth = 440, DialogHeight = 330;
constexpr int NameLength = 255;
constexpr int ListTop = 102, ListHeight = 184;
constexpr int TextMargin = 4;
const char* const Ellipsis = "...";

// One pattern [p, end) against the whole name: '*' any run, '?' any one
// character. The last '*' seen is the only one that ever needs to take more.
bool Matches(const char* p, const char* end, const char* name) {
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (p < end && (*p == '?' || (*p != '*' && AsciiUpper(*p) == AsciiUpper(*name)))) {
      ++p;
      ++name;
    } else if (p < end && *p == '*') {
      star = p++;
      resume = name;
    } else if (star) {
      p = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (p < end && *p == '*') ++p;
  return p == end;
}

bool CaseBlindLess(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; i++)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return AsciiUpper(a[i]) < AsciiUpper(b[i]);
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

bool HasWildcards(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// p absolute, without "." or ".." and without a trailing separator (but "/").
fs::path Normal(const fs::path& p) {
  fs::path normal = p.lexically_normal();
  if (normal.has_relative_path() && normal.filename().empty()) normal = normal.parent_path();
  return normal;
}

struct TListing {
  std::vector<std::string> Files, Directories;
};

// The visible entries of directory that are directories, and the files that
// match pattern, each sorted. False with the reason when it cannot be read.
bool ReadDirectory(const fs::path& directory, const std::string& pattern, TListing& listing,
                   std::string& reason) {
  std::error_code error;
  fs::directory_iterator entry(directory, error);
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code kind;
    if (entry->is_directory(kind))
      listing.Directories.push_back(name);
    else if (MatchesPattern(pattern.c_str(), name.c_str()))
      listing.Files.push_back(name);
  }
  if (error) {
    reason = error.message();
    return false;
  }
  std::sort(listing.Files.begin(), listing.Files.end(), CaseBlindLess);
  std::sort(listing.Directories.begin(), listing.Directories.end(), CaseBlindLess);
  return true;
}

void Tell(const std::string& text) { MessageBox(text.c_str(), "Files", MbOk); }

// The current directory, its end shown when it is too long for the zone.
class TPathText : public TZone {
 public:
  TPathText(int x, int y, int width, int height) : TZone(x, y, width, height) {}

  void SetPath(const std::string& path) {
    Path = path;
    Invalidate();
  }

  void Draw(TRect&) override {
    if (!FontSystem) return;
    const int room = Where.L() - 2 * TextMargin;
    std::string shown = Path;
    for (size_t cut = 0; FontSystem->WidthStr(shown.c_str()) > room && cut < Path.size();)
      shown = Ellipsis + Path.substr(++cut);
    SetSysColor(0);
    PutStr(TextMargin, TextMargin, shown.c_str(), FontSystem);
  }

 private:
  std::string Path;
};

// The files' list: the file selected in it fills the name line.
class TFileList : public TListBox {
 public:
  TFileList(int x, int y, int width, int height, int32_t command, TInputLine* name)
      : TListBox(x, y, width, height, command), Name(name) {}
  void SelectionChanged() override {
    if (Selected() >= 0) Name->SetText(Item(Selected()));
  }

 private:
  TInputLine* Name;
};

class TFileDialog : public TDialog {
 public:
  TFileDialog(const char* title, const char* pattern, int size);
  // Shows the directory start names (or the directory of the file it
  // names, whose name goes into the name line); the working directory for "".
  void Start(const char* start);
  int HandleCommand(int32_t command, char info08b, short info16b, int32_t info32b,
                    void* infoPtr) override;

  std::string Chosen;   // the absolute path of the file chosen, once chosen

 private:
  // Lists directory; false (after a message) when it cannot be read, and
  // the dialog then shows what it showed.
  bool Enter(const fs::path& directory);
  // What the name line holds: a directory is entered, a pattern taken, a
  // file chosen (true).
  bool Accept();

  int Size;   // bytes of the caller's buffer
  std::string Pattern;
  fs::path Current;
  TInputLine* Name;
  TFileList* Files;
  TListBox* Directories;
  TPathText* Shown;
};

TFileDialog::TFileDialog(const char* title, const char* pattern, int size)
    : TDialog((NoClip.L() - DialogWidth) / 2, (NoClip.H() - DialogHeight) / 2, DialogWidth,
              DialogHeight, title),
      Size(size),
      Pattern(pattern && *pattern ? pattern : "*") {
  Insert(new TStaticText(10, 33, 60, 20, "&Name:", TRUE));
  Name = new TInputLine(70, 30, 360, NameLength);
  Insert(Name);
  Shown = new TPathText(10, 58, 420, 20);
  Insert(Shown);
  Insert(new TStaticText(10, ListTop - 20, 200, 20, "&Files", TRUE));
  Files = new TFileList(10, ListTop, 230, ListHeight, CmFileChosen, Name);
  Insert(Files);
  Insert(new TStaticText(250, ListTop - 20, 180, 20, "&Directories", TRUE));
  Directories = new TListBox(250, ListTop, 180, ListHeight, CmDirectoryChosen);
  Insert(Directories);
  Insert(new TOkButton(DialogWidth - 160, DialogHeight - 35));
  Insert(new TCancelButton(DialogWidth - 90, DialogHeight - 35));
  Name->Select();
}

void TFileDialog::Start(const char* start) {
  std::error_code error;
  const fs::path working = fs::current_path(error);
  fs::path given = start && *start ? fs::path(start) : working;
  if (given.is_relative()) given = working / given;
  given = Normal(given);
  if (fs::is_directory(given, error)) {
    Current = given;
  } else {
    Current = given.parent_path();
    Name->SetText(given.filename().string().c_str());
  }
  Shown->SetPath(Current.string());
  if (!Enter(Current) && Current != working) Enter(working);
}

bool TFileDialog::Enter(const fs::path& directory) {
  TListing listing;
  std::string reason;
  if (!ReadDirectory(directory, Pattern, listing, reason)) {
    Tell("Cannot read the directory " + directory.string() + ": " + reason + ".");
    return false;
  }
  Current = directory;
  Shown->SetPath(Current.string());
  Files->Clear();
  for (const std::string& name : listing.Files) Files->AddItem(name.c_str());
  Directories->Clear();
  if (Current.has_relative_path()) Directories->AddItem("..");
  for (const std::string& name : listing.Directories) Directories->AddItem(name.c_str());
  return true;
}

bool TFileDialog::Accept() {
  const std::string typed = Name->Text();
  if (typed.empty()) return false;
  const fs::path target = Normal(fs::path(typed).is_absolute() ? fs::path(typed) : Current / typed);
  std::error_code error;
  const std::string leaf = target.filename().string();
  if (HasWildcards(leaf)) {
    const std::string previous = Pattern;
    Pattern = leaf;
    if (Enter(target.parent_path()))
      Name->SetText("");
    else
      Pattern = previous;
    return false;
  }
  if (fs::is_directory(target, error)) {
    if (Enter(target)) Name->SetText("");
    return false;
  }
  if (!fs::is_directory(target.parent_path(), error)) {
    Tell("There is no directory " + target.parent_path().string() + ".");
    return false;
  }
  if (target.string().size() + 1 > static_cast<size_t>(Size)) {
    Tell("The path " + target.string() + " is too long.");
    return false;
  }
  Chosen = target.string();
  return true;
}

int TFileDialog::HandleCommand(int32_t command, char info08b, short info16b, int32_t info32b,
                               void* infoPtr) {
  if (command == CmOk || (command == CmFileChosen && infoPtr == Files)) {
    if (Accept()) EndModal(CmOk);
    return TRUE;
  }
  if (command == CmDirectoryChosen && infoPtr == Directories) {
    if (const char* name = Directories->Item(Directories->Selected())) Enter(Normal(Current / name));
    return TRUE;
  }
  return TDialog::HandleCommand(command, info08b, info16b, info32b, infoPtr);
}

}  // namespace

bool MatchesPattern(const char* pattern, const char* name) {
  if (!name) return false;
  if (!pattern || !*pattern) pattern = "*";
  for (const char* p = pattern;; ++p) {
    const char* end = std::strchr(p, ';');
    if (!end) end = p + std::strlen(p);
    if (end > p && Matches(p, end, name)) return true;
    if (!*end) return false;
    p = end;
  }
}

int FileDialog(const char* title, const char* pattern, char* path, int size) {
  if (!path || size < 2 || !Desktop) return CmCancel;
  TFileDialog* dialog = new TFileDialog(title, pattern, size);
  dialog->Start(std::string(path, strnlen(path, size - 1)).c_str());
  const int32_t ended = dialog->Execute();
  const std::string chosen = dialog->Chosen;
  delete dialog;
  if (ended != CmOk || chosen.empty()) return CmCancel;
  std::memcpy(path, chosen.c_str(), chosen.size() + 1);
  return CmOk;
}
