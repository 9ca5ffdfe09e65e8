// ORVEX beside FLTK 1.3 on the same X server, measured from outside through
// the server: the two equivalent programs of this folder (orvex_peer,
// fltk_peer) are started in turn under the X server of DISPLAY (a private
// Xvfb: tests/screen/with_xvfb.sh) and each figure is the ratio ORVEX / FLTK
// measured in the same run:
// - start-up: from the fork that execs the program to the first moment the
//   screen holds its complete first picture (the picture it settles on);
//   medians of alternating runs;
// - resident memory half a second after that, and CPU while idling;
// - client CPU per pointer move, XTest motions across the window, beyond
//   the program's idle CPU over the same time, and its context switches (the
//   times it slept and woke, or was put aside) beyond those of its idling;
//   both programs' beside the least any X client spends on the same moves: a
//   bare Xlib window of the same size and place that only reads each event;
// - press (and release) of the "Yes" button to the first changed pixel of
//   the button on the server, over 200 clicks in rounds of 50 that alternate
//   the two programs; before each press and release the pointer moves by a
//   pixel and the probe waits a random moment of a refresh, so that input
//   meets every phase of the program's frames; and the program's writes per
//   click (each wakes the server);
// - full repaint shown: F5 steps the progress bar and repaints the whole
//   window; from the key to the bar's changed pixels, and the client's CPU
//   per repaint beyond its idle CPU, and its context switches. Beside it the machine's limit for
//   showing a frame: a 640 x 480 frame filled and sent to a window through
//   shared memory. Then the same keys with nothing watching the screen, and
//   the X server's CPU per repaint beyond its own idling beside the
//   client's: where FLTK's program sends drawing requests, the server draws.
// Usage: bench_peer_probe ORVEX_PEER FLTK_PEER
// Prints one row per figure (see bench/redraw/measure.h). With
// PEER_PROBE_START_ONLY=1 in the environment only start-up (over three times
// the runs) and resident memory are measured, for work on either.
// The toolkit's headers first: Xlib's macros would clash with their names.
#include "bench/redraw/demo_scene.h"
#include "bench/redraw/measure.h"
#include "bench/startup/child_process.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <istream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr int Width = 640, Height = 480;
constexpr int StartRuns = 5;
constexpr int Moves = 400;
constexpr double MoveSpacing = 0.004;
constexpr int ClickCount = 200;
constexpr int ClicksPerRound = 50;
constexpr int RepaintCount = 100;
constexpr double RefreshSeconds = 0.016;
constexpr double IdleSeconds = 3;
constexpr double Timeout = 10;

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

