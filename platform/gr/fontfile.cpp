// Font files: the font-file lookup (the name as given, then the font path,
// then the build's fonts directory, then the installed one) and the loading
// of bitmap fonts through FreeType into code-page-437 fonts of the layer.
#include "platform/gr/fontfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/console/cp437.h"
#include "platform/gr/freetype_library.h"

namespace platform::gr {
namespace {

// Tried after the exact name, in this order.
constexpr const char* Extensions[] = {".pcf.gz", ".pcf", ".bdf"};

struct FontPathState {
  bool set = false;              // GrSetFontPath was given a list
  std::vector<std::string> dirs;
};
FontPathState fontPath;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Directories of a list split on ':', ';' or blanks, each ending in '/'.
std::vector<std::string> SplitPath(const char* list) {
  std::vector<std::string> dirs;
  std::string dir;
  for (const char* p = list;; ++p) {
    if (*p == '\0' || *p == ':' || *p == ';' || IsBlank(*p)) {
      if (!dir.empty()) dirs.push_back(dir.ends_with('/') ? dir : dir + '/');
      dir.clear();
      if (*p == '\0') break;
    } else {
      dir += *p;
    }
  }
  return dirs;
}

// The font path: GrSetFontPath's list, else GRXFONT's.
std::vector<std::string> FontPathDirs() {
  const char* env = std::getenv("GRXFONT");
  return fontPath.set ? fontPath.dirs : SplitPath(env ? env : "");
}

// The directories after the font path.
std::vector<std::string> BuiltInDirs() {
  std::vector<std::string> dirs;
#ifdef ORVEX_BUILD_FONT_DIR
  dirs.push_back(std::string(ORVEX_BUILD_FONT_DIR) + "/");
#endif
#ifdef ORVEX_INSTALLED_FONT_DIR
  dirs.push_back(std::string(ORVEX_INSTALLED_FONT_DIR) + "/");
#endif
  return dirs;
}

std::vector<std::string> SearchDirs() {
  std::vector<std::string> dirs = FontPathDirs();
  for (std::string& dir : BuiltInDirs()) dirs.push_back(std::move(dir));
  return dirs;
}

std::string Joined(const std::vector<std::string>& dirs) {
  std::string text;
  for (const std::string& dir : dirs) text += (text.empty() ? "" : " ") + dir;
  return text;
}

// The search in words: the font path and where it comes from, then the rest.
std::string SearchInWords() {
  const std::vector<std::string> path = FontPathDirs();
  std::string text = fontPath.set ? "the font path " : "GRXFONT ";
  text += path.empty() ? "(none)" : "(" + Joined(path) + ")";
  const std::vector<std::string> builtIn = BuiltInDirs();
  if (!builtIn.empty()) text += ", then " + Joined(builtIn);
  return text;
}

// Leading blanks skipped; the name ends at the next blank.
std::string_view TrimmedName(const char* name) {
  if (!name) return {};
  while (IsBlank(*name)) ++name;
  size_t length = 0;
  while (name[length] != '\0' && !IsBlank(name[length])) ++length;
  return {name, length};
}

bool IsReadableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), R_OK) == 0;
}

// The exact name in dir, then the name with each extension; "" when none.
std::string FindIn(const std::string& dir, std::string_view name) {
  const std::string base = dir + std::string(name);
  if (IsReadableFile(base)) return base;
  for (const char* extension : Extensions)
    if (IsReadableFile(base + extension)) return base + extension;
  return {};
}

std::string FindFontFile(std::string_view name) {
  if (name.empty()) return {};
  std::string found = FindIn("", name);
  if (!found.empty() || name.front() == '/') return found;
  for (const std::string& dir : SearchDirs()) {
    found = FindIn(dir, name);
    if (!found.empty()) return found;
  }
  return {};
}

// ---- Reading through FreeType -------------------------------------------------

// FreeType while fonts are read: held by each GrLoadFont and between
// GrHoldFontLoader and GrReleaseFontLoader, closed when the last hold ends.
struct LibraryHolds {
  int count = 0;
  std::unique_ptr<FreeTypeLibrary> library;
};
LibraryHolds holds;

void Hold() { ++holds.count; }

void Release() {
  if (holds.count > 0 && --holds.count == 0) holds.library.reset();
}

