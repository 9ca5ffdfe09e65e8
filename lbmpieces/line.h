// The line collector: formatted text gathers in memory until the line is
// taken, so that each output line reaches its file in one write. A line may
// be of any length.
#ifndef ORVEX_LBMPIECES_LINE_H
#define ORVEX_LBMPIECES_LINE_H

#include <string>

class TLine {
 public:
  // Appends printf-formatted text.
  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The text collected so far; the collector is empty afterwards.
  std::string Take();

 private:
  std::string text_;
};

#endif
