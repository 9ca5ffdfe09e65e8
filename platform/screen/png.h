// PNG files of shown frames (captures).
#ifndef ORVEX_PLATFORM_SCREEN_PNG_H
#define ORVEX_PLATFORM_SCREEN_PNG_H

#include <cstdint>
#include <string>

namespace platform::screen {

// Writes width x height pixels of 0x00RRGGBB (pitch in pixels) as an 8-bit
// RGB PNG; false with a message in error.
bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height,
              int pitch, std::string& error);

}  // namespace platform::screen

#endif
