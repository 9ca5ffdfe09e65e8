/*
 * Formats in two passes, one to measure and one to write, so text_ grows to fit.
 */
#include "lbmpieces/line.h"

#include <cstdarg>
#include <cstdio>

void TLine::Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The measuring pass uses up args, so the writing pass needs its own copy.
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length > 0) {
    size_t start = text_.size();
    text_.resize(start + static_cast<size_t>(length) + 1);
    std::vsnprintf(text_.data() + start, static_cast<size_t>(length) + 1, format, again);
    text_.resize(start + static_cast<size_t>(length));
  }
  va_end(again);
}

std::string TLine::Take() {
  std::string line;
  line.swap(text_);
  return line;
}
