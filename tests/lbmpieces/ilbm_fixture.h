// Pictures for the tests: ILBM files made by netpbm's ppmtoilbm and decoded
// by its ilbmtoppm (a writer and a reader that are not ours), hand-made IFF
// files for the damaged cases, and temporary directories.
#ifndef ORVEX_TESTS_LBMPIECES_ILBM_FIXTURE_H
#define ORVEX_TESTS_LBMPIECES_ILBM_FIXTURE_H

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

struct Image {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // row by row
  const Rgb& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// True when ppmtoilbm and ilbmtoppm were found at configure time.
bool HaveNetpbm();
// ppmtoilbm -fixplanes planes -compress on the image.
Bytes MakeIlbm(const Image& image, int planes, const TempDir& dir);
// ilbmtoppm on the file.
Image DecodeWithNetpbm(const Bytes& ilbm, const TempDir& dir);

// Hand-made IFF: one chunk (with its pad byte when odd), a FORM ILBM around
// chunks, a BMHD of the given size.
Bytes Chunk(const char* id, const Bytes& data);
Bytes Chunk(const char* id, uint32_t declaredLength, const Bytes& data);
Bytes Form(const std::vector<Bytes>& chunks);
Bytes Bmhd(int width, int height);
// The data of the first chunk named id at the top level of a FORM (empty if none).
Bytes ChunkData(const Bytes& form, const char* id);
// The file's chunks with `extra` inserted after the first chunk named `after`.
Bytes InsertAfter(const Bytes& form, const char* after, const Bytes& extra);

// A 640x480 picture in four colours, in stripes.
Image Stripes();
// IMG.TXT as the tool should write it for the rectangle (x0, y0)-(x1, y1) of
// `image` saved as `ilbm`: each pixel's index in the file's CMAP, mapped.
std::string ExpectedPiece(const Image& image, const Bytes& ilbm, int x0, int y0, int x1, int y1);

void WriteFile(const std::string& path, const Bytes& bytes);
Bytes ReadFile(const std::string& path);

#endif
