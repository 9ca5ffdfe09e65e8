/*
 * Makes ILBM pictures for the lbmpieces tests and takes them apart again. MakeIlbm and
 * DecodeWithNetpbm pass a picture through files in a TempDir and an outside netpbm program, and a
 * failed command throws. Chunk, Bmhd and Form build a file by hand from the inside out, while
 * ChunkData and InsertAfter walk the chunks of a finished one. ExpectedPiece works out from
 * picture and colour map the text that the program's output is compared with.
 */
#include "ilbm_fixture.h"

#include "lbmpieces/pieces.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

// High byte first, as IFF wants it: 20 becomes 0, 0, 0, 20.
void Append32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The bytes are widened before the shift, since a plain byte becomes an int and a shift by 24
// could reach its sign bit. The caller makes sure that four bytes are there.
uint32_t Read32(const Bytes& b, size_t at) {
  return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 | b[at + 3];
}

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

void WritePpm(const std::string& path, const Image& image) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << image.width << " " << image.height << "\n255\n";
  // Writing the pixels as raw bytes needs Rgb to be exactly three bytes with no padding; ReadPpm
  // relies on the same.
  out.write(reinterpret_cast<const char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size() * 3));
}

Image ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  Image image;
  in >> magic >> image.width >> image.height >> maxValue;
  // Exactly one whitespace byte parts the header from the pixels. Skipping more could swallow
  // pixel bytes that look like spaces.
  in.get();
  if (magic != "P6" || maxValue != 255) throw std::runtime_error("unexpected PPM from ilbmtoppm");
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size() * 3));
  return image;
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lbmpieces-XXXXXX").string();
  // mkdtemp replaces the X's in place, so afterwards the string holds the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

bool HaveNetpbm() { return std::strlen(PPMTOILBM) > 0 && std::strlen(ILBMTOPPM) > 0; }

// The plane count is forced: Stripes has four colours, which need only two planes, yet can be
// stored in four.
Bytes MakeIlbm(const Image& image, int planes, const TempDir& dir) {
  WritePpm(dir / "in.ppm", image);
  Run(std::string(PPMTOILBM) + " -fixplanes " + std::to_string(planes) + " -compress '" + (dir / "in.ppm") +
      "' > '" + (dir / "made.lbm") + "' 2>/dev/null");
  return ReadFile(dir / "made.lbm");
}

Image DecodeWithNetpbm(const Bytes& ilbm, const TempDir& dir) {
  WriteFile(dir / "check.lbm", ilbm);
  Run(std::string(ILBMTOPPM) + " '" + (dir / "check.lbm") + "' > '" + (dir / "check.ppm") + "' 2>/dev/null");
  return ReadPpm(dir / "check.ppm");
}

// The declared length is separate from the data, so a test can build a chunk whose length does not
// match its content.
Bytes Chunk(const char* id, uint32_t declaredLength, const Bytes& data) {
  Bytes out(id, id + 4);
  Append32(out, declaredLength);
  out.insert(out.end(), data.begin(), data.end());
  // Chunks start at even offsets. The pad byte is not part of the length: three bytes of data
  // declare 3 but take up 12 with the header.
  if (data.size() & 1) out.push_back(0);
  return out;
}

Bytes Chunk(const char* id, const Bytes& data) { return Chunk(id, static_cast<uint32_t>(data.size()), data); }

Bytes Form(const std::vector<Bytes>& chunks) {
  Bytes body{'I', 'L', 'B', 'M'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes out{'F', 'O', 'R', 'M'};
  // The length counts the ILBM mark and the chunks but not the eight bytes before them: a lone
  // 28-byte BMHD chunk gives 32.
  Append32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes Bmhd(int width, int height) {
  Bytes data(20, 0);
  data[0] = static_cast<uint8_t>(width >> 8);
  data[1] = static_cast<uint8_t>(width);
  data[2] = static_cast<uint8_t>(height >> 8);
  data[3] = static_cast<uint8_t>(height);
  data[8] = width == 640 ? 4 : 8;  // planes
  data[10] = 1;                    // ByteRun1
  return Chunk("BMHD", data);
}

Bytes ChunkData(const Bytes& form, const char* id) {
  // The first chunk follows FORM, the length and ILBM, 12 bytes in. The first match is returned,
  // or nothing when there is none, and the chunk's length has to fit inside the form.
  for (size_t at = 12; at + 8 <= form.size();) {
    uint32_t length = Read32(form, at + 4);
    if (std::memcmp(&form[at], id, 4) == 0) return Bytes(form.begin() + at + 8, form.begin() + at + 8 + length);
    at += 8 + length + (length & 1);
  }
  return {};
}

Bytes InsertAfter(const Bytes& form, const char* after, const Bytes& extra) {
  for (size_t at = 12; at + 8 <= form.size();) {
    uint32_t length = Read32(form, at + 4);
    size_t next = at + 8 + length + (length & 1);
    if (std::memcmp(&form[at], after, 4) == 0) {
      Bytes out(form.begin(), form.begin() + next);
      out.insert(out.end(), extra.begin(), extra.end());
      out.insert(out.end(), form.begin() + next, form.end());
      // The form has grown, so its length is written again as the total less the eight header
      // bytes. The extra bytes should be a whole padded chunk, or the walk goes wrong after them.
      uint32_t formLength = static_cast<uint32_t>(out.size() - 8);
      for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(formLength >> (24 - 8 * i));
      return out;
    }
    at = next;
  }
  throw std::runtime_error(std::string("no chunk ") + after);
}

Image Stripes() {
  const Rgb colours[4] = {{255, 0, 0}, {0, 0, 255}, {255, 255, 255}, {0, 128, 0}};
  Image image{640, 480, {}};
  // Stripes are three pixels wide and shift by one colour every two rows: at 100,50 the index is
  // (33 + 25) % 4 = 2, white. A piece cut a few pixels off thus tends to read differently.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) image.pixels.push_back(colours[(x / 3 + y / 2) % 4]);
  return image;
}

std::string ExpectedPiece(const Image& image, const Bytes& ilbm, int x0, int y0, int x1, int y1) {
  Bytes map = ChunkData(ilbm, "CMAP");
  auto value = [&](int x, int y) {
    // The first matching entry wins, so a colour that occurs twice in the map gets the lower
    // index.
    for (size_t i = 0; 3 * i + 2 < map.size(); ++i)
      if (Rgb{map[3 * i], map[3 * i + 1], map[3 * i + 2]} == image.At(x, y)) return PieceValue(static_cast<int>(i));
    throw std::runtime_error("colour not in CMAP");
  };
  char field[32];
  // Rows come before columns and both ends count: from 100,50 to 112,57 gives 8 rows and 13
  // columns, "  8* 13".
  std::snprintf(field, sizeof field, "%3d*%3d", y1 - y0 + 1, x1 - x0 + 1);
  std::string piece = std::string("char Img[") + field + "] = {\r\n";
  for (int y = y0; y <= y1; ++y) {
    piece += "   ";
    for (int x = x0; x <= x1; ++x) {
      std::snprintf(field, sizeof field, "%2d, ", value(x, y));
      piece += field;
    }
    piece += "\r\n";
  }
  return piece + "                     };";
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
