/*
 * Starts one application per suite: the toolkit directory, environment, clock, console and screen
 * are put in place before TApp is built, and TApp is deleted before the environment and directory
 * it started from.
 */
#include "app_fixture.h"

#include "platform/clock/clock.h"
#include "platform/console/console.h"
#include "platform/screen/screen.h"

TApp* RunningApp::App = nullptr;
TToolkitDirectory* RunningApp::Toolkit = nullptr;
testing_support::Environment* RunningApp::Settings = nullptr;

void RunningApp::SetUpTestSuite() {
  Toolkit = new TToolkitDirectory();
  Toolkit->WriteSetUpFor(640, 480, 32000);
  Settings = new testing_support::Environment;
  Settings->Set("ORVEXPATH", Toolkit->Path());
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
