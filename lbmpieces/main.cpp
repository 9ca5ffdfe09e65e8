// Entry of lbmpieces (see pieces.h).
#include <memory>

#include "lbmpieces/pieces.h"
#include "platform/console/console.h"

// Runs the tool on the current screen, then restores the console before returning its status.
int main() {
  auto pc = std::make_unique<platform::vga::Pc>(platform::screen::Current());
  int status = RunPieces(*pc);
  platform::console::Restore();
  return status;
}