// The X server: screen captures, XTest input, and the machine's limit for
// showing a frame.
class Server {
 public:
  Server() : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    root_ = DefaultRootWindow(display_);
    XWindowAttributes a;
    XGetWindowAttributes(display_, root_, &a);
    width_ = a.width;
    height_ = a.height;
    int event, error, major, minor;
    hasXTest_ = XTestQueryExtension(display_, &event, &error, &major, &minor);
    hasShm_ = XShmQueryExtension(display_);
    if (hasShm_) whole_ = NewShmImage(width_, height_, shm_);
  }
  ~Server() {
    if (whole_) DestroyShmImage(whole_, shm_);
    if (display_) XCloseDisplay(display_);
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  bool Usable() const { return display_ && hasXTest_ && whole_; }

  // The X server's process, from the connection's peer (a local socket);
  // -1 when it cannot be told.
  pid_t Pid() const {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(ConnectionNumber(display_), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.pid <= 0)
      return -1;
    return peer.pid;
  }

  // The whole screen's pixels, hashed.
  uint64_t ScreenHash() {
    XShmGetImage(display_, root_, whole_, 0, 0, AllPlanes);
    return Hash(whole_->data, size_t(whole_->bytes_per_line) * size_t(height_));
  }

  // The pixels of a box of the screen.
  std::vector<uint32_t> Pixels(const Box& b) {
    std::vector<uint32_t> out;
    XImage* image = XGetImage(display_, root_, b.x, b.y, unsigned(b.w), unsigned(b.h), AllPlanes, ZPixmap);
    if (!image) return out;
    for (int y = 0; y < b.h; ++y)
      for (int x = 0; x < b.w; ++x) out.push_back(uint32_t(XGetPixel(image, x, y)));
    XDestroyImage(image);
    return out;
  }

  // Seconds until the box no longer holds before; negative after Timeout.
  double UntilChanged(const Box& b, const std::vector<uint32_t>& before, double since) {
    while (bench::NowSeconds() - since < Timeout) {
      if (Pixels(b) != before) return bench::NowSeconds() - since;
    }
    return -1;
  }

  // The top-level window of the given size, its place on the screen; false
  // while there is none.
  bool FindWindow(int w, int h, Box& place) {
    Window rootReturn, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, root_, &rootReturn, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable && a.width == w &&
          a.height == h) {
        place = {a.x, a.y, a.width, a.height};
        found = true;
      }
    }
    if (children) XFree(children);
    return found;
  }

  void Move(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XFlush(display_);
  }
  void Button(bool press) {
    XTestFakeButtonEvent(display_, 1, press, CurrentTime);
    XFlush(display_);
  }
  void Key(KeySym key) {
    const KeyCode code = XKeysymToKeycode(display_, key);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XFlush(display_);
  }
  void Sync() { XSync(display_, False); }
  // Keys go to the window under the pointer, whatever a program before set.
  void ResetFocus() {
    XSetInputFocus(display_, PointerRoot, RevertToPointerRoot, CurrentTime);
    Sync();
  }

  // Seconds to fill a frame and show it in a window of the probe's own
  // through shared memory, waiting for the server: median of rounds.
  double ShowFrameLimit() {
    XShmSegmentInfo info;
    XImage* image = NewShmImage(Width, Height, info);
    if (!image) return 0;
    const Window window = XCreateSimpleWindow(display_, root_, 0, 0, Width, Height, 0, 0, 0);
    XMapWindow(display_, window);
    const GC gc = XCreateGC(display_, window, 0, nullptr);
    Sync();
    int fill = 0;
    const auto show = [&] {
      std::memset(image->data, fill ^= 0x55, size_t(image->bytes_per_line) * Height);
      XShmPutImage(display_, window, gc, image, 0, 0, 0, 0, Width, Height, False);
      XSync(display_, False);
    };
    const double limit = bench::Compare(show, [] {}, 9, 0.05).subject;
    XFreeGC(display_, gc);
    XDestroyWindow(display_, window);
    Sync();
    DestroyShmImage(image, info);
    return limit;
  }

 private:
  XImage* NewShmImage(int w, int h, XShmSegmentInfo& info) {
    const int screen = DefaultScreen(display_);
    XImage* image = XShmCreateImage(display_, DefaultVisual(display_, screen), unsigned(DefaultDepth(display_, screen)),
                                    ZPixmap, nullptr, &info, unsigned(w), unsigned(h));
    if (!image) return nullptr;
    info.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * size_t(h), IPC_CREAT | 0600);
    info.shmaddr = image->data = static_cast<char*>(shmat(info.shmid, nullptr, 0));
    info.readOnly = False;
    XShmAttach(display_, &info);
    XSync(display_, False);
    shmctl(info.shmid, IPC_RMID, nullptr);
    return image;
  }
  void DestroyShmImage(XImage* image, XShmSegmentInfo& info) {
    XShmDetach(display_, &info);
    XDestroyImage(image);
    shmdt(info.shmaddr);
  }
  static uint64_t Hash(const char* data, size_t size) {
    uint64_t h = 1469598103934665603ull;
    const auto* words = reinterpret_cast<const uint64_t*>(data);
    for (size_t i = 0; i < size / 8; ++i) h = (h ^ words[i]) * 1099511628211ull;
    return h;
  }

  Display* display_;
  Window root_ = 0;
  int width_ = 0, height_ = 0;
  bool hasXTest_ = false, hasShm_ = false;
  XShmSegmentInfo shm_{};
  XImage* whole_ = nullptr;
};

