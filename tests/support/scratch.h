// A private directory for one test, removed afterwards, and environment
// variables put back as they were.
#ifndef ORVEX_TESTS_SUPPORT_SCRATCH_H
#define ORVEX_TESTS_SUPPORT_SCRATCH_H

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

namespace testing_support {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    // mkdtemp writes the unique suffix over the six X's in place, so the pattern must be a
    // writable buffer, and the result is copied into path_ before pattern goes out of scope.
    std::string pattern = (std::filesystem::temp_directory_path() / "orvex-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchDirectory() { std::filesystem::remove_all(path_); }
  // The directory with a final '/'.
  std::string Path() const { return path_ + "/"; }
  std::string File(const std::string& name) const { return Path() + name; }

 private:
  std::string path_;
};

class Environment {
 public:
  void Set(const char* name, const std::string& value) {
    Remember(name);
    setenv(name, value.c_str(), 1);
  }
  void Unset(const char* name) {
    Remember(name);
    unsetenv(name);
  }
  ~Environment() {
    // An empty optional marks a variable that did not exist before; it is removed again rather
    // than set to an empty string.
    for (const auto& [name, value] : saved_)
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }

 private:
  void Remember(const char* name) {
    // Only the first change of a name is remembered, so Set followed by Unset still restores the
    // value from before the test.
    if (saved_.count(name)) return;
    const char* value = getenv(name);
    saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
  }
  std::map<std::string, std::optional<std::string>> saved_;
};

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testing_support

#endif
