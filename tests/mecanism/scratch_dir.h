// A fixture for tests that touch files: a private directory serves as
// OrvexPath, Error is cleared before and after each test, and environment
// variables set through Environment are put back.
#ifndef ORVEX_TESTS_MECANISM_SCRATCH_DIR_H
#define ORVEX_TESTS_MECANISM_SCRATCH_DIR_H

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/basic.h"
#include "common/error.h"
#include "support/scratch.h"

using Bytes = std::vector<unsigned char>;

class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SavedOrvexPath = OrvexPath;
    OrvexPath = DirectoryPath.data();
    Error = 0;
  }

  void TearDown() override {
    Error = 0;
    OrvexPath = SavedOrvexPath;
  }

  std::string PathOf(const char* name) const { return Directory.File(name); }

  Bytes ReadBytes(const char* name) const {
    std::string bytes = testing_support::FileBytes(PathOf(name));
    return Bytes(bytes.begin(), bytes.end());
  }

  void WriteBytes(const char* name, const Bytes& bytes) const {
    std::ofstream out(PathOf(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  testing_support::ScratchDirectory Directory;
  std::string DirectoryPath = Directory.Path();
  testing_support::Environment Environment;
  char* SavedOrvexPath = nullptr;
};

#endif
