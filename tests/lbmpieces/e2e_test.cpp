// The lbmpieces program end to end: on the headless screen with a script, and
// in an SDL window on a real X server (Xvfb) clicked by xdotool.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ilbm_fixture.h"
#include "screen/png_reader.h"

namespace {

// A child process, killed if still running when the object goes.
class Child {
 public:
  // argv[0] is a path; env entries are added to the environment. The child's
  // standard output goes to outputFd when it is not -1.
  Child(const std::vector<std::string>& argv, const std::string& cwd, const std::vector<std::string>& env,
        int outputFd = -1) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(cwd.c_str()) != 0) _exit(126);
      for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
      if (outputFd >= 0) dup2(outputFd, STDOUT_FILENO);
      execv(args[0], args.data());
      _exit(127);
    }
  }
  ~Child() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // The exit status, or -1 when the child did not end in time (it is killed).
  int Wait(std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

// A shell command's standard output; empty when it fails.
std::string Output(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return text;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
  return pclose(pipe) == 0 ? text : "";
}

// The picture in dir/WORK/DESK.LBM and the run directory dir/run.
struct Workplace {
  explicit Workplace(const Image& image) {
    ilbm = MakeIlbm(image, 4, dir);
    std::filesystem::create_directories(dir / "WORK");
    std::filesystem::create_directories(dir / "run");
    WriteFile(dir / "WORK/DESK.LBM", ilbm);
  }
  std::string Piece() const {
    Bytes bytes = ReadFile(dir / "run/IMG.TXT");
    return std::string(bytes.begin(), bytes.end());
  }
  TempDir dir;
  Bytes ilbm;
};

uint32_t Widened(uint8_t component) {
  int six = component * 63 / 255;
  return static_cast<uint32_t>(six << 2 | six >> 4);
}

}  // namespace

TEST(EndToEnd, HeadlessScreenWithAScript) {
  if (!HaveNetpbm()) GTEST_SKIP() << "netpbm (ppmtoilbm, ilbmtoppm) not installed";
  Image image = Stripes();
  Workplace work(image);
  WriteFile(work.dir / "run/script.txt", [] {
    std::string s = "move 100 50\nclick left\nmove 112 57\ncapture pointing.png\nclick left\n";
    return Bytes(s.begin(), s.end());
  }());
  Child tool({LBMPIECES}, work.dir / "run", {"ORVEX_SCREEN=headless", "ORVEX_SCRIPT=script.txt"});
  ASSERT_EQ(tool.Wait(std::chrono::seconds(60)), 0);
  EXPECT_EQ(work.Piece(), ExpectedPiece(image, work.ilbm, 100, 50, 112, 57));

  // While pointing: the colour strip in the picture's colours, the live line.
  PngImage shot = ReadPng(work.dir / "run/pointing.png");
  ASSERT_EQ(shot.width, 640);
  Bytes map = ChunkData(work.ilbm, "CMAP");
  for (size_t n = 0; 3 * n + 2 < map.size(); ++n)
    EXPECT_EQ(shot.At(static_cast<int>(20 * n + 10), 470),
              Widened(map[3 * n]) << 16 | Widened(map[3 * n + 1]) << 8 | Widened(map[3 * n + 2]))
        << "strip colour " << n;
  EXPECT_NE(shot.At(4, 16 + 8), shot.At(3 * 8 + 4, 16 + 8));  // "X:" drawn, the space after it blank
}

TEST(EndToEnd, SdlWindowOnXvfbClickedByXdotool) {
  if (!HaveNetpbm()) GTEST_SKIP() << "netpbm (ppmtoilbm, ilbmtoppm) not installed";
  if (std::string(XVFB).empty() || std::string(XDOTOOL).empty()) GTEST_SKIP() << "Xvfb or xdotool not installed";
  Image image = Stripes();
  Workplace work(image);

  int displayPipe[2];
  ASSERT_EQ(pipe(displayPipe), 0);
  Child xvfb({XVFB, "-displayfd", std::to_string(displayPipe[1]), "-screen", "0", "800x600x24", "-nolisten", "tcp"},
             work.dir.Path(), {});
  close(displayPipe[1]);
  char number[16] = {};
  ssize_t got = read(displayPipe[0], number, sizeof number - 1);
  close(displayPipe[0]);
  if (got <= 0) GTEST_SKIP() << "no X server could be started";
  std::string display = std::string("DISPLAY=:") + std::to_string(std::atoi(number));

  Child tool({LBMPIECES}, work.dir / "run", {display, "ORVEX_SCREEN=sdl", "LSAN_OPTIONS=suppressions=" SDL_LEAKS});
  std::string xdotool = "env " + display + " timeout 20 " + XDOTOOL;
  std::string window = Output(xdotool + " search --sync --onlyvisible --name '^ORVEX$' | head -1");
  ASSERT_FALSE(window.empty()) << "the window did not appear";
  window.pop_back();
  std::string geometry = Output(xdotool + " getwindowgeometry --shell " + window);
  int width = std::atoi(geometry.substr(geometry.find("WIDTH=") + 6).c_str());
  int height = std::atoi(geometry.substr(geometry.find("HEIGHT=") + 7).c_str());
  int scale = std::max(1, std::min(width / 640, height / 480));
  int left = (width - 640 * scale) / 2, top = (height - 480 * scale) / 2;
  auto click = [&](int x, int y) {
    std::string at = std::to_string(left + x * scale + scale / 2) + " " + std::to_string(top + y * scale + scale / 2);
    ASSERT_FALSE(Output(xdotool + " mousemove --window " + window + " --sync " + at + " click 1 && echo ok").empty());
  };
  click(300, 200);
  click(311, 206);
  ASSERT_EQ(tool.Wait(std::chrono::seconds(30)), 0);
  EXPECT_EQ(work.Piece(), ExpectedPiece(image, work.ilbm, 300, 200, 311, 206));
}
