// Export as C++: a function that builds the form in code, for authors who
// want no object file. The function returns the form, not inserted; its
// object record is the one the designer saves (icons of buttons other than
// OK and Cancel excepted, which code cannot name).
#ifndef ORVEX_DESIGNER_EXPORT_H
#define ORVEX_DESIGNER_EXPORT_H

#include <string>

class TWindow;

// The source text: a comment, the includes it needs and the function.
std::string ExportCpp(TWindow* form, const char* function);

#endif
