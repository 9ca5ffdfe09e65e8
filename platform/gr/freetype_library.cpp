// Opening FreeType under its shared-object name (ORVEX_FREETYPE_LIBRARY, set
// by the build from the library it was configured with).
#include "platform/gr/freetype_library.h"

#include <dlfcn.h>

#include <type_traits>

#ifndef ORVEX_FREETYPE_LIBRARY
#define ORVEX_FREETYPE_LIBRARY "libfreetype.so.6"
#endif

namespace platform::gr {

FreeTypeLibrary::FreeTypeLibrary() : handle_(dlopen(ORVEX_FREETYPE_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
  if (!handle_) {
    const char* why = dlerror();
    problem_ = why ? why : ORVEX_FREETYPE_LIBRARY " cannot be loaded";
    return;
  }
  const auto find = [this](auto& function, const char* name) {
    if (!problem_.empty()) return;
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle_, name));
    if (!function) problem_ = std::string(ORVEX_FREETYPE_LIBRARY " has no ") + name;
  };
  find(InitFreeType, "FT_Init_FreeType");
  find(DoneFreeType, "FT_Done_FreeType");
  find(NewFace, "FT_New_Face");
  find(NewMemoryFace, "FT_New_Memory_Face");
  find(DoneFace, "FT_Done_Face");
  find(SelectSize, "FT_Select_Size");
  find(SelectCharmap, "FT_Select_Charmap");
  find(GetCharIndex, "FT_Get_Char_Index");
  find(LoadGlyph, "FT_Load_Glyph");
  find(GzipUncompress, "FT_Gzip_Uncompress");
}

FreeTypeLibrary::~FreeTypeLibrary() {
  if (handle_) dlclose(handle_);
}

}  // namespace platform::gr
