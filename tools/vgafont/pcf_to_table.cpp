// Turns an 8x16 code-page-437 PCF font (gzip-compressed, as Debian ships it)
// into the C++ table of the emulated VGA BIOS: 256 glyphs of 16 rows, one byte
// per row, bit 7 the leftmost pixel.
//
//   pcf_to_table <font.pcf.gz> <output.cpp>
//
// Sections: reading the file, the PCF tables used (metrics, bitmaps,
// encodings, accelerators), placing each glyph in its cell, writing the table.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int CellWidth = 8;
constexpr int CellHeight = 16;
constexpr int Glyphs = 256;

// PCF table types and format bits.
constexpr uint32_t PcfAccelerators = 1u << 1;
constexpr uint32_t PcfMetrics = 1u << 2;
constexpr uint32_t PcfBitmaps = 1u << 3;
constexpr uint32_t PcfEncodings = 1u << 5;
constexpr uint32_t PcfBdfAccelerators = 1u << 8;
constexpr uint32_t FormatMostSignificantByteFirst = 1u << 2;
constexpr uint32_t FormatMostSignificantBitFirst = 1u << 3;
constexpr uint32_t FormatCompressedMetrics = 0x100;
constexpr uint16_t NoGlyph = 0xFFFF;

using Cell = std::array<uint8_t, CellHeight>;

