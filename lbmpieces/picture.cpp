#include "lbmpieces/picture.h"

#include <array>
#include <cstring>

using platform::vga::Adapter;

namespace {

constexpr size_t HeaderBytes = 12;
constexpr size_t ChunkHeaderBytes = 8;
constexpr size_t BitmapHeaderBytes = 20;
constexpr int MaxColours = 256;
constexpr int MaxRun = 128;

// The two picture layouts: size, BIOS mode, colour count, planes and bytes
// per plane row.
struct Layout {
  int width, height, mode, colours, planes, bytesPerPlaneRow;
};
constexpr Layout Planar{640, 480, platform::vga::Mode640x480x16, 16, 4, 80};
constexpr Layout Chunky{320, 200, platform::vga::Mode320x200x256, 256, 8, 40};

uint32_t BigEndian(const uint8_t* bytes, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

// From the current position, skips chunk after chunk (with the pad byte of
// an odd length) until one named `id`; the file is then at its data. False
// at the file's end.
bool FindChunk(TFile& file, const char* id, uint32_t& length) {
  uint8_t header[ChunkHeaderBytes];
  while (file.Read(header, ChunkHeaderBytes) == ChunkHeaderBytes) {
    length = BigEndian(header + 4, 4);
    if (std::memcmp(header, id, 4) == 0) return true;
    file.Seek(SeekFromCurrent, int64_t{length} + (length & 1));
  }
  return false;
}

// Finds chunk `id`, reads at most `count` bytes of it into `buffer` (zeros
// where the chunk is shorter) and leaves the file after the chunk.
bool ReadChunk(TFile& file, const char* id, uint8_t* buffer, size_t count) {
  uint32_t length;
  if (!FindChunk(file, id, length)) return false;
  size_t taken = length < count ? length : count;
  std::memset(buffer, 0, count);
  file.Read(buffer, taken);
  file.Seek(SeekFromCurrent, int64_t{length} - int64_t(taken) + (length & 1));
  return true;
}

// DAC colours 0 to colours - 1 from CMAP; palette registers 0 to 15 show
// the DAC colours of their own numbers.
bool LoadColours(TFile& file, Adapter& vga, int colours) {
  std::array<uint8_t, 3 * MaxColours> map;
  size_t bytes = 3 * static_cast<size_t>(colours);
  if (!ReadChunk(file, "CMAP", map.data(), bytes)) return false;
  vga.Out(platform::vga::PortDacWriteIndex, 0);
  for (size_t i = 0; i < bytes; ++i) vga.Out(platform::vga::PortDacData, static_cast<uint8_t>(DacComponent(map[i])));
  for (int i = 0; i < platform::vga::PaletteRegisters; ++i) vga.SetPaletteRegister(i, i);
  return true;
}

// One ByteRun1-compressed plane row of `rowBytes` bytes: store(i, byte) for
// i = 0 .. rowBytes - 1; bytes a run would put past the row are dropped.
// False when the file ended first.
template <typename Store>
bool UnpackRow(TFile& file, int rowBytes, Store store) {
  int produced = 0;
  auto emit = [&](uint8_t byte) {
    if (produced < rowBytes) store(produced, byte);
    ++produced;
  };
  uint8_t control;
  std::array<uint8_t, MaxRun> run;
  while (produced < rowBytes) {
    if (file.Read(&control, 1) != 1) return false;
    if (control < 128) {
      size_t count = control + 1u, got = file.Read(run.data(), count);
      for (size_t i = 0; i < got; ++i) emit(run[i]);
      if (got < count) return false;
    } else if (control > 128) {
      if (file.Read(run.data(), 1) != 1) return false;
      for (int i = 0; i < 257 - control; ++i) emit(run[0]);
    }
  }
  return true;
}

// Each plane row goes to its plane through the map mask, at the row's start.
void DecodePlanar(TFile& file, Adapter& vga) {
  for (int row = 0; row < Planar.height; ++row) {
    uint32_t start = static_cast<uint32_t>(row * Planar.bytesPerPlaneRow);
    for (int plane = 0; plane < Planar.planes; ++plane) {
      vga.Out(platform::vga::PortSequencerIndex, platform::vga::SequencerMapMask);
      vga.Out(platform::vga::PortSequencerData, static_cast<uint8_t>(1 << plane));
      bool more = UnpackRow(file, Planar.bytesPerPlaneRow, [&](int i, uint8_t byte) { vga.WriteMemory(start + i, byte); });
      if (!more) return;
    }
  }
}

// Each decoded byte of plane k gives bit k of eight one-byte pixels, its
// leftmost pixel in bit 7.
void DecodeChunky(TFile& file, Adapter& vga) {
  for (int row = 0; row < Chunky.height; ++row) {
    uint32_t start = static_cast<uint32_t>(row * Chunky.bytesPerPlaneRow);
    for (int plane = 0; plane < Chunky.planes; ++plane) {
      uint8_t bit = static_cast<uint8_t>(1 << plane);
      bool more = UnpackRow(file, Chunky.bytesPerPlaneRow, [&](int i, uint8_t byte) {
        uint32_t pixel = (start + i) * 8;
        for (int p = 0; p < 8; ++p) {
          uint8_t kept = vga.ReadMemory(pixel + p) & ~bit;
          vga.WriteMemory(pixel + p, (byte >> (7 - p) & 1) ? kept | bit : kept);
        }
      });
      if (!more) return;
    }
  }
}

}  // namespace

void LoadPicture(TFile& file, Adapter& vga) {
  uint8_t header[HeaderBytes] = {};
  file.Read(header, HeaderBytes);
  if (std::memcmp(header, "FORM", 4) != 0 || std::memcmp(header + 8, "ILBM", 4) != 0) return;

  uint8_t bitmapHeader[BitmapHeaderBytes];
  if (!ReadChunk(file, "BMHD", bitmapHeader, BitmapHeaderBytes)) return;
  int width = static_cast<int>(BigEndian(bitmapHeader, 2)), height = static_cast<int>(BigEndian(bitmapHeader + 2, 2));

  const Layout* layout = width == Planar.width && height == Planar.height   ? &Planar
                         : width == Chunky.width && height == Chunky.height ? &Chunky
                                                                             : nullptr;
  if (!layout) return;
  vga.SetMode(layout->mode);
  uint32_t length;
  if (!LoadColours(file, vga, layout->colours) || !FindChunk(file, "BODY", length)) return;
  if (layout == &Planar) DecodePlanar(file, vga);
  else DecodeChunky(file, vga);
}
