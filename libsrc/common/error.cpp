/*
 * Holds the toolkit's error state, turns error numbers into messages and provides allocation
 * helpers that report through it. Code that fails stores a number in Error and calls ErrorViewer,
 * by default FatalError, which asks the registered handlers for a text, shows it and ends the
 * process. InitError must come before other handlers are added, as it empties the table.
 */
#include "common/error.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/console/console.h"

namespace console = platform::console;

int Error = 0;
PErrorViewer ErrorViewer = FatalError;
PErrorHandler ErrorHandlers[MaxErrorHandlers];
int NbErrorHandlers = 0;

namespace {

constexpr int MessageSize = 100;
constexpr uint8_t FatalAttribute = 76;   // light red on red
constexpr uint8_t NormalAttribute = 7;

struct Message {
  int error;
  const char* text;
};

// The numbers of memory, files, the handler table and the object stream.
constexpr Message Messages[] = {
    {100, "Out of Memory"},
    {110, "Impossible to open a disk file"},
    {111, "Impossible to create a disk file"},
    {112, "Impossible to read in a disk file"},
    {113, "Impossible to write in a disk file"},
    {114, "Impossible to close a disk file"},
    {115, "Impossible to seek in a disk file"},
    {116, "Found unexpected End Of File"},
    {117, "Line Too long in a disk file"},
    {118, "Programmer: No more error handlers"},
    {119, "Damaged object file"},
};

int ErrorMessages(char* buffer) {
  for (const Message& message : Messages)
    if (message.error == Error) {
      // Cuts the text to 99 characters and a terminator, so the buffer needs MessageSize bytes.
      snprintf(buffer, MessageSize, "%s", message.text);
      return 1;
    }
  return 0;
}

}  // namespace

void InitError() {
  Error = 0;
  NbErrorHandlers = 0;
  ErrorViewer = FatalError;
  AddErrorHandler(ErrorMessages);
}

void DoneError() {}

void* SafeMAlloc(unsigned long size) {
  // malloc(0) may return null, which would pass for a lack of memory, so at least one byte is
  // requested.
  void* memory = malloc(size > 0 ? size : 1);
  if (!memory) Error = 100;
  return memory;
}

// Clearing the caller's pointer makes a second call on the same variable do nothing.
void SafeFree(void** variable) {
  if (!*variable) return;
  free(*variable);
  *variable = nullptr;
}

// Null comes back for a null text with Error untouched, or for a failed allocation with Error at
// 100.
char* SafeStrDup(const char* text) {
  if (!text) return nullptr;
  const size_t size = strlen(text) + 1;
  char* copy = static_cast<char*>(SafeMAlloc(size));
  if (copy) memcpy(copy, text, size);
  return copy;
}

// A viewer that returns after 118 leaves the table as it is.
void AddErrorHandler(PErrorHandler handler) {
  if (NbErrorHandlers == MaxErrorHandlers) {
    Error = 118;
    ErrorViewer();
    return;
  }
  ErrorHandlers[NbErrorHandlers++] = handler;
}

// Handlers are asked in the order they were added and the first to answer wins, so the built-in
// numbers come before those of other modules.
void GetErrorMessage(char* buffer) {
  for (int i = 0; i < NbErrorHandlers; ++i)
    if (ErrorHandlers[i](buffer)) return;
  snprintf(buffer, MessageSize, "Unknown Error n\xF8%d", Error);
}

void FatalError() {
  if (Error == 0) return;
  char message[MessageSize];
  GetErrorMessage(message);
  console::ResetTextMode();
  console::SetTextAttribute(FatalAttribute);
  console::ClearToEndOfLine();
  console::Write("Fatal system error\r\n");
  console::ClearToEndOfLine();
  console::Write(message);
  console::Write("\r\n");
  console::SetTextAttribute(NormalAttribute);
  console::Write("\r\n\r\n");
  // _exit runs no destructors or exit handlers, so the console must be restored here first.
  console::Restore();
  _exit(1);
}