std::vector<uint8_t> ReadGzip(const char* path) {
  gzFile in = gzopen(path, "rb");
  if (!in) throw std::runtime_error(std::string("cannot open ") + path);
  std::vector<uint8_t> bytes;
  uint8_t chunk[8192];
  int got;
  while ((got = gzread(in, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  gzclose(in);
  if (got < 0) throw std::runtime_error(std::string("cannot decompress ") + path);
  return bytes;
}

// Bounds-checked reader over one PCF table, in the table's byte order.
class TableReader {
 public:
  TableReader(const std::vector<uint8_t>& file, uint32_t offset) : file_(file), at_(offset) {
    format_ = Number(4, false);  // the format word itself is always least significant byte first
  }
  uint32_t Format() const { return format_; }
  uint8_t U8() { return Byte(at_++); }
  uint16_t U16() { return static_cast<uint16_t>(Number(2, format_ & FormatMostSignificantByteFirst)); }
  uint32_t U32() { return Number(4, format_ & FormatMostSignificantByteFirst); }
  int16_t S16() { return static_cast<int16_t>(U16()); }
  int32_t S32() { return static_cast<int32_t>(U32()); }
  void Skip(uint32_t bytes) { at_ += bytes; }
  size_t Position() const { return at_; }
  uint8_t Byte(size_t at) const {
    if (at >= file_.size()) throw std::runtime_error("PCF table runs past the end of the file");
    return file_[at];
  }

 private:
  uint32_t Number(int bytes, bool bigEndian) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
      uint32_t byte = U8();
      value |= bigEndian ? byte << (8 * (bytes - 1 - i)) : byte << (8 * i);
    }
    return value;
  }
  const std::vector<uint8_t>& file_;
  size_t at_;
  uint32_t format_ = 0;
};

struct Metrics {
  int left = 0, ascent = 0, descent = 0;
};

class PcfFont {
 public:
  explicit PcfFont(std::vector<uint8_t> file) : file_(std::move(file)) { ReadTableOfContents(); }

  std::vector<Metrics> ReadMetrics() const {
    TableReader in(file_, Table(PcfMetrics));
    bool compressed = (in.Format() & 0xFFFFFF00) == FormatCompressedMetrics;
    uint32_t count = compressed ? in.U16() : in.U32();
    std::vector<Metrics> metrics(count);
    for (auto& m : metrics) {
      if (compressed) {
        m.left = in.U8() - 0x80;
        in.Skip(2);  // right bearing, width
        m.ascent = in.U8() - 0x80;
        m.descent = in.U8() - 0x80;
      } else {
        m.left = in.S16();
        in.Skip(4);
        m.ascent = in.S16();
        m.descent = in.S16();
        in.Skip(2);  // attributes
      }
    }
    return metrics;
  }

  // Glyph index for each character code 0..255.
  std::array<uint16_t, Glyphs> ReadEncodings() const {
    TableReader in(file_, Table(PcfEncodings));
    int minCode = in.S16(), maxCode = in.S16(), minRow = in.S16(), maxRow = in.S16();
    in.Skip(2);  // default character
    if (minRow != 0 || maxRow != 0) throw std::runtime_error("not a single-byte font");
    std::array<uint16_t, Glyphs> glyphOf;
    glyphOf.fill(NoGlyph);
    for (int code = minCode; code <= maxCode; ++code) {
      uint16_t glyph = in.U16();
      if (code >= 0 && code < Glyphs) glyphOf[code] = glyph;
    }
    return glyphOf;
  }

  int FontAscent() const {
    std::optional<uint32_t> at = FindTable(PcfBdfAccelerators);
    if (!at) at = FindTable(PcfAccelerators);
    if (!at) throw std::runtime_error("no accelerator table");
    TableReader in(file_, *at);
    in.Skip(8);  // flags
    return in.S32();
  }

  // The glyph's rows as read from the bitmap table, each row padded as the
  // table's format says; the first byte of a row holds its leftmost pixels.
  Cell PlaceGlyph(uint32_t glyph, const Metrics& m, int fontAscent) const {
    TableReader in(file_, Table(PcfBitmaps));
    uint32_t format = in.Format();
    uint32_t count = in.U32();
    if (glyph >= count) throw std::runtime_error("glyph index out of range");
    in.Skip(4 * glyph);
    uint32_t offset = in.U32();
    in.Skip(4 * (count - glyph - 1) + 16);  // other offsets, the four bitmap sizes
    size_t data = in.Position() + offset;
    int rowBytes = 1 << (format & 3);
    if ((format >> 4) & 3) throw std::runtime_error("scan units other than bytes are not handled");
    bool msbFirst = format & FormatMostSignificantBitFirst;

    Cell cell{};
    int height = m.ascent + m.descent;
    for (int row = 0; row < height; ++row) {
      int y = fontAscent - m.ascent + row;
      if (y < 0 || y >= CellHeight) continue;
      for (int column = 0; column < rowBytes * 8; ++column) {
        int x = m.left + column;
        if (x < 0 || x >= CellWidth) continue;
        uint8_t byte = in.Byte(data + row * rowBytes + column / 8);
        int bit = msbFirst ? 7 - column % 8 : column % 8;
        if (byte >> bit & 1) cell[y] |= 0x80 >> x;
      }
    }
    return cell;
  }

 private:
  void ReadTableOfContents() {
    if (file_.size() < 8 || file_[0] != 1 || file_[1] != 'f' || file_[2] != 'c' || file_[3] != 'p')
      throw std::runtime_error("not a PCF font");
    uint32_t count = file_[4] | file_[5] << 8 | file_[6] << 16 | static_cast<uint32_t>(file_[7]) << 24;
    for (uint32_t i = 0; i < count; ++i) {
      size_t at = 8 + 16 * i;
      if (at + 16 > file_.size()) throw std::runtime_error("PCF table of contents is cut short");
      auto word = [&](size_t k) {
        return file_[k] | file_[k + 1] << 8 | file_[k + 2] << 16 | static_cast<uint32_t>(file_[k + 3]) << 24;
      };
      toc_.push_back({word(at), word(at + 12)});
    }
  }
  std::optional<uint32_t> FindTable(uint32_t type) const {
    for (const auto& entry : toc_)
      if (entry.type == type) return entry.offset;
    return std::nullopt;
  }
  uint32_t Table(uint32_t type) const {
    std::optional<uint32_t> at = FindTable(type);
    if (!at) throw std::runtime_error("PCF table missing");
    return *at;
  }

  struct TocEntry {
    uint32_t type, offset;
  };
  std::vector<uint8_t> file_;
  std::vector<TocEntry> toc_;
};

void WriteTable(const char* path, const std::array<Cell, Glyphs>& cells, const char* source) {
  FILE* out = std::fopen(path, "w");
  if (!out) throw std::runtime_error(std::string("cannot write ") + path);
  std::fprintf(out, "// Made at build time from %s. Do not edit.\n", source);
  std::fprintf(out, "#include \"platform/vga/bios_font.h\"\n\nnamespace platform::vga {\n\n");
  std::fprintf(out, "const uint8_t BiosFont[256][16] = {\n");
  for (int code = 0; code < Glyphs; ++code) {
    std::fprintf(out, "  {");
    for (int row = 0; row < CellHeight; ++row) std::fprintf(out, "0x%02X%s", cells[code][row], row < 15 ? ", " : "");
    std::fprintf(out, "},  // %d\n", code);
  }
  std::fprintf(out, "};\n\n}  // namespace platform::vga\n");
  if (std::fclose(out) != 0) throw std::runtime_error(std::string("cannot write ") + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <font.pcf.gz> <output.cpp>\n", argv[0]);
    return 2;
  }
  try {
    PcfFont font(ReadGzip(argv[1]));
    std::vector<Metrics> metrics = font.ReadMetrics();
    std::array<uint16_t, Glyphs> glyphOf = font.ReadEncodings();
    int ascent = font.FontAscent();
    std::array<Cell, Glyphs> cells{};
    for (int code = 0; code < Glyphs; ++code) {
      uint16_t glyph = glyphOf[code];
      if (glyph != NoGlyph && glyph < metrics.size()) cells[code] = font.PlaceGlyph(glyph, metrics[glyph], ascent);
    }
    WriteTable(argv[2], cells, argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], e.what());
    return 1;
  }
  return 0;
}
