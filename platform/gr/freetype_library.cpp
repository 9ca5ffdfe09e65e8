// Opening FreeType under its shared-object name (ORVEX_FREETYPE_LIBRARY, set
// by the build from the library it was configured with).
#include "platform/gr/freetype_library.h"

#ifndef ORVEX_FREETYPE_LIBRARY
#define ORVEX_FREETYPE_LIBRARY "libfreetype.so.6"
#endif

namespace platform::gr {

FreeTypeLibrary::FreeTypeLibrary() : library_(ORVEX_FREETYPE_LIBRARY) {
  library_.Find(InitFreeType, "FT_Init_FreeType");
  library_.Find(DoneFreeType, "FT_Done_FreeType");
  library_.Find(NewFace, "FT_New_Face");
  library_.Find(NewMemoryFace, "FT_New_Memory_Face");
  library_.Find(DoneFace, "FT_Done_Face");
  library_.Find(SelectSize, "FT_Select_Size");
  library_.Find(SelectCharmap, "FT_Select_Charmap");
  library_.Find(GetCharIndex, "FT_Get_Char_Index");
  library_.Find(LoadGlyph, "FT_Load_Glyph");
  library_.Find(GzipUncompress, "FT_Gzip_Uncompress");
}

}  // namespace platform::gr
