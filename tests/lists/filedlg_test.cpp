// The file dialog end to end on the headless screen, in a scratch directory
// tree: choosing by name and from the lists, walking the directories,
// patterns, hidden names, what cannot be read, and the path's room.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gadget_fixture.h"
#include "gadgets/dialog.h"
#include "gadgets/titlebar.h"
#include "graphics/desktop.h"
#include "tools/filedlg.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t CmLook = 720;   // the alarm's: the title of the front window

class TLooker : public TObject {
 public:
  int HandleCommand(int32_t command, char, short, int32_t, void*) override {
    if (command != CmLook) return 0;
    FrontTitle.clear();
    for (TAtom* son = Desktop->Son()->Last()->Son(); son; son = son->Next())
      if (TTitleBar* bar = dynamic_cast<TTitleBar*>(son)) FrontTitle = bar->Title ? bar->Title : "";
    return 1;
  }
  std::string FrontTitle;
};

// The tree: notes.txt, Readme.TXT, zeta.md, .secret.txt, and the directories
// alpha (holding one.txt), Beta and .hidden.
class FileDialogs : public GadgetFixture {
 protected:
  void SetUp() override {
    GadgetFixture::SetUp();
    Root = fs::path(Scratch.Path()) / "tree";
    for (const char* directory : {"alpha", "Beta", ".hidden"}) fs::create_directories(Root / directory);
    for (const char* file : {"notes.txt", "Readme.TXT", "zeta.md", ".secret.txt", "alpha/one.txt"})
      std::ofstream(Root / file) << "x";
    Looker = new TLooker;
    Shell->Insert(Looker);
  }

  // Runs the dialog on script (keys after it has come up) from start;
  // returns its answer and leaves the path in Path. An Escape follows the
  // script, so that a dialog still open ends with CmCancel; when it comes
  // after the end, the desktop takes it.
  int Ask(const std::string& script, const std::string& start, const char* pattern = "*",
          int size = sizeof Path) {
    std::snprintf(Path, sizeof Path, "%s", start.c_str());
    Play(("wait 100\n" + script + "\nwait 2000\nkey Esc").c_str());
    const int answer = FileDialog("Open", pattern, Path, size);
    Run("");
    return answer;
  }
  std::string In(const char* name) { return (Root / name).string(); }

  fs::path Root;
  TLooker* Looker = nullptr;
  char Path[300];
};

