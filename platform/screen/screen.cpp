// Chooses the process's screen backend, once: ORVEX_SCREEN names it ("sdl" or
// "headless"); unset, the SDL window when a display can be opened. The
// headless screen plays ORVEX_SCRIPT; the SDL window records to ORVEX_RECORD.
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
};
Selection selection;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::unique_ptr<Backend> OpenHeadless(const std::string& scriptPath, std::string& error) {
  auto headless = std::make_unique<HeadlessScreen>();
  if (!scriptPath.empty() && !headless->PlayFile(scriptPath, error)) return nullptr;
  return headless;
}

std::unique_ptr<Backend> Choose(std::string& error) {
  const std::string wanted = Environment("ORVEX_SCREEN");
  if (wanted == "headless") return OpenHeadless(Environment("ORVEX_SCRIPT"), error);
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
    selection.backend = Choose(selection.error);
    if (!selection.backend) std::fprintf(stderr, "orvex: %s\n", selection.error.c_str());
  }
  return selection.backend.get();
}

const std::string& LastError() { return selection.error; }

Backend* UseHeadless(const std::string& scriptPath) {
  selection.made = true;
  selection.error.clear();
  selection.backend = OpenHeadless(scriptPath, selection.error);
  return selection.backend.get();
}

HeadlessScreen* Headless() { return dynamic_cast<HeadlessScreen*>(selection.backend.get()); }

}  // namespace platform::screen
