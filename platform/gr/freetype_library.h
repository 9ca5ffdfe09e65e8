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

namespace platform::gr {

// The library, open for the object's lifetime, and the functions the font
// loader calls.
class FreeTypeLibrary {
 public:
  FreeTypeLibrary();
  ~FreeTypeLibrary();
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

  // Whether the library and every function below were found; else why not.
  bool Loaded() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }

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
  void* handle_ = nullptr;
  std::string problem_;
};

}  // namespace platform::gr

#endif
