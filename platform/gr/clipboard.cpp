// The clipboard of the screen backend, with code page 437 on the toolkit's
// side. Before a graphics mode the process's backend is asked (one is chosen
// then, as a graphics mode would).
#include <string>

#include "platform/console/cp437.h"
#include "platform/gr/layer.h"

namespace {

platform::screen::Backend* ClipboardOwner() {
  platform::screen::Backend* backend = platform::gr::OpenBackend();
  return backend ? backend : platform::screen::Current();
}

}  // namespace

extern "C" {

int GrSetClipboardText(const char* text) {
  platform::screen::Backend* backend = ClipboardOwner();
  if (!backend || !text) return 0;
  const std::string_view cp437(text);
  // A code-page-437 byte takes at most 3 bytes of UTF-8.
  std::string utf8(cp437.size() * 3 + 1, '\0');
  utf8.resize(platform::console::Cp437ToUtf8(cp437, utf8.data(), static_cast<int>(utf8.size())));
  return backend->SetClipboard(utf8) ? 1 : 0;
}

int GrGetClipboardText(char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  platform::screen::Backend* backend = ClipboardOwner();
  std::string utf8;
  if (!backend || !backend->GetClipboard(utf8)) return 0;
  return platform::console::Utf8ToCp437(utf8, buffer, size);
}

}  // extern "C"
