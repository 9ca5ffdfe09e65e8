#include "app_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "mecanism/setup.h"
#include "platform/clock/clock.h"
#include "platform/console/console.h"
#include "platform/screen/screen.h"

ToolkitDirectory::ToolkitDirectory(int width, int height, int colors) {
  TSetUp record{};
  std::snprintf(record.SystemFontName, sizeof record.SystemFontName, "HELV15");
  record.ScreenX = static_cast<int16_t>(width);
  record.ScreenY = static_cast<int16_t>(height);
  record.ScreenColors = static_cast<int16_t>(colors);
  record.DosVer1 = 6;
  record.DosVer2 = 22;
  unsigned char bytes[SetUpFileSize];
  EncodeSetUp(record, bytes);
  std::ofstream(Directory.File("ORVEX.CFG"), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes), SetUpFileSize);
  for (const char* file : {"GNU16.COL", "GNU256.COL"})
    std::filesystem::copy_file(std::string(ORVEX_TEST_DATA_DIR) + "/" + file, Directory.File(file));
}

TApp* RunningApp::App = nullptr;
ToolkitDirectory* RunningApp::Toolkit = nullptr;
testing_support::Environment* RunningApp::Settings = nullptr;

void RunningApp::SetUpTestSuite() {
  Toolkit = new ToolkitDirectory(640, 480, 32000);
  Settings = new testing_support::Environment;
  Settings->Set("ORVEXPATH", Toolkit->Directory.Path());
  Settings->Unset("ORVEXDEBUG");
  platform::clock::UseTestClock(0);
  platform::console::UseCapture();
  platform::screen::UseHeadless();
  App = new TApp("test_app");
}

void RunningApp::TearDownTestSuite() {
  delete App;
  App = nullptr;
  platform::clock::UseRealClock();
  delete Settings;
  delete Toolkit;
}
