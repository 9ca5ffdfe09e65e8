// FreeType, loaded only while fonts are read. The layer needs it to turn a
// font file into its own form (fontfile.cpp) and never after, so it opens
// the library for that and closes it again: its code, which its start-up
// touches nearly whole, then leaves the process (some 0.7 MiB resident).
#ifndef ORVEX_PLATFORM_GR_FREETYPE_LIBRARY_H
#define ORVEX_PLATFORM_GR_FREETYPE_LIBRARY_H

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GZIP_H

#include <string>

#include "platform/screen/shared_library.h"

namespace platform::gr {

// The library, open for the object's lifetime, and the functions the font
// loader calls.
class FreeTypeLibrary {
 public:
  FreeTypeLibrary();

  // Whether the library and every function below were found; else why not.
  bool Loaded() const { return library_.Loaded(); }
  const std::string& Problem() const { return library_.Problem(); }

  decltype(&FT_Init_FreeType) InitFreeType = nullptr;
  decltype(&FT_Done_FreeType) DoneFreeType = nullptr;
  decltype(&FT_New_Face) NewFace = nullptr;
  decltype(&FT_New_Memory_Face) NewMemoryFace = nullptr;
  decltype(&FT_Done_Face) DoneFace = nullptr;
  decltype(&FT_Select_Size) SelectSize = nullptr;
  decltype(&FT_Select_Charmap) SelectCharmap = nullptr;
  decltype(&FT_Get_Char_Index) GetCharIndex = nullptr;
  decltype(&FT_Load_Glyph) LoadGlyph = nullptr;
  decltype(&FT_Gzip_Uncompress) GzipUncompress = nullptr;

 private:
  screen::SharedLibrary library_;
};

}  // namespace platform::gr

#endif
