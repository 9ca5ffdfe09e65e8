// The picture loader against netpbm's writer and reader, and on damaged files.
#include <gtest/gtest.h>

#include "ilbm_fixture.h"
#include "lbmpieces/picture.h"

using namespace platform::vga;

namespace {

// 640x480 in `colours` colours: blocks (long repeated runs) over noise
// (copied runs).
Image Planar(int colours) {
  Image image{640, 480, {}};
  uint32_t seed = 12345;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // The unsigned arithmetic wraps by definition and the seed is fixed, so every run builds the
      // same noise.
      seed = seed * 1103515245 + 12345;
      // The upper half is blocks 37 pixels wide and 29 high, the lower half noise. After the shift
      // the seed is at most 65535, so the cast to int cannot go negative and i stays in
      // 0..colours-1.
      int i = y < 240 ? (x / 37 + y / 29) % colours : static_cast<int>(seed >> 16) % colours;
      // Red alone tells the indexes apart: i * 17 runs from 0 to 255 for i from 0 to 15 without
      // repeating, so the picture has exactly `colours` colours.
      image.pixels.push_back({static_cast<uint8_t>(i * 17), static_cast<uint8_t>(i & 1 ? 255 : 0),
                              static_cast<uint8_t>(i & 2 ? 128 : 0)});
    }
  return image;
}

// 320x200 in 200 colours.
Image Chunky() {
  Image image{320, 200, {}};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      int i = (x / 3 + y) % 200;
      // Red and green wrap modulo 256, but blue is i itself and stays below 200, so no two indexes
      // share a colour.
      image.pixels.push_back({static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 91), static_cast<uint8_t>(i)});
    }
  return image;
}

void Load(const Bytes& ilbm, Adapter& vga, const TempDir& dir) {
  WriteFile(dir / "DESK.LBM", ilbm);
  TFile file;
  file.Open((dir / "DESK.LBM").c_str());
  LoadPicture(file, vga);
}

// Every pixel's index names, in the file's CMAP, the colour netpbm decoded;
// the DAC holds the CMAP's colours in 6 bits, the palette registers are 0..15.
void ExpectShows(const Adapter& vga, const Bytes& ilbm, const Image& reference) {
  Bytes map = ChunkData(ilbm, "CMAP");
  // A wrong width, as when the picture was refused, ends only this function; the pixel loop below
  // relies on the two widths being equal.
  ASSERT_EQ(vga.Width(), reference.width);
  int wrong = 0;
  for (int y = 0; y < reference.height; ++y)
    for (int x = 0; x < reference.width; ++x) {
      size_t i = vga.ReadPixel(x, y);
      // An index past the end of a short CMAP becomes {1, 2, 3}, a colour that neither Planar nor
      // Chunky produces, so it counts as wrong instead of reading outside the map.
      Rgb shown = 3 * i + 2 < map.size() ? Rgb{map[3 * i], map[3 * i + 1], map[3 * i + 2]} : Rgb{1, 2, 3};
      // The increment runs for each wrong pixel but equals 0 only for the first, so one position
      // is reported and the total is checked after the loop.
      if (shown != reference.At(x, y) && wrong++ == 0) ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
    }
  EXPECT_EQ(wrong, 0);
  for (size_t i = 0; i < map.size() / 3; ++i)
    EXPECT_EQ(vga.Dac(static_cast<int>(i)), (Rgb6{static_cast<uint8_t>(DacComponent(map[3 * i])),
                                                  static_cast<uint8_t>(DacComponent(map[3 * i + 1])),
                                                  static_cast<uint8_t>(DacComponent(map[3 * i + 2]))}))
        << "colour " << i;
  for (int i = 0; i < PaletteRegisters; ++i) EXPECT_EQ(vga.PaletteRegister(i), i);
}

