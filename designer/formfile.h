// Forms as bytes and files: what the designer writes (the object record of
// the form, without the editor's own zones and without the passing state
// bits), and what it accepts when it reads one (a single record holding a
// window with gadgets inside).
#ifndef ORVEX_DESIGNER_FORMFILE_H
#define ORVEX_DESIGNER_FORMFILE_H

#include <string>

#include "mecanism/memdisk.h"

class TWindow;

// The largest form the designer accepts, in pixels each way, and the bound of
// every coordinate inside it.
constexpr int MaxFormSize = 4096;
constexpr int MaxFormCoordinate = 16384;

// The form's record as WriteObject writes it, with the mouse, selection,
// press and highlight bits of every object cleared and the window's colour
// group byte given as colorGroup; the form itself is left as it was. Empty
// with Error set when writing failed.
TBytes FormBytes(TWindow* form, char colorGroup);

// The form held by bytes, or null with the reason in error: the stream's own
// error (a damaged or short file), or a record the designer does not edit
// (not a window, a menu, a window or menu inside it, coordinates out of
// bounds, more than one record). Error is left at 0.
TWindow* FormFromBytes(const TBytes& bytes, std::string& error);

// The bytes of a file, or false with the reason in error.
bool ReadFileBytes(const std::string& path, TBytes& bytes, std::string& error);
// Writes bytes to path through a new file beside it that then replaces it, so
// that a failed save leaves the old file whole; false with the reason.
bool WriteFileBytes(const std::string& path, const TBytes& bytes, std::string& error);

#endif
