// Linked into a build of the demonstration with -Wl,--wrap=_exit: every
// _exit (the fatal error screen ends the process that way, skipping the exit
// handlers, LeakSanitizer's included) first checks for leaks as a normal exit
// would, and ends with LeakSanitizer's status 23 when it found some.
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ORVEX_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVEX_LEAK_CHECK 1
#endif
#endif

#ifdef ORVEX_LEAK_CHECK
#include <sanitizer/lsan_interface.h>

namespace {
constexpr int LeaksFound = 23;
}
#endif

extern "C" [[noreturn]] void __real__exit(int status);

extern "C" [[noreturn]] void __wrap__exit(int status) {
#ifdef ORVEX_LEAK_CHECK
  if (__lsan_do_recoverable_leak_check() != 0) __real__exit(LeaksFound);
#endif
  __real__exit(status);
}
