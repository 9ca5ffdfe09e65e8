// A fixture for tests that touch files: a fresh directory serves as OrvexPath,
// and Error is cleared before and after each test.
#ifndef ORVEX_TESTS_MECANISM_SCRATCH_DIR_H
#define ORVEX_TESTS_MECANISM_SCRATCH_DIR_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/basic.h"
#include "common/error.h"

using Bytes = std::vector<unsigned char>;

class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-mecanism-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Directory = pattern + "/";
    SavedOrvexPath = OrvexPath;
    OrvexPath = Directory.data();
    Error = 0;
  }

  void TearDown() override {
    Error = 0;
    OrvexPath = SavedOrvexPath;
    std::filesystem::remove_all(Directory);
  }

  std::string PathOf(const char* name) const { return Directory + name; }

  Bytes ReadBytes(const char* name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }

  void WriteBytes(const char* name, const Bytes& bytes) const {
    std::ofstream out(PathOf(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::string Directory;
  char* SavedOrvexPath = nullptr;
};

#endif