// ByteRun1: a run of `count` copies of `byte`, and `bytes` copied.
Bytes Repeat(int count, uint8_t byte) { return {static_cast<uint8_t>(257 - count), byte}; }
// The control byte is the length minus one, so `bytes` must hold 1 to 128 bytes: 128 give 127. An
// empty argument would give 255, which is the control byte of Repeat(2, ...).
Bytes Copy(const Bytes& bytes) {
  Bytes out{static_cast<uint8_t>(bytes.size() - 1)};
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}
Bytes Join(const std::vector<Bytes>& parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Components count up in steps of 5 and wrap at 256: colour 0 is (0, 5, 10), colour 1 is (15, 20,
// 25).
Bytes Colours(int count) {
  Bytes map;
  for (int i = 0; i < 3 * count; ++i) map.push_back(static_cast<uint8_t>(i * 5));
  return Chunk("CMAP", map);
}

// The generation is compared with that of a new adapter, so this holds only for an adapter that
// nothing but the load has had a chance to change.
bool LeftUntouched(const Adapter& vga) { return vga.Mode() == ModeText80x25 && vga.Generation() == Adapter().Generation(); }

// Skipping in SetUp keeps the test body from running, so the TEST_F cases may call netpbm freely.
// The hand-made files below use plain TEST and run without it.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveNetpbm()) GTEST_SKIP() << "netpbm (ppmtoilbm, ilbmtoppm) not installed";
  }
  TempDir dir;
};

}  // namespace

TEST_F(PictureTest, PlanarPicturesDecodeAsNetpbmReadsThem) {
  for (int colours : {16, 10}) {  // 10: a CMAP shorter than 16 colours
    SCOPED_TRACE(colours);
    Bytes ilbm = MakeIlbm(Planar(colours), 4, dir);
    Adapter vga;
    Load(ilbm, vga, dir);
    EXPECT_EQ(vga.Mode(), Mode640x480x16);
    ExpectShows(vga, ilbm, DecodeWithNetpbm(ilbm, dir));
  }
}

TEST_F(PictureTest, ChunkyPicturesDecodeAsNetpbmReadsThem) {
  Bytes ilbm = MakeIlbm(Chunky(), 8, dir);
  Adapter vga;
  Load(ilbm, vga, dir);
  EXPECT_EQ(vga.Mode(), Mode320x200x256);
  ExpectShows(vga, ilbm, DecodeWithNetpbm(ilbm, dir));
}

TEST_F(PictureTest, AnOddChunkIsSkippedWithItsPadByte) {
  Bytes made = MakeIlbm(Planar(16), 4, dir);
  // Five data bytes take six in the file. A loader that forgot the pad byte would look for the
  // next chunk header one byte early and miss CMAP and BODY.
  Bytes ilbm = InsertAfter(made, "BMHD", Chunk("TINY", {9, 9, 9, 9, 9}));
  Adapter vga;
  Load(ilbm, vga, dir);
  // The reference comes from the file without the extra chunk, so the comparison does not depend
  // on how netpbm treats TINY.
  ExpectShows(vga, ilbm, DecodeWithNetpbm(made, dir));
}

TEST(Picture, ColourMapComponentsBecomeSixBitDacValues) {
  TempDir dir;
  // 48 bytes are 16 colours; only the first and the last are set, to check both ends of the map.
  Bytes map(48, 0);
  for (int i = 0; i < 3; ++i) map[i] = static_cast<uint8_t>(Bytes{0, 128, 255}[i]);
  map[45] = 255, map[46] = 128;
  Adapter vga;
  // The BODY is empty: the colours must reach the DAC even though no pixel follows.
  Load(Form({Bmhd(640, 480), Chunk("CMAP", map), Chunk("BODY", {})}), vga, dir);
  // 128 becomes 31, as 128 * 63 / 255 does with its fraction cut; dropping the two low bits would
  // give 32.
  EXPECT_EQ(vga.Dac(0), (Rgb6{0, 31, 63}));
  EXPECT_EQ(vga.Dac(15), (Rgb6{63, 31, 0}));
}

TEST(Picture, RunsAreCutAtTheEndOfTheirPlaneRow) {
  TempDir dir;
  // A plane row is 640 / 8 = 80 bytes, so the first two runs are 48 bytes too long, one of each
  // kind. The surplus must be dropped, or planes 2 and 3 and the next row would be shifted.
  Bytes body = Join({Repeat(128, 0xAA), Copy(Bytes(128, 0x55)), Repeat(80, 0x0F), Repeat(80, 0xF0),  // row 0
                     Repeat(2, 0x33)});  // row 1, plane 0; then the file ends
  Adapter vga;
  Load(Form({Bmhd(640, 480), Colours(16), Chunk("BODY", body)}), vga, dir);
  // Pixel 0 is the top bit of each plane's byte: 0xAA and 0xF0 have it set, planes 0 and 3, hence
  // 1 + 8 = 9. Pixel 4 is bit 3, set in 0xAA and 0x0F: 1 + 4 = 5.
  EXPECT_EQ(vga.ReadPixel(0, 0), 9);
  EXPECT_EQ(vga.ReadPixel(1, 0), 10);
  EXPECT_EQ(vga.ReadPixel(4, 0), 5);
  EXPECT_EQ(vga.ReadPixel(639, 0), 6);
  EXPECT_EQ(vga.ReadPixel(0, 1), 0);
  // 0x33 is 00110011, so pixel 2 is the first one set, in plane 0 only. What the file no longer
  // covers stays 0.
  EXPECT_EQ(vga.ReadPixel(2, 1), 1);
  EXPECT_EQ(vga.ReadPixel(16, 1), 0);  // not reached by row 0's long runs
  EXPECT_EQ(vga.ReadPixel(0, 2), 0);
}

