// Fixture of the display tests: the headless screen and the capture console,
// a fresh directory as OrvexPath with the debug log and the build's colour
// files in it, and helpers that set a graphics mode and read what was drawn
// or logged.
#ifndef ORVEX_TESTS_DISPLAY_DISPLAY_FIXTURE_H
#define ORVEX_TESTS_DISPLAY_DISPLAY_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/basic.h"
#include "common/debug.h"
#include "common/error.h"
#include "platform/console/console.h"
#include "platform/gr/gr.h"
#include "platform/screen/screen.h"
#include "support/toolkit_directory.h"

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Toolkit.emplace();
    Directory = Toolkit->Path();
    SavedOrvexPath = OrvexPath;
    OrvexPath = Directory.data();
    setenv("ORVEXDEBUG", (Directory + "DEBUG.TXT").c_str(), 1);
    InitDebug(1);
    InitError();
    platform::screen::UseHeadless();
    platform::console::UseCapture();
  }

  void TearDown() override {
    GrSetMode(GR_80_25_text);
    Error = 0;
    OrvexPath = SavedOrvexPath;
    Toolkit.reset();
  }

  static void SetMode(int width, int height, int colors) {
    ASSERT_NE(GrSetMode(GR_width_height_color_graphics, width, height, GrColor(colors)), 0);
  }

  std::string PathOf(const char* name) const { return Directory + name; }

  std::string ReadFile(const char* name) const { return testing_support::FileBytes(PathOf(name)); }

  void WriteFile(const char* name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }

  // The debug log as written since InitDebug, header included (CR LF lines).
  std::string DebugLog() const { return ReadFile("DEBUG.TXT"); }

  std::optional<TToolkitDirectory> Toolkit;
  std::string Directory;   // Toolkit's path, OrvexPath meanwhile
  char* SavedOrvexPath = nullptr;
};

// The components of a colour value as the screen shows them.
struct TShown {
  int r, g, b;
  bool operator==(const TShown&) const = default;
};

inline TShown Shown(GrColor c) {
  TShown s{};
  GrQueryColor(c, &s.r, &s.g, &s.b);
  return s;
}

// Palettes keep 6 bits per component.
inline bool SameColor(TShown a, int r, int g, int b) {
  return a.r >> 2 == r >> 2 && a.g >> 2 == g >> 2 && a.b >> 2 == b >> 2;
}

inline std::ostream& operator<<(std::ostream& o, const TShown& s) {
  return o << "(" << s.r << "," << s.g << "," << s.b << ")";
}

#endif
