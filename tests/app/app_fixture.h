// Fixtures of the application tests: a toolkit directory with a chosen
// configuration, and one application started for real for a whole suite,
// on the headless screen, the capture console and the test clock.
#ifndef ORVEX_TESTS_APP_APP_FIXTURE_H
#define ORVEX_TESTS_APP_APP_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "app.h"
#include "scratch.h"
#include "toolkit_directory.h"

class RunningApp : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  // The events posted on the application's stock, forgotten.
  static void ForgetPosted() { App->NbEventStock = 0; }

  static TApp* App;

 private:
  static TToolkitDirectory* Toolkit;
  static testing_support::Environment* Settings;
};

#endif
