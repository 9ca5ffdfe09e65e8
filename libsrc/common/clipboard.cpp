/*
 * Hands clipboard calls to the graphics library and returns its results unchanged.
 */
#include "common/clipboard.h"

#include "platform/gr/gr.h"

int SetClipboardText(const char* text) { return GrSetClipboardText(text); }

int GetClipboardText(char* buffer, int size) { return GrGetClipboardText(buffer, size); }
