// Writing captures as PNG files. libpng is opened for each file and closed
// after (a program that takes no capture does not carry it and zlib).
#include "platform/screen/png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/screen/shared_library.h"

#ifndef ORVEX_PNG_LIBRARY
#define ORVEX_PNG_LIBRARY "libpng16.so.16"
#endif

namespace platform::screen {
namespace {

// libpng under its shared-object name (ORVEX_PNG_LIBRARY, set by the build),
// and the functions a capture calls.
struct PngLibrary {
  PngLibrary() : library(ORVEX_PNG_LIBRARY) {
    library.Find(CreateWriteStruct, "png_create_write_struct");
    library.Find(CreateInfoStruct, "png_create_info_struct");
    library.Find(DestroyWriteStruct, "png_destroy_write_struct");
    library.Find(GetErrorPtr, "png_get_error_ptr");
    library.Find(Longjmp, "png_longjmp");
    library.Find(SetLongjmpFn, "png_set_longjmp_fn");
    library.Find(InitIo, "png_init_io");
    library.Find(SetIhdr, "png_set_IHDR");
    library.Find(WriteInfo, "png_write_info");
    library.Find(WriteRow, "png_write_row");
    library.Find(WriteEnd, "png_write_end");
  }

  SharedLibrary library;
  decltype(&png_create_write_struct) CreateWriteStruct = nullptr;
  decltype(&png_create_info_struct) CreateInfoStruct = nullptr;
  decltype(&png_destroy_write_struct) DestroyWriteStruct = nullptr;
  decltype(&png_get_error_ptr) GetErrorPtr = nullptr;
  decltype(&png_longjmp) Longjmp = nullptr;
  decltype(&png_set_longjmp_fn) SetLongjmpFn = nullptr;
  decltype(&png_init_io) InitIo = nullptr;
  decltype(&png_set_IHDR) SetIhdr = nullptr;
  decltype(&png_write_info) WriteInfo = nullptr;
  decltype(&png_write_row) WriteRow = nullptr;
  decltype(&png_write_end) WriteEnd = nullptr;
};

// The library while a file is written, for the error callback.
const PngLibrary* writing = nullptr;

// libpng reports errors by longjmp; the message is kept for the caller.
void OnPngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(writing->GetErrorPtr(png)) = message;
  writing->Longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

struct PngWriter {
  explicit PngWriter(const PngLibrary& library) : lib(library) { writing = &lib; }
  ~PngWriter() {
    if (png) lib.DestroyWriteStruct(&png, &info);
    writing = nullptr;
  }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  const PngLibrary& lib;
  png_structp png = nullptr;
  png_infop info = nullptr;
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
  const PngLibrary& lib = w.lib;
  if (setjmp(*lib.SetLongjmpFn(w.png, longjmp, sizeof(jmp_buf)))) return false;
  lib.InitIo(w.png, file);
  lib.SetIhdr(w.png, w.info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
              PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  lib.WriteInfo(w.png, w.info);
  for (int y = 0; y < height; ++y) {
    ToRgb(pixels + static_cast<size_t>(y) * pitch, width, row);
    lib.WriteRow(w.png, row);
  }
  lib.WriteEnd(w.png, nullptr);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height, int pitch,
              std::string& error) {
  if (width <= 0 || height <= 0) {
    error = path + ": no frame has been shown";
    return false;
  }
  const PngLibrary lib;
  if (!lib.library.Loaded()) {
    error = path + ": " + lib.library.Problem();
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  std::string pngError;
  PngWriter w(lib);
  w.png = lib.CreateWriteStruct(PNG_LIBPNG_VER_STRING, &pngError, OnPngError, OnPngWarning);
  w.info = w.png ? lib.CreateInfoStruct(w.png) : nullptr;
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