// One hold for as long as it lives, and the library.
class LibraryUse {
 public:
  LibraryUse() {
    Hold();
    if (!holds.library) holds.library = std::make_unique<FreeTypeLibrary>();
  }
  ~LibraryUse() { Release(); }
  LibraryUse(const LibraryUse&) = delete;
  LibraryUse& operator=(const LibraryUse&) = delete;
  const FreeTypeLibrary& Library() const { return *holds.library; }
};

struct FreeTypeFace {
  explicit FreeTypeFace(const FreeTypeLibrary& calls) : ft(calls) {}
  ~FreeTypeFace() {
    if (face) ft.DoneFace(face);
    if (library) ft.DoneFreeType(library);
  }
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  const FreeTypeLibrary& ft;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::vector<FT_Byte> unpacked;   // the face's file, when read from memory
};

// The heap, for FreeType's unpacking.
FT_MemoryRec_ unpackMemory{
    nullptr, [](FT_Memory, long size) { return std::malloc(size_t(size)); },
    [](FT_Memory, void* block) { std::free(block); },
    [](FT_Memory, long, long size, void* block) { return std::realloc(block, size_t(size)); }};

// Larger files are not the bitmap fonts this layer is for.
constexpr FT_ULong MaxUnpackedSize = 16 << 20;

// The whole file; empty when it cannot be read. (Through the C library: the
// C++ streams would bring in pages of their own.)
std::vector<FT_Byte> FileBytes(const std::string& path) {
  std::vector<FT_Byte> bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return bytes;
  FT_Byte block[16384];
  for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) bytes.insert(bytes.end(), block, block + n);
  const bool failed = std::ferror(file);
  std::fclose(file);
  if (failed) bytes.clear();
  return bytes;
}

// The bytes of a gzip-compressed file, unpacked; empty when the file is
// not one or does not unpack to the size its trailer gives. FreeType reads
// such a file through a stream that unpacks it again from the start at
// every backward seek (a font's glyphs are read out of order), so a face
// opened from the unpacked bytes loads many times faster.
std::vector<FT_Byte> Unpacked(const FreeTypeLibrary& ft, const std::string& path) {
  const std::vector<FT_Byte> packed = FileBytes(path);
  if (packed.size() < 18 || packed[0] != 0x1f || packed[1] != 0x8b) return {};
  const FT_Byte* trailer = packed.data() + packed.size() - 4;
  const FT_ULong size = trailer[0] | trailer[1] << 8 | trailer[2] << 16 | FT_ULong(trailer[3]) << 24;
  if (size == 0 || size > MaxUnpackedSize) return {};
  std::vector<FT_Byte> bytes(size);
  FT_ULong length = size;
  if (ft.GzipUncompress(&unpackMemory, bytes.data(), &length, packed.data(), packed.size()) != 0 ||
      length != size)
    return {};
  return bytes;
}

// Opens a bitmap font at its first strike; false for anything else.
bool OpenBitmapFace(const std::string& path, FreeTypeFace& face) {
  const FreeTypeLibrary& ft = face.ft;
  if (ft.InitFreeType(&face.library) != 0) return false;
  face.unpacked = Unpacked(ft, path);
  const FT_Error opened =
      face.unpacked.empty()
          ? ft.NewFace(face.library, path.c_str(), 0, &face.face)
          : ft.NewMemoryFace(face.library, face.unpacked.data(), FT_Long(face.unpacked.size()), 0, &face.face);
  if (opened != 0) return false;
  if (face.face->num_fixed_sizes < 1 || ft.SelectSize(face.face, 0) != 0) return false;
  ft.SelectCharmap(face.face, FT_ENCODING_UNICODE);   // the face's own map otherwise
  return true;
}

// A rendered glyph placed in its cell: ink pixel (column, row) of the cell.
class PlacedGlyph {
 public:
  PlacedGlyph(const FT_GlyphSlot slot, int ascent)
      : bitmap_(slot->bitmap), left_(slot->bitmap_left), top_(ascent - slot->bitmap_top) {}

  int FirstColumn() const { return left_; }
  int EndColumn() const { return left_ + static_cast<int>(bitmap_.width); }

  bool Ink(int column, int row) const {
    const int x = column - left_, y = row - top_;
    if (x < 0 || y < 0 || x >= static_cast<int>(bitmap_.width) || y >= static_cast<int>(bitmap_.rows))
      return false;
    const unsigned char* line = bitmap_.pitch >= 0
        ? bitmap_.buffer + y * bitmap_.pitch
        : bitmap_.buffer + (static_cast<int>(bitmap_.rows) - 1 - y) * -bitmap_.pitch;
    if (bitmap_.pixel_mode == FT_PIXEL_MODE_MONO) return line[x / 8] & (0x80 >> (x % 8));
    return bitmap_.pixel_mode == FT_PIXEL_MODE_GRAY && line[x] >= 128;
  }

