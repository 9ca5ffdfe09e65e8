/*
 * Loads a library with dlopen and keeps the first failure, of the loading or of a lookup, as text;
 * from then on lookups return null without calling dlsym.
 */
#include "platform/screen/shared_library.h"

#include <dlfcn.h>

namespace platform::screen {

SharedLibrary::SharedLibrary(const char* name) : name_(name), handle_(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_) return;
  const char* why = dlerror();
  problem_ = why ? why : name_ + " cannot be loaded";
}

SharedLibrary::~SharedLibrary() {
  if (handle_) dlclose(handle_);
}

void* SharedLibrary::Symbol(const char* symbol) {
  if (!problem_.empty()) return nullptr;
  void* found = dlsym(handle_, symbol);
  if (!found) problem_ = name_ + " has no " + symbol;
  return found;
}

}  // namespace platform::screen
