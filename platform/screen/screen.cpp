// Chooses the process's screen backend, once: ORVEX_SCREEN names it ("sdl" or
// "headless"); unset, the SDL window when a display can be opened. The
// headless screen plays ORVEX_SCRIPT, which it needs (without input a program
// would never end); the SDL window records to ORVEX_RECORD.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/screen/headless.h"
#include "platform/screen/screen.h"
#include "platform/screen/sdl_screen.h"

namespace platform::screen {
namespace {

struct Selection {
  bool made = false;
  std::unique_ptr<Backend> backend;
  std::string error;
  Failure failure = Failure::None;
};
Selection selection;
LossReport lossReport = nullptr;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::unique_ptr<Backend> OpenHeadless(const std::string& scriptPath, std::string& error) {
  auto headless = std::make_unique<HeadlessScreen>();
  if (!scriptPath.empty() && !headless->PlayFile(scriptPath, error)) return nullptr;
  return headless;
}

std::unique_ptr<Backend> Choose(std::string& error, Failure& failure) {
  const std::string wanted = Environment("ORVEX_SCREEN");
  failure = Failure::Display;
  if (wanted == "headless") {
    failure = Failure::Script;
    const std::string script = Environment("ORVEX_SCRIPT");
    if (script.empty()) {
      error = "ORVEX_SCREEN=headless needs ORVEX_SCRIPT, the script to play: without input the program would never end";
      return nullptr;
    }
    return OpenHeadless(script, error);
  }
  if (wanted != "sdl" && !wanted.empty()) {
    error = "ORVEX_SCREEN=" + wanted + " is not a screen (sdl or headless)";
    return nullptr;
  }
  std::unique_ptr<Backend> sdl = OpenSdlScreen(Environment("ORVEX_RECORD"), error);
  if (!sdl && wanted.empty()) error += "; ORVEX_SCREEN=headless runs without a display";
  return sdl;
}

}  // namespace

bool Backend::SetClipboard(const std::string& utf8) {
  clipboard_ = utf8;
  return true;
}

bool Backend::GetClipboard(std::string& utf8) {
  utf8 = clipboard_;
  return true;
}

Backend* Current() {
  if (!selection.made) {
    selection.made = true;
    selection.backend = Choose(selection.error, selection.failure);
    if (selection.backend) selection.failure = Failure::None;
    else std::fprintf(stderr, "orvex: %s\n", selection.error.c_str());
  }
  return selection.backend.get();
}

const std::string& LastError() { return selection.error; }

Failure LastFailure() { return selection.failure; }

void SetLossReport(LossReport report) { lossReport = report; }

// A display lost again while the exit handlers run ends the process there.
void EndOnLostDisplay(const std::string& message) {
  static bool ending = false;
  if (ending) _exit(1);
  ending = true;
  if (lossReport) lossReport(message.c_str());
  else std::fprintf(stderr, "orvex: %s\n", message.c_str());
  std::exit(1);
}

Backend* UseHeadless(const std::string& scriptPath) {
  selection.made = true;
  selection.error.clear();
  selection.backend = OpenHeadless(scriptPath, selection.error);
  selection.failure = selection.backend ? Failure::None : Failure::Script;
  return selection.backend.get();
}

HeadlessScreen* Headless() { return dynamic_cast<HeadlessScreen*>(selection.backend.get()); }

}  // namespace platform::screen