TEST(Picture, ChunkyRunsStayInTheirRowUpToTheLastOne) {
  TempDir dir;
  std::vector<Bytes> rows;
  rows.push_back(Repeat(128, 0xFF));  // row 0, plane 0
  // Each plane row is 320 / 8 = 40 bytes, and 200 rows of 8 planes make 1600. This fills numbers 1
  // to 1598, leaving number 1599, the very last, for the overlong copy below.
  for (int i = 1; i < 199 * 8 + 7; ++i) rows.push_back(Repeat(40, 0));
  rows.push_back(Copy(Bytes(128, 0x81)));  // row 199, plane 7
  Adapter vga;
  Load(Form({Bmhd(320, 200), Colours(256), Chunk("BODY", Join(rows))}), vga, dir);
  EXPECT_EQ(vga.ReadPixel(319, 0), 1);
  EXPECT_EQ(vga.ReadPixel(0, 1), 0);
  // 0x81 sets the first and last pixel of each byte, in plane 7 only, hence 128 at x = 0 and x =
  // 319 and 0 at x = 1.
  EXPECT_EQ(vga.ReadPixel(0, 199), 128);
  EXPECT_EQ(vga.ReadPixel(1, 199), 0);
  EXPECT_EQ(vga.ReadPixel(319, 199), 128);
}

TEST(Picture, DamagedFilesAreNotShown) {
  struct Case {
    const char* what;
    Bytes file;
    int mode;  // the mode afterwards; text: the adapter was not touched
  };
  // Drawn, this body would give the top row colour 1, so a 0 at the origin shows that it was not
  // used.
  const Bytes body = Chunk("BODY", Join({Repeat(80, 0xFF)}));
  const Case cases[] = {
      {"empty file", {}, ModeText80x25},
      {"not FORM", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 4, 'I', 'L', 'B', 'M'}, ModeText80x25},
      {"not ILBM", Bytes{'F', 'O', 'R', 'M', 0, 0, 0, 4, 'P', 'B', 'M', ' '}, ModeText80x25},
      {"no BMHD", Form({Colours(16), body}), ModeText80x25},
      {"BMHD cut short", Form({Chunk("BMHD", {2, 128, 1})}), ModeText80x25},
      {"another size", Form({Bmhd(640, 400), Colours(16), body}), ModeText80x25},
      {"no CMAP", Form({Bmhd(640, 480), body}), Mode640x480x16},
      {"no BODY", Form({Bmhd(320, 200), Colours(256)}), Mode320x200x256},
      {"chunk length past the file's end", Form({Bmhd(640, 480), Chunk("JUNK", 0x7FFFFFF0, {1}), Colours(16), body}),
       Mode640x480x16},
      {"chunk length with the top bit set", Form({Bmhd(640, 480), Chunk("JUNK", 0xFFFFFFF8, {1}), Colours(16), body}),
       Mode640x480x16},
  };
  // A bad header must leave the adapter alone, while a good BMHD may already have set the mode
  // before the damage is met. In the two JUNK cases the CMAP and BODY behind the bad length must
  // not be reached; 0xFFFFFFF8 would be -8 as a signed number and would step backwards.
  for (const Case& c : cases) {
    TempDir dir;
    Adapter vga;
    Load(c.file, vga, dir);
    EXPECT_EQ(vga.Mode(), c.mode) << c.what;
    if (c.mode == ModeText80x25) {
      EXPECT_TRUE(LeftUntouched(vga)) << c.what;
    }
    EXPECT_EQ(vga.ReadPixel(0, 0), 0) << c.what;
  }
}

TEST(Picture, AMissingFileIsNotShown) {
  TFile file;
  file.Open("/nonexistent/DESK.LBM");
  Adapter vga;
  LoadPicture(file, vga);
  EXPECT_TRUE(LeftUntouched(vga));
  // The error from Open must still be there after LoadPicture has returned.
  EXPECT_EQ(file.Errors, FileErrorOpen);
}