TEST_F(FileDialogs, ATypedNameWithEnterGivesItsAbsolutePath) {
  struct {
    const char* typed;
    std::string chosen;
  } cases[] = {
      {"new file.txt", In("new file.txt")},
      {"alpha/one.txt", In("alpha/one.txt")},
      {"alpha/../zeta.md", In("zeta.md")},
      {"/tmp/elsewhere.txt", "/tmp/elsewhere.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Ask(std::string("type ") + c.typed + "\nkey Enter", Root.string()), CmOk) << c.typed;
    EXPECT_EQ(std::string(Path), c.chosen) << c.typed;
  }
  EXPECT_EQ(Desktop->Son()->Last(), Desktop->Son()) << "the dialog is gone";
}

TEST_F(FileDialogs, TheListsHoldTheMatchingFilesAndTheDirectoriesSortedWithoutHiddenNames) {
  struct {
    const char* keys;   // in the files list, after Alt+F
    const char* pattern;
    std::string chosen;
  } cases[] = {
      {"Down", "*", In("notes.txt")},
      {"Down\nkey Down", "*", In("Readme.TXT")},
      {"End", "*", In("zeta.md")},
      {"End", "*.TXT", In("Readme.TXT")},
      {"End", "*.md;NOTES.*", In("zeta.md")},
      {"Home", "*.md;NOTES.*", In("notes.txt")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Ask(std::string("key Alt+f\nkey ") + c.keys + "\nkey Enter", Root.string(), c.pattern),
              CmOk)
        << c.keys << " " << c.pattern;
    EXPECT_EQ(std::string(Path), c.chosen) << c.keys << " " << c.pattern;
  }
  // Directories: "..", alpha, Beta; .hidden is not shown.
  EXPECT_EQ(Ask("key Alt+d\nkey End\nkey Enter\nkey Alt+n\ntype x\nkey Enter", Root.string()), CmOk);
  EXPECT_EQ(std::string(Path), In("Beta/x"));
  EXPECT_EQ(Ask("key Alt+d\nkey Down\nkey Down\nkey Enter\nkey Alt+f\nkey Down\nkey Enter",
                Root.string()),
            CmOk);
  EXPECT_EQ(std::string(Path), In("alpha/one.txt")) << "alpha entered from its list";
  EXPECT_EQ(Ask("key Alt+d\nkey Down\nkey Enter\nkey Alt+n\ntype y\nkey Enter", In("alpha")), CmOk);
  EXPECT_EQ(std::string(Path), In("y")) << "'..' leads up";
}

TEST_F(FileDialogs, TypedDirectoriesAndPatternsChangeWhatIsShown) {
  EXPECT_EQ(Ask("type alpha\nkey Enter\nkey Alt+f\nkey Down\nkey Enter", Root.string()), CmOk);
  EXPECT_EQ(std::string(Path), In("alpha/one.txt"));
  EXPECT_EQ(Ask("type *.md\nkey Enter\nkey Alt+f\nkey Home\nkey Enter", Root.string()), CmOk);
  EXPECT_EQ(std::string(Path), In("zeta.md")) << "the pattern typed";
  EXPECT_EQ(Ask("key Alt+f\nkey Down\nkey Enter", In("alpha/one.txt")), CmOk)
      << "a start file: its directory is shown";
  EXPECT_EQ(std::string(Path), In("alpha/one.txt"));
}

TEST_F(FileDialogs, CancelLeavesThePathAsItWas) {
  for (const char* script : {"type something\nkey Esc", "key Alt+d\nkey Down\nkey Enter\nkey Esc"}) {
    EXPECT_EQ(Ask(script, In("notes.txt")), CmCancel) << script;
    EXPECT_EQ(std::string(Path), In("notes.txt")) << script;
  }
  EXPECT_EQ(FileDialog("Open", "*", nullptr, 10), CmCancel);
  EXPECT_EQ(FileDialog("Open", "*", Path, 1), CmCancel);
}

TEST_F(FileDialogs, ADirectoryThatCannotBeReadIsToldAndTheDialogStays) {
  fs::create_directories(Root / "gone");
  // "gone" is listed, then removed before it is entered.
  SetAlarm(CmLook, 150, nullptr);
  std::snprintf(Path, sizeof Path, "%s", Root.string().c_str());
  Play("wait 100\nkey Alt+d\nkey End\nwait 1000\nkey Enter\nwait 1000\nkey Enter\n"
       "wait 300\nkey Alt+f\nkey Down\nkey Enter");
  struct TRemover : TObject {
    fs::path Doomed;
    int AutoEvt() override {
      if (!Doomed.empty() && GetTime() > 50) {
        fs::remove(Doomed);
        Doomed.clear();
      }
      return 0;
    }
  };
  TRemover* remover = new TRemover;
  remover->Doomed = Root / "gone";
  Shell->InsertBefore(remover);
  EXPECT_EQ(FileDialog("Open", "*", Path, sizeof Path), CmOk);
  EXPECT_EQ(Looker->FrontTitle, "Files") << "the message box was in front";
  EXPECT_EQ(std::string(Path), In("notes.txt")) << "the dialog stayed in its directory";
}

TEST_F(FileDialogs, APathTooLongForTheBufferIsRefused) {
  SetAlarm(CmLook, 60, nullptr);
  const int size = int(In("notes.txt").size());   // one byte short of the terminator
  EXPECT_EQ(Ask("type notes.txt\nkey Enter\nwait 1000\nkey Enter\nwait 300\nkey Esc", Root.string(),
                "*", size),
            CmCancel);
  EXPECT_EQ(Looker->FrontTitle, "Files");
  EXPECT_EQ(Ask("type notes.txt\nkey Enter", Root.string(), "*", size + 1), CmOk);
  EXPECT_EQ(std::string(Path), In("notes.txt"));
}

TEST(Patterns, WildcardsAreCaseBlindAndSeveralMaySeparateBySemicolons) {
  struct {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*", "anything", true},          {"*.txt", "notes.TXT", true},
      {"*.txt", "notes.txt.bak", false}, {"?ote*", "Notes", true},
      {"n?tes", "nts", false},          {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYcZ", false},       {"*.md;*.txt", "x.txt", true},
      {"*.md;;*.c", "y.c", true},       {"*.md", "", false},
      {"", "z", true},                  {"**", "", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  EXPECT_TRUE(MatchesPattern(nullptr, "x"));
  EXPECT_FALSE(MatchesPattern("*", nullptr));
}

}  // namespace