// The sum of the numbers after the given names in a /proc file of
// "name: value" lines.
double FieldsSum(std::istream& in, std::initializer_list<std::string_view> names) {
  double total = 0, value = 0;
  for (std::string name; in >> name;)
    if (std::find(names.begin(), names.end(), name) != names.end() && in >> value) total += value;
  return total;
}

// The sum over a process's threads of what read finds in each one's file
// of that name.
template <class ReadTask>
double SumOverTasks(pid_t pid, const char* file, ReadTask read) {
  double total = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream in(task.path() / file);
    total += read(in);
  }
  return total;
}

// CPU time of all a process's threads, seconds, to the nanosecond (the
// scheduler's own account; the tick counts of stat are too coarse for a
// pointer move).
double ProcessCpuSeconds(pid_t pid) {
  return SumOverTasks(pid, "schedstat", [](std::istream& in) {
    double nanoseconds = 0;
    return in >> nanoseconds ? nanoseconds * 1e-9 : 0.0;
  });
}

// One of the two programs, started with its standard output read for the
// rectangles it prints; stopped when destroyed.
class Program {
 public:
  Program(const std::string& path, const std::string& toolkit) {
    int fds[2];
    if (pipe(fds) != 0) return;
    started_ = bench::NowSeconds();
    pid_ = fork();
    if (pid_ == 0) {
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(fds[1], 1);
      dup2(null, 2);
      close(fds[0]);
      setenv("ORVEXPATH", toolkit.c_str(), 1);
      setenv("ORVEX_SCREEN", "sdl", 1);
      unsetenv("ORVEXDEBUG");
      execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    output_ = fds[0];
  }
  // A child process of the probe's own running body until it is stopped.
  explicit Program(const std::function<void()>& body) {
    started_ = bench::NowSeconds();
    pid_ = fork();
    if (pid_ == 0) {
      body();
      _exit(0);
    }
  }
  ~Program() {
    bench::StopChild(pid_);
    if (output_ >= 0) close(output_);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  double Started() const { return started_; }

  // The rectangles the program printed ("button", "gauge"), past whatever
  // it wrote before them; false when it printed none in time.
  bool ReadRects(Box& button, Box& gauge) {
    std::string text;
    pollfd p{output_, POLLIN, 0};
    const auto complete = [&] {
      const size_t at = text.find("gauge ");
      return at != std::string::npos && text.find('\n', at) != std::string::npos;
    };
    while (!complete() && poll(&p, 1, int(Timeout * 1000)) > 0) {
      char buffer[512];
      const ssize_t n = read(output_, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, size_t(n));
    }
    const size_t at = text.find("button ");
    return at != std::string::npos &&
           std::sscanf(text.c_str() + at, "button %d %d %d %d gauge %d %d %d %d", &button.x, &button.y, &button.w,
                       &button.h, &gauge.x, &gauge.y, &gauge.w, &gauge.h) == 8;
  }

  long ResidentKiB() const { return bench::ResidentKiB(pid_); }

  double CpuSeconds() const { return ProcessCpuSeconds(pid_); }

  // System calls that wrote (to the X server, mostly) so far: each write
  // wakes the server, which may then take the processor from the program.
  double Writes() const {
    std::ifstream io("/proc/" + std::to_string(pid_) + "/io");
    return FieldsSum(io, {"syscw:"});
  }

  // Context switches of all the process's threads so far, voluntary (it
  // slept) and not (it was put aside).
  double Switches() const {
    return SumOverTasks(pid_, "status", [](std::istream& in) {
      return FieldsSum(in, {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"});
    });
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  double started_ = 0;
};

struct Figures {
  bool ok = false;
  double start = 0;         // seconds
  double residentKiB = 0;
  double idleShare = 0;     // of one core
  double idleSwitches = 0;  // per second
  double idleWrites = 0;    // per second
  double cpuPerMove = 0;    // seconds
  double switchesPerMove = 0;
  double pressP50 = 0, pressP99 = 0, releaseP99 = 0;
  int clicksSeen = 0;
  double writesPerClick = 0;   // press and release, beyond idling
  double repaintWall = 0, repaintCpu = 0, repaintSwitches = 0;
  int repaintsSeen = 0;
  double serverIdleShare = 0;   // of one core, while the program idles
  // Per repaint with nothing watching the screen; the server's < 0: not known.
  double unwatchedCpu = 0, unwatchedServerCpu = 0;
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

// Waits until the screen has not changed for a while; its hash then.
uint64_t SettledScreen(Server& server) {
  uint64_t last = server.ScreenHash();
  double since = bench::NowSeconds();
  const double start = since;
  while (bench::NowSeconds() - since < 0.5 && bench::NowSeconds() - start < Timeout) {
    Sleep(0.01);
    const uint64_t now = server.ScreenHash();
    if (now != last) since = bench::NowSeconds();
    last = now;
  }
  return last;
}

// Seconds from the fork to the screen first holding the settled picture.
double StartUp(Server& server, const std::string& path, const std::string& toolkit, uint64_t settled) {
  server.Move(0, 0);
  server.ResetFocus();
  Program program(path, toolkit);
  while (bench::NowSeconds() - program.Started() < Timeout) {
    const uint64_t now = server.ScreenHash();
    if (now == settled) return bench::NowSeconds() - program.Started();
  }
  return -1;
}

class Random {
 public:
  double Phase() { return std::uniform_real_distribution<double>(0, RefreshSeconds)(engine_); }

 private:
  std::mt19937 engine_{19};
};

// Waits for the program's window of the peers' size to be on the screen;
// false when it did not come in time.
bool AwaitWindow(Server& server, Box& window) {
  const double start = bench::NowSeconds();
  while (!server.FindWindow(Width, Height, window)) {
    if (bench::NowSeconds() - start >= Timeout) return false;
    Sleep(0.01);
  }
  return true;
}

// One program's side of the clicks: its latencies and writes over the
// rounds, and its own sequence of waits.
struct ClickSide {
  std::string path;
  double idleWrites = 0;   // per second
  Random random;
  std::vector<double> presses, releases;
  double writes = 0;
};

// A round of clicks on a fresh run of the program: presses and releases of
// the button, latencies to the first changed pixel of its upper left quarter
// (where the pointer, at its lower right, is not), and the program's writes.
// A first click, not counted, lets each program do what it does once (SDL
// takes the pointer again after seeing it enter; FLTK reads its preferences).
void ClickRound(Server& server, const std::string& toolkit, ClickSide& side) {
  server.Move(0, 0);
  server.ResetFocus();
  Program program(side.path, toolkit);
  Box button, gauge, window;
  if (!program.ReadRects(button, gauge)) return;
  AwaitWindow(server, window);
  SettledScreen(server);
  const int x = window.x + button.x + button.w * 3 / 4, y = window.y + button.y + button.h * 3 / 4;
  const Box watched{window.x + button.x, window.y + button.y, button.w / 2, button.h / 2};
  std::vector<double> ignored;
  const auto step = [&](int i, bool press, std::vector<double>& latencies) {
    server.Move(x + (i & 1), y);
    Sleep(side.random.Phase());
    const std::vector<uint32_t> before = server.Pixels(watched);
    server.Button(press);
    const double latency = server.UntilChanged(watched, before, bench::NowSeconds());
    if (latency >= 0) latencies.push_back(latency);
    Sleep(0.02);
  };
  step(1, true, ignored);
  step(1, false, ignored);
  const double writes = program.Writes(), start = bench::NowSeconds();
  for (int i = 0; i < ClicksPerRound; ++i) {
    step(i, true, side.presses);
    step(i, false, side.releases);
  }
  side.writes += std::max(0.0, program.Writes() - writes - side.idleWrites * (bench::NowSeconds() - start));
}

// The clicks in rounds that alternate the two programs (one, the other, the
// other, the one...), so that both meet the same load of the machine: taken
// one after the other, each program's tail was the load of its own half
// minute, and the ratio of the two p99s moved from 0.4 to 3.5 on the same
// code.
void Clicks(Server& server, const std::string& toolkit, const std::string& orvex, const std::string& fltk,
            Figures& o, Figures& k) {
  ClickSide sides[2];
  sides[0].path = orvex;
  sides[0].idleWrites = o.idleWrites;
  sides[1].path = fltk;
  sides[1].idleWrites = k.idleWrites;
  for (int round = 0; round < ClickCount / ClicksPerRound; ++round)
    for (int turn = 0; turn < 2; ++turn) ClickRound(server, toolkit, sides[(round + turn) % 2]);
  for (int i = 0; i < 2; ++i) {
    Figures& f = i == 0 ? o : k;
    const ClickSide& side = sides[i];
    f.clicksSeen = int(std::min(side.presses.size(), side.releases.size()));
    f.pressP50 = Percentile(side.presses, 0.5);
    f.pressP99 = Percentile(side.presses, 0.99);
    f.releaseP99 = Percentile(side.releases, 0.99);
    f.writesPerClick = side.writes / ClickCount;
  }
  std::fprintf(stderr, "clicks: press p99 %.3g ms and %.3g ms (%d and %d seen)\n", o.pressP99 * 1e3,
               k.pressP99 * 1e3, o.clicksSeen, k.clicksSeen);
}

// CPU a program spent from cpu at start, beyond what it spends idling over
// the same time: the share of the work itself.
double BeyondIdle(const Program& program, double cpu, double start, double idleShare) {
  return std::max(0.0, program.CpuSeconds() - cpu - idleShare * (bench::NowSeconds() - start));
}

// The same for context switches, from switches at start.
double SwitchesBeyondIdle(const Program& program, double switches, double start, double idleRate) {
  return std::max(0.0, program.Switches() - switches - idleRate * (bench::NowSeconds() - start));
}

// XTest motions across the window, zigzag, at a mouse's pace.
void PointerMoves(Server& server, Program& program, const Box& window, Figures& f) {
  const double before = program.CpuSeconds(), switches = program.Switches(), start = bench::NowSeconds();
  int x = 20, y = 40, dx = 7, dy = 3;
  for (int i = 0; i < Moves; ++i) {
    x += dx;
    y += dy;
    if (x < 10 || x > window.w - 10) dx = -dx;
    if (y < 30 || y > window.h - 10) dy = -dy;
    server.Move(window.x + x, window.y + y);
    Sleep(MoveSpacing);
  }
  Sleep(0.2);
  f.cpuPerMove = BeyondIdle(program, before, start, f.idleShare) / Moves;
  f.switchesPerMove = SwitchesBeyondIdle(program, switches, start, f.idleSwitches) / Moves;
}

void Repaints(Server& server, Program& program, const Box& window, const Box& gauge, Figures& f) {
  const Box watched{window.x + gauge.x, window.y + gauge.y, gauge.w, gauge.h};
  server.Move(window.x + window.w - 5, window.y + window.h - 5);
  Sleep(0.1);
  std::vector<double> walls;
  const double cpu = program.CpuSeconds(), switches = program.Switches(), start = bench::NowSeconds();
  for (int i = 0; i < RepaintCount; ++i) {
    const std::vector<uint32_t> before = server.Pixels(watched);
    const double sent = bench::NowSeconds();
    server.Key(XK_F5);
    const double wall = server.UntilChanged(watched, before, sent);
    if (wall >= 0) walls.push_back(wall);
    Sleep(0.03);
  }
  f.repaintCpu = BeyondIdle(program, cpu, start, f.idleShare) / RepaintCount;
  f.repaintSwitches = SwitchesBeyondIdle(program, switches, start, f.idleSwitches) / RepaintCount;
  f.repaintWall = bench::Median(walls);
  f.repaintsSeen = int(walls.size());
}

// The same keys with nothing reading the screen (the pixels the repaints
// above poll for keep the server busy): the client's CPU and the X server's
// per repaint, each beyond its idling. The server also takes the keys from
// XTest, the same for both programs.
void UnwatchedRepaints(Server& server, Program& program, Figures& f) {
  const pid_t serverPid = server.Pid();
  const double cpu = program.CpuSeconds(), serverCpu = ProcessCpuSeconds(serverPid), start = bench::NowSeconds();
  for (int i = 0; i < RepaintCount; ++i) {
    server.Key(XK_F5);
    Sleep(0.03);
  }
  Sleep(0.1);
  const double spent = bench::NowSeconds() - start;
  f.unwatchedCpu = BeyondIdle(program, cpu, start, f.idleShare) / RepaintCount;
  const double serverSpent = ProcessCpuSeconds(serverPid) - serverCpu - f.serverIdleShare * spent;
  f.unwatchedServerCpu = serverPid < 0 ? -1 : std::max(0.0, serverSpent) / RepaintCount;
}

bool StartOnly() {
  const char* only = std::getenv("PEER_PROBE_START_ONLY");
  return only && std::strcmp(only, "1") == 0;
}

// What the program spends idling for seconds, per second: CPU, context
// switches and writes; and the X server's CPU meanwhile.
void Idle(const Program& program, pid_t serverPid, double seconds, Figures& f) {
  const double cpu = program.CpuSeconds(), switches = program.Switches(), writes = program.Writes(),
               serverCpu = ProcessCpuSeconds(serverPid), start = bench::NowSeconds();
  Sleep(seconds);
  const double idled = bench::NowSeconds() - start;
  f.idleShare = (program.CpuSeconds() - cpu) / idled;
  f.serverIdleShare = (ProcessCpuSeconds(serverPid) - serverCpu) / idled;
  f.idleSwitches = (program.Switches() - switches) / idled;
  f.idleWrites = (program.Writes() - writes) / idled;
}

// Everything but the start-up and the clicks, on one run of the program;
// the settled picture for the start-up runs.
Figures Measure(Server& server, const std::string& path, const std::string& toolkit, uint64_t& settled) {
  Figures f;
  server.Move(0, 0);
  server.ResetFocus();
  Program program(path, toolkit);
  Box button, gauge, window;
  if (!program.ReadRects(button, gauge)) return f;
  AwaitWindow(server, window);
  std::fprintf(stderr, "%s: settling, idling, moves, repaints\n", path.c_str());
  settled = SettledScreen(server);
  f.residentKiB = double(program.ResidentKiB());
  f.ok = true;
  if (StartOnly()) return f;
  Idle(program, server.Pid(), IdleSeconds, f);
  PointerMoves(server, program, window, f);
  std::fprintf(stderr, "  idle %.3g%%, %.3g us and %.3g switches a move\n", f.idleShare * 100, f.cpuPerMove * 1e6,
               f.switchesPerMove);
  Repaints(server, program, window, gauge, f);
  std::fprintf(stderr, "  repaint %.3g ms (%d seen)\n", f.repaintWall * 1e3, f.repaintsSeen);
  UnwatchedRepaints(server, program, f);
  return f;
}

// The least an X client does for a pointer move: a window of the peers'
// size where they are (the middle of the screen) hearing the pointer's moves,
// each event read and nothing else done. Runs in a child process, on a
// connection of its own.
void BareClient() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  const int screen = DefaultScreen(display);
  const Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), (DisplayWidth(display, screen) - Width) / 2,
                          (DisplayHeight(display, screen) - Height) / 2, Width, Height, 0, 0, 0);
  XSelectInput(display, window, PointerMotionMask);
  XMapWindow(display, window);
  for (XEvent event;;) XNextEvent(display, &event);
}

// The bare client's idle CPU and CPU per pointer move.
Figures MeasureBare(Server& server) {
  Figures f;
  server.Move(0, 0);
  Program program(BareClient);
  Box window;
  if (!AwaitWindow(server, window)) return f;
  Sleep(0.5);
  Idle(program, server.Pid(), 1, f);
  PointerMoves(server, program, window, f);
  std::fprintf(stderr, "bare Xlib client: %.3g us a move\n", f.cpuPerMove * 1e6);
  f.ok = true;
  return f;
}

void Rows(const Figures& o, const Figures& k, const Figures& bare, double showLimit) {
  const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
  const std::string vs = "FLTK 1.3: ";
  bench::Row("beside FLTK: start-up to the complete first frame on the server", bench::Duration(o.start),
             vs + bench::Duration(k.start), ratio(o.start, k.start), "<= 1.0", bench::Met(o.start <= k.start));
  bench::Row("beside FLTK: resident memory", bench::Number(o.residentKiB / 1024, " MiB"),
             vs + bench::Number(k.residentKiB / 1024, " MiB"), ratio(o.residentKiB, k.residentKiB), "<= 1.4",
             bench::Met(o.residentKiB <= 1.4 * k.residentKiB));
  if (StartOnly()) return;
  bench::Row("beside FLTK: CPU idling 3 s (share of one core)", bench::Number(o.idleShare * 100, "%"),
             vs + bench::Number(k.idleShare * 100, "%"), ratio(o.idleShare, k.idleShare), "<= 1%",
             bench::Met(o.idleShare <= 0.01));
  bench::Row("beside FLTK: client CPU per pointer move (400 XTest moves, 4 ms apart)",
             bench::Duration(o.cpuPerMove), vs + bench::Duration(k.cpuPerMove), ratio(o.cpuPerMove, k.cpuPerMove),
             "<= 1.0", bench::Met(o.cpuPerMove <= k.cpuPerMove));
  if (bare.ok) {
    const std::string least = "bare Xlib client: ";
    bench::Row("client CPU per pointer move against the least an X client spends on it",
               bench::Duration(o.cpuPerMove), least + bench::Duration(bare.cpuPerMove),
               ratio(o.cpuPerMove, bare.cpuPerMove), "report", "report");
    bench::Row("FLTK 1.3: client CPU per pointer move against the same", bench::Duration(k.cpuPerMove),
               least + bench::Duration(bare.cpuPerMove), ratio(k.cpuPerMove, bare.cpuPerMove), "report",
               "report");
  }
  bench::Row("beside FLTK: context switches per pointer move, beyond idling", bench::Number(o.switchesPerMove),
             vs + bench::Number(k.switchesPerMove), ratio(o.switchesPerMove, k.switchesPerMove), "report",
             "report");
  const std::string clicks = " (" + std::to_string(o.clicksSeen) + " and " + std::to_string(k.clicksSeen) + " of " +
                             std::to_string(ClickCount) + ")";
  bench::Row("beside FLTK: press to changed pixels on the server, p50" + clicks, bench::Duration(o.pressP50),
             vs + bench::Duration(k.pressP50), ratio(o.pressP50, k.pressP50), "report", "report");
  bench::Row("beside FLTK: press to changed pixels on the server, p99" + clicks, bench::Duration(o.pressP99),
             vs + bench::Duration(k.pressP99), ratio(o.pressP99, k.pressP99), "<= 1.5",
             bench::Met(o.pressP99 <= 1.5 * k.pressP99));
  bench::Row("beside FLTK: release to changed pixels on the server, p99" + clicks, bench::Duration(o.releaseP99),
             vs + bench::Duration(k.releaseP99), ratio(o.releaseP99, k.releaseP99), "report", "report");
  bench::Row("beside FLTK: client writes per click (press and release), beyond idling",
             bench::Number(o.writesPerClick), vs + bench::Number(k.writesPerClick),
             ratio(o.writesPerClick, k.writesPerClick), "report", "report");
  const std::string repaints = " (" + std::to_string(o.repaintsSeen) + " and " + std::to_string(k.repaintsSeen) +
                               " of " + std::to_string(RepaintCount) + ")";
  bench::Row("beside FLTK: full repaint shown, key to pixels, median" + repaints, bench::Duration(o.repaintWall),
             vs + bench::Duration(k.repaintWall), ratio(o.repaintWall, k.repaintWall), "<= 1.0",
             bench::Met(o.repaintWall <= k.repaintWall));
  bench::Row("beside FLTK: full repaint shown, client CPU", bench::Duration(o.repaintCpu),
             vs + bench::Duration(k.repaintCpu), ratio(o.repaintCpu, k.repaintCpu), "<= 1.0",
             bench::Met(o.repaintCpu <= k.repaintCpu));
  bench::Row("beside FLTK: full repaint shown, context switches, beyond idling", bench::Number(o.repaintSwitches),
             vs + bench::Number(k.repaintSwitches), ratio(o.repaintSwitches, k.repaintSwitches), "report",
             "report");
  if (o.unwatchedServerCpu >= 0 && k.unwatchedServerCpu >= 0) {
    const double orvexBoth = o.unwatchedCpu + o.unwatchedServerCpu, fltkBoth = k.unwatchedCpu + k.unwatchedServerCpu;
    bench::Row("beside FLTK: full repaint, X server CPU (keys 30 ms apart, the screen unwatched)",
               bench::Duration(o.unwatchedServerCpu), vs + bench::Duration(k.unwatchedServerCpu),
               ratio(o.unwatchedServerCpu, k.unwatchedServerCpu), "report", "report");
    bench::Row("beside FLTK: full repaint, client and X server CPU together (the same keys)",
               bench::Duration(orvexBoth), vs + bench::Duration(fltkBoth), ratio(orvexBoth, fltkBoth), "report",
               "report");
  }
  bench::Row("full repaint shown, client CPU, against the machine's limit", bench::Duration(o.repaintCpu),
             "fill 640x480 + shared-memory put: " + bench::Duration(showLimit), ratio(o.repaintCpu, showLimit),
             "<= 3", bench::Met(o.repaintCpu <= 3 * showLimit));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s ORVEX_PEER FLTK_PEER\n", argv[0]);
    return 2;
  }
  Server server;
  if (!server.Usable()) {
    std::fprintf(stderr, "no X server with the XTest and shared-memory extensions (DISPLAY)\n");
    return 1;
  }
  const std::string orvex = std::filesystem::absolute(argv[1]).string();
  const std::string fltk = std::filesystem::absolute(argv[2]).string();
  const std::string toolkit = bench::MakeToolkitDirectory({Width, Height, 256});
  uint64_t orvexSettled = 0, fltkSettled = 0;
  Figures o = Measure(server, orvex, toolkit, orvexSettled);
  Figures k = Measure(server, fltk, toolkit, fltkSettled);
  if (o.ok && k.ok && !StartOnly()) Clicks(server, toolkit, orvex, fltk, o, k);
  const Figures bare = StartOnly() ? Figures{} : MeasureBare(server);
  std::vector<double> orvexStarts, fltkStarts;
  const int runs = StartOnly() ? 3 * StartRuns : StartRuns;
  for (int i = 0; i < runs && o.ok && k.ok; ++i) {
    orvexStarts.push_back(StartUp(server, orvex, toolkit, orvexSettled));
    fltkStarts.push_back(StartUp(server, fltk, toolkit, fltkSettled));
  }
  std::filesystem::remove_all(toolkit);
  if (!o.ok || !k.ok) {
    std::fprintf(stderr, "%s printed no rectangles or showed no window\n", o.ok ? fltk.c_str() : orvex.c_str());
    return 1;
  }
  o.start = bench::Median(orvexStarts);
  k.start = bench::Median(fltkStarts);
  Rows(o, k, bare, server.ShowFrameLimit());
  return 0;
}
