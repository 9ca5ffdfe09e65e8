// A shared library opened at run time (dlopen) and closed with the object,
// for libraries the layer needs only now and then: while it does not use
// them, their pages are not in the process.
#ifndef ORVEX_PLATFORM_SCREEN_SHARED_LIBRARY_H
#define ORVEX_PLATFORM_SCREEN_SHARED_LIBRARY_H

#include <string>

namespace platform::screen {

class SharedLibrary {
 public:
  explicit SharedLibrary(const char* name);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Sets function to the library's function of that name; once one is
  // missing, or the library could not be opened, Problem says so and every
  // later Find does nothing.
  template <class Function>
  void Find(Function& function, const char* symbol) {
    function = reinterpret_cast<Function>(Symbol(symbol));
  }
  bool Loaded() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }

 private:
  void* Symbol(const char* symbol);

  std::string name_;
  void* handle_ = nullptr;
  std::string problem_;
};

}  // namespace platform::screen

#endif