 private:
  const FT_Bitmap& bitmap_;
  int left_, top_;
};

// Appends the image of columns [from, to) x height rows; returns its offset.
unsigned AppendImage(std::vector<unsigned char>& store, const PlacedGlyph* glyph, int from,
                     int to, int height) {
  const unsigned offset = static_cast<unsigned>(store.size());
  const int bytes = BytesPerRow(to - from);
  store.resize(store.size() + static_cast<size_t>(bytes) * height, 0);
  if (!glyph) return offset;
  for (int row = 0; row < height; ++row)
    for (int column = from; column < to; ++column)
      if (glyph->Ink(column, row))
        store[offset + row * bytes + (column - from) / 8] |= 0x80 >> ((column - from) % 8);
  return offset;
}

void AddGlyph(FontData& font, int code, const PlacedGlyph& glyph, int advance) {
  const int height = static_cast<int>(font.h.height);
  font.cellInfo[code] = {static_cast<unsigned>(advance), AppendImage(font.cells, &glyph, 0, advance, height)};
  const int leftEnd = std::min(0, glyph.EndColumn());
  const int rightStart = std::max(advance, glyph.FirstColumn());
  if (glyph.FirstColumn() < leftEnd)
    font.overhangs[code][0] = {glyph.FirstColumn(), leftEnd - glyph.FirstColumn(),
                               AppendImage(font.ink, &glyph, glyph.FirstColumn(), leftEnd, height)};
  if (rightStart < glyph.EndColumn())
    font.overhangs[code][1] = {rightStart, glyph.EndColumn() - rightStart,
                               AppendImage(font.ink, &glyph, rightStart, glyph.EndColumn(), height)};
  font.leaning[code] = glyph.FirstColumn() < leftEnd || rightStart < glyph.EndColumn();
}

// Renders the glyph of a code-page-437 code; false when the face has none.
bool RenderGlyph(const FreeTypeLibrary& ft, FT_Face face, int code) {
  if (code == 0) return false;
  const FT_UInt index = ft.GetCharIndex(face, console::Cp437ToUnicode(static_cast<uint8_t>(code)));
  return index != 0 && ft.LoadGlyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0;
}

int AverageWidth(const FontData& font, const std::vector<bool>& present) {
  long sum = 0, count = 0;
  for (int code = 0; code < FontCodes; ++code) {
    if (!present[code]) continue;
    sum += font.cellInfo[code].width;
    ++count;
  }
  return count ? std::max(1L, (sum + count / 2) / count) : 1;
}

void FillHeader(FontData& font, FT_Face face, int ascent, int descent) {
  GrFontHeader& h = font.h;
  h = {};
  h.proportional = !FT_IS_FIXED_WIDTH(face);
  h.height = static_cast<unsigned>(ascent + descent);
  h.baseline = static_cast<unsigned>(ascent);
  h.ulheight = 1;
  h.ulpos = std::min<unsigned>(h.height - 1, h.baseline + std::max(1, descent / 2));
  h.minchar = 0;
  h.numchars = FontCodes;
}

// Lists the set pixels of every cell, once the cells are complete.
void ListCellInk(FontData& font) {
  font.inkFirst.assign(FontCodes, 0);
  font.inkCount.assign(FontCodes, 0);
  for (int code = 0; code < FontCodes; ++code) {
    const GrFontChrInfo& info = font.cellInfo[code];
    const int width = static_cast<int>(info.width), bytes = BytesPerRow(width);
    font.inkFirst[code] = static_cast<unsigned>(font.inkPixels.size());
    for (int row = 0; row < static_cast<int>(font.h.height); ++row)
      for (int column = 0; column < width; ++column)
        if (font.cells[info.offset + row * bytes + column / 8] & (0x80 >> column % 8))
          font.inkPixels.push_back(static_cast<uint16_t>(row << 8 | column));
    font.inkCount[code] = static_cast<unsigned>(font.inkPixels.size()) - font.inkFirst[code];
  }
}

