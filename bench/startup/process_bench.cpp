// The demonstration as a process, under an X server (tests/screen/with_xvfb.sh),
// against a bare SDL program that opens a window of the same size and shows
// one frame (bench_bare_window):
// - start-up: from the fork that execs the program (standard input from
//   /dev/null, so the key pause goes on at once) to the first frame after
//   which it waits for input, as the preloaded first-frame probe reports it;
//   medians of alternating runs; goal at most 1.5x;
// - resident memory of the running program half a second after that frame;
// - CPU of the demonstration idling for 10 s, as a share of one core,
//   against the literal polling loop (its share from bench_shell_idle, given
//   on the command line; 100% when not given); goal at most 2% of one core.
// Usage: bench_process ORVEXDEMO BARE_WINDOW PROBE_LIBRARY [POLLING_SHARE]
// Prints one row per figure (see bench/redraw/measure.h).
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/redraw/demo_scene.h"
#include "bench/redraw/measure.h"
#include "bench/startup/child_process.h"

namespace {

constexpr int Runs = 7;
constexpr int Width = 640, Height = 480;
constexpr double MaxStartRatio = 1.5;
constexpr double MaxIdleShare = 0.02;
constexpr double IdleSeconds = 10;
constexpr int FrameTimeoutMs = 30000;

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// A program started with the probe preloaded; stopped when destroyed.
class Launched {
 public:
  Launched(const std::vector<std::string>& command, const std::string& probe, const std::string& toolkit) {
    int fds[2];
    if (pipe(fds) != 0) return;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    started_ = bench::NowSeconds();
    pid_ = fork();
    if (pid_ == 0) Exec(command, probe, toolkit, fds[1]);
    close(fds[1]);
    report_ = fds[0];
  }
  ~Launched() {
    bench::StopChild(pid_);
    if (report_ >= 0) close(report_);
  }
  Launched(const Launched&) = delete;
  Launched& operator=(const Launched&) = delete;

  // Seconds from the fork to the first complete frame; negative when the
  // program showed none in time.
  double FirstFrame() {
    std::string text;
    pollfd p{report_, POLLIN, 0};
    while (text.find('\n') == std::string::npos && poll(&p, 1, FrameTimeoutMs) > 0) {
      char buffer[64];
      const ssize_t n = read(report_, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, size_t(n));
    }
    double shown = 0;
    return std::sscanf(text.c_str(), "frame %lf", &shown) == 1 ? shown - started_ : -1;
  }

  // Resident memory, KiB.
  long ResidentKiB() const { return bench::ResidentKiB(pid_); }

  // User and system CPU of the whole process, seconds.
  double CpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const size_t end = text.rfind(')');
    if (end == std::string::npos) return 0;
    std::vector<std::string> fields;
    std::string field;
    for (size_t i = end + 2; i <= text.size(); ++i) {
      if (i == text.size() || text[i] == ' ') {
        fields.push_back(field);
        field.clear();
      } else {
        field += text[i];
      }
    }
    // Fields from the state on: utime is the 12th, stime the 13th.
    if (fields.size() < 13) return 0;
    return double(std::atol(fields[11].c_str()) + std::atol(fields[12].c_str())) / double(sysconf(_SC_CLK_TCK));
  }

 private:
  [[noreturn]] static void Exec(const std::vector<std::string>& command, const std::string& probe,
                                const std::string& toolkit, int reportFd) {
    const int null = open("/dev/null", O_RDWR);
    for (int fd : {0, 1, 2}) dup2(null, fd);
    setenv("LD_PRELOAD", probe.c_str(), 1);
    setenv("ORVEX_PROBE_FD", std::to_string(reportFd).c_str(), 1);
    setenv("ORVEXPATH", toolkit.c_str(), 1);
    setenv("ORVEX_SCREEN", "sdl", 1);
    unsetenv("ORVEXDEBUG");
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }

  pid_t pid_ = -1;
  int report_ = -1;
  double started_ = 0;
};

struct Run {
  double firstFrame;
  long residentKiB;
};

Run Measure(const std::vector<std::string>& command, const std::string& probe, const std::string& toolkit) {
  Launched program(command, probe, toolkit);
  const double firstFrame = program.FirstFrame();
  Sleep(0.5);
  return {firstFrame, program.ResidentKiB()};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s ORVEXDEMO BARE_WINDOW PROBE_LIBRARY [POLLING_SHARE]\n", argv[0]);
    return 2;
  }
  const std::string demo = argv[1], bare = argv[2], probe = std::filesystem::absolute(argv[3]).string();
  const double pollingShare = argc > 4 ? std::atof(argv[4]) : 1.0;
  const std::string toolkit = bench::MakeToolkitDirectory({Width, Height, 256});
  const std::vector<std::string> demoCommand = {demo};
  const std::vector<std::string> bareCommand = {bare, std::to_string(Width), std::to_string(Height)};

  std::vector<double> demoStarts, bareStarts, demoMemory, bareMemory;
  for (int i = 0; i < Runs; ++i) {
    const Run d = Measure(demoCommand, probe, toolkit), b = Measure(bareCommand, probe, toolkit);
    if (d.firstFrame < 0 || b.firstFrame < 0) {
      std::fprintf(stderr, "no first frame reported (is there an X server?)\n");
      std::filesystem::remove_all(toolkit);
      return 1;
    }
    demoStarts.push_back(d.firstFrame);
    bareStarts.push_back(b.firstFrame);
    demoMemory.push_back(double(d.residentKiB));
    bareMemory.push_back(double(b.residentKiB));
  }
  const double demoStart = bench::Median(demoStarts), bareStart = bench::Median(bareStarts);
  bench::Row("start-up: exec to the first shown frame, 640x480", bench::Duration(demoStart),
             "bare SDL window: " + bench::Duration(bareStart), demoStart / bareStart, "<= 1.5",
             bench::Met(demoStart <= MaxStartRatio * bareStart));
  const double demoKiB = bench::Median(demoMemory), bareKiB = bench::Median(bareMemory);
  bench::Row("resident memory of the running demonstration", bench::Number(demoKiB / 1024, " MiB"),
             "bare SDL window: " + bench::Number(bareKiB / 1024, " MiB"), demoKiB / bareKiB, "report", "report");

  Launched idle(demoCommand, probe, toolkit);
  if (idle.FirstFrame() >= 0) {
    Sleep(1);
    const double cpu = idle.CpuSeconds(), start = bench::NowSeconds();
    Sleep(IdleSeconds);
    const double share = (idle.CpuSeconds() - cpu) / (bench::NowSeconds() - start);
    char reference[64];
    std::snprintf(reference, sizeof reference, "literal polling loop: %.1f%%", pollingShare * 100);
    bench::Row("CPU of the demonstration idling 10 s (share of one core)", bench::Number(share * 100, "%"),
               reference, share / pollingShare, "<= 2%", bench::Met(share <= MaxIdleShare));
  }
  std::filesystem::remove_all(toolkit);
  return 0;
}
