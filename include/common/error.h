// Process-wide error number, the chain of message functions that turn it into
// text, and the replaceable viewer that shows it (by default a red text screen,
// then exit status 1).
#ifndef ORVEX_COMMON_ERROR_H
#define ORVEX_COMMON_ERROR_H

using PErrorViewer = void (*)();
// Copies the message of the current Error into buffer (100 bytes) and returns 1
// when it knows the number; else returns 0 and leaves buffer alone.
using PErrorHandler = int (*)(char* buffer);

constexpr int MaxErrorHandlers = 50;

extern int Error;                  // 0 = no error; sticky until a caller clears it
extern PErrorViewer ErrorViewer;   // FatalError after InitError
extern PErrorHandler ErrorHandlers[MaxErrorHandlers];
extern int NbErrorHandlers;

void InitError();
void DoneError();

// Allocates size bytes; on failure sets Error to 100 and returns null.
void* SafeMAlloc(unsigned long size);
// Frees *variable when not null and sets it to null.
void SafeFree(void** variable);
template <class T>
void SafeFree(T*& variable) {
  void* p = variable;
  SafeFree(&p);
  variable = nullptr;
}

// A copy of text from SafeMAlloc, to be freed with SafeFree; null for a null
// text or when memory runs out.
char* SafeStrDup(const char* text);

// Appends handler; the 51st sets Error 118 and calls ErrorViewer.
void AddErrorHandler(PErrorHandler handler);
// The message of Error from the first handler that knows it, else the fallback
// "Unknown Error n\xF8%d". buffer holds 100 bytes.
void GetErrorMessage(char* buffer);
// Default viewer: returns when Error is 0; else text mode, red report, exit(1)
// at once (no exit handlers), with the terminal restored.
void FatalError();

#endif
