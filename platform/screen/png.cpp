#include "platform/screen/png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform::screen {
namespace {

// libpng reports errors by longjmp; the message is kept for the caller.
void OnPngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

void ToRgb(const uint32_t* pixels, int width, png_byte* row) {
  for (int x = 0; x < width; ++x) {
    row[3 * x] = static_cast<png_byte>(pixels[x] >> 16);
    row[3 * x + 1] = static_cast<png_byte>(pixels[x] >> 8);
    row[3 * x + 2] = static_cast<png_byte>(pixels[x]);
  }
}

// Everything that may longjmp; it owns nothing, so a jump out leaks nothing.
// row: room for width RGB pixels.
bool Encode(PngWriter& w, std::FILE* file, const uint32_t* pixels, int width, int height, int pitch,
            png_byte* row) {
  if (setjmp(png_jmpbuf(w.png))) return false;
  png_init_io(w.png, file);
  png_set_IHDR(w.png, w.info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(w.png, w.info);
  for (int y = 0; y < height; ++y) {
    ToRgb(pixels + static_cast<size_t>(y) * pitch, width, row);
    png_write_row(w.png, row);
  }
  png_write_end(w.png, nullptr);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height, int pitch,
              std::string& error) {
  if (width <= 0 || height <= 0) {
    error = path + ": no frame has been shown";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  std::string pngError;
  PngWriter w;
  w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &pngError, OnPngError, OnPngWarning);
  w.info = w.png ? png_create_info_struct(w.png) : nullptr;
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  const bool encoded = w.info && Encode(w, file, pixels, width, height, pitch, row.data());
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !closed) {
    error = path + ": " + (pngError.empty() ? std::string("cannot be written") : pngError);
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace platform::screen