// Points the public record at the font's own storage, once it is complete.
void LinkRecord(FontData& font) {
  font.h.name = font.name.data();
  font.h.family = font.family.data();
  font.bitmap = reinterpret_cast<char*>(font.cells.data());
  font.chrinfo = font.cellInfo.data();
  const auto [least, most] = std::minmax_element(
      font.cellInfo.begin(), font.cellInfo.end(),
      [](const GrFontChrInfo& a, const GrFontChrInfo& b) { return a.width < b.width; });
  font.minwidth = static_cast<int>(least->width);
  font.maxwidth = static_cast<int>(most->width);
}

std::unique_ptr<FontData> ReadFont(const std::string& path, std::string_view name) {
  const LibraryUse use;
  if (!use.Library().Loaded()) return nullptr;
  FreeTypeFace ft(use.Library());
  if (!OpenBitmapFace(path, ft)) return nullptr;
  const int ascent = static_cast<int>(ft.face->size->metrics.ascender >> 6);
  const int descent = static_cast<int>(-(ft.face->size->metrics.descender >> 6));
  if (ascent < 0 || descent < 0 || ascent + descent <= 0 || ascent + descent > MaxFontHeight)
    return nullptr;

  auto font = std::make_unique<FontData>();
  FillHeader(*font, ft.face, ascent, descent);
  font->name = name;
  font->family = ft.face->family_name ? ft.face->family_name : "";
  font->cellInfo.resize(FontCodes);
  font->overhangs.resize(FontCodes);
  std::vector<bool> present(FontCodes, false);
  for (int code = 0; code < FontCodes; ++code) {
    if (!RenderGlyph(ft.ft, ft.face, code)) continue;
    const int advance = std::clamp(static_cast<int>((ft.face->glyph->advance.x + 32) >> 6), 0, MaxGlyphWidth);
    AddGlyph(*font, code, PlacedGlyph(ft.face->glyph, ascent), advance);
    present[code] = true;
  }
  font->h.width = static_cast<unsigned>(AverageWidth(*font, present));
  for (int code = 0; code < FontCodes; ++code)
    if (!present[code])
      font->cellInfo[code] = {font->h.width, AppendImage(font->cells, nullptr, 0, font->h.width, font->h.height)};
  ListCellInk(*font);
  LinkRecord(*font);
  return font;
}

void CopyTruncated(std::string_view text, char* out, int size) {
  const size_t length = std::min(text.size(), static_cast<size_t>(size - 1));
  std::memcpy(out, text.data(), length);
  out[length] = '\0';
}

}  // namespace
}  // namespace platform::gr

using platform::gr::FontData;

extern "C" {

GrFont* GrLoadFont(const char* name) {
  const std::string_view trimmed = platform::gr::TrimmedName(name);
  const std::string path = platform::gr::FindFontFile(trimmed);
  if (path.empty()) return nullptr;
  return platform::gr::ReadFont(path, trimmed).release();
}

void GrHoldFontLoader(void) { platform::gr::Hold(); }

void GrReleaseFontLoader(void) { platform::gr::Release(); }

void GrUnloadFont(GrFont* font) {
  if (!font || font->h.preloaded) return;
  delete static_cast<FontData*>(font);
}

void GrSetFontPath(const char* list) {
  std::vector<std::string> dirs = platform::gr::SplitPath(list ? list : "");
  if (dirs.empty()) return;
  platform::gr::fontPath = {true, std::move(dirs)};
}

void GrDescribeFontFailure(const char* name, char* text, int size) {
  if (!text || size <= 0) return;
  const std::string_view trimmed = platform::gr::TrimmedName(name);
  const std::string found = platform::gr::FindFontFile(trimmed);
  const std::string searched = platform::gr::SearchInWords();
  const std::string problem = found.empty() ? "" : platform::gr::LibraryUse().Library().Problem();
  const std::string line =
      std::string(trimmed) + (found.empty()       ? " is in none of " + searched
                              : !problem.empty() ? " cannot be read: " + problem
                                                 : " is not a font: " + found + " (searched " + searched + ")");
  platform::gr::CopyTruncated(line, text, size);
}

int GrFindFontFile(const char* name, char* path, int size) {
  if (!path || size <= 0) return 0;
  const std::string found = platform::gr::FindFontFile(platform::gr::TrimmedName(name));
  const bool fits = !found.empty() && found.size() < static_cast<size_t>(size);
  platform::gr::CopyTruncated(fits ? std::string_view(found) : std::string_view(name ? name : ""), path, size);
  return fits;
}

}  // extern "C"
