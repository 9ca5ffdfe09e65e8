// Shows the start-up banner on the real terminal, then echoes key codes until
// 'q' or the end of input, for the terminal check (banner_on_terminal.sh).
#include "common/basic.h"
#include "common/debug.h"
#include "common/error.h"
#include "platform/console/console.h"

namespace console = platform::console;

int main(int, char** argv) {
  InitDebug(1);
  InitError();
  InitBasic(argv[0]);
  console::StdOut("keys:");
  for (int key = console::ReadKey(); key >= 0 && key != 'q'; key = console::ReadKey())
    console::StdOutPrintf(" %d", key);
  console::StdOut("\nbye\n");
  DoneBasic();
  DoneError();
  DoneDebug();
  return 0;
}
