// The tool's output and its whole run on a scripted screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ilbm_fixture.h"
#include "lbmpieces/line.h"
#include "lbmpieces/pieces.h"
#include "platform/console/console.h"
#include "script_backend.h"

using platform::vga::Pc;

namespace {

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string WrittenPiece(Pc& pc, TCorner first, TCorner second, const TempDir& dir) {
  {
    // The inner block ends the life of `out` before the file is read back, so the test does not
    // read a file that is still being written.
    TFile out;
    out.Create((dir / "IMG.TXT").c_str());
    WritePiece(out, pc.graphics, first, second);
  }
  return Text(ReadFile(dir / "IMG.TXT"));
}

// The tool run in dir/run, the picture (if any) in dir/WORK/DESK.LBM.
class ToolRun {
 public:
  // The tool runs in dir/run, so it finds the picture in a sibling directory, ../WORK. Without a
  // picture that directory does not exist at all.
  explicit ToolRun(const Bytes* picture = nullptr) {
    std::filesystem::create_directories(dir / "run");
    if (picture) {
      std::filesystem::create_directories(dir / "WORK");
      WriteFile(dir / "WORK/DESK.LBM", *picture);
    }
  }
  // The current directory belongs to the whole process, so it is put back before returning;
  // otherwise later tests would start inside a directory that TempDir removes. Capture is switched
  // on first, so that RowText can read what the tool printed.
  int Run() {
    platform::console::UseCapture();
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir / "run");
    int status = RunPieces(*pc);
    std::filesystem::current_path(before);
    return status;
  }
  bool Wrote() const { return std::filesystem::exists(dir / "run/IMG.TXT"); }
  std::string Piece() const { return Text(ReadFile(dir / "run/IMG.TXT")); }

  TempDir dir;
  ScriptBackend backend;
  // Declared after backend because it keeps using that object: members are destroyed in reverse
  // order, so the Pc goes first.
  std::unique_ptr<Pc> pc = std::make_unique<Pc>(&backend);
};

}  // namespace

TEST(Pieces, ValuesOneToFourteenAreMirrored) {
  // From 1 to 14 the result is 15 minus the value, as 3 gives 12; 0, 15 and everything above pass
  // unchanged.
  const int cases[][2] = {{0, 0}, {1, 14}, {3, 12}, {7, 8}, {8, 7}, {14, 1}, {15, 15}, {16, 16}, {200, 200}};
  for (const auto& c : cases) EXPECT_EQ(PieceValue(c[0]), c[1]) << c[0];
}

TEST(Pieces, LineCollectorGathersUntilTaken) {
  TLine line;
  line.Print("%2d, ", 7);
  line.Print("%s", std::string(300, 'x').c_str());  // longer than 255 characters
  // Take returns all that was printed since the last Take and empties the collector, so the second
  // call gives an empty string.
  EXPECT_EQ(line.Take(), " 7, " + std::string(300, 'x'));
  EXPECT_EQ(line.Take(), "");
}

TEST(Pieces, OnePixelPiece) {
  TempDir dir;
  Pc pc(nullptr);
  pc.adapter.SetMode(platform::vga::Mode640x480x16);
  pc.graphics.PutPixel(5, 7, 3);
  // The size is written rows first, then columns, and colour 3 comes out as 15 - 3 = 12. Line ends
  // are CR LF.
  EXPECT_EQ(WrittenPiece(pc, {5, 7}, {5, 7}, dir), "char Img[  1*  1] = {\r\n   12, \r\n                     };");
  // WritePiece clears the pixels it has written out.
  EXPECT_EQ(pc.graphics.GetPixel(5, 7), 0);
}

TEST(Pieces, SixteenByElevenPieceByteForByte) {
  TempDir dir;
  Pc pc(nullptr);
  pc.adapter.SetMode(platform::vga::Mode640x480x16);
  // Column 100 + x gets colour x, so one row shows every value and its mirror, in order.
  for (int x = 0; x < 16; ++x) pc.graphics.FilledRectangle(100 + x, 50, 100 + x, 59, x);
  pc.graphics.FilledRectangle(100, 60, 116, 60, 15);  // the last row, and one pixel right of it
  const std::string row = "    0, 14, 13, 12, 11, 10,  9,  8,  7,  6,  5,  4,  3,  2,  1, 15, \r\n";
  const std::string last = "   15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, \r\n";
  std::string expected = "char Img[ 11* 16] = {\r\n";
  for (int i = 0; i < 10; ++i) expected += row;
  expected += last + "                     };";
  // Both corners belong to the piece: rows 50 to 60 make 11 and columns 100 to 115 make 16.
  EXPECT_EQ(WrittenPiece(pc, {100, 50}, {115, 60}, dir), expected);
  for (int y = 50; y <= 60; ++y)
    for (int x = 100; x <= 115; ++x) ASSERT_EQ(pc.graphics.GetPixel(x, y), 0) << x << "," << y;
  // The pixel just right of the second corner keeps its colour, so clearing stops exactly at the
  // edge.
  EXPECT_EQ(pc.graphics.GetPixel(116, 60), 15);
}

TEST(Pieces, WithoutAPictureTheStripIsReadInTheBottomRows) {
  ToolRun tool;
  tool.backend.Click(10, 470);
  tool.backend.Click(49, 471);
  EXPECT_EQ(tool.Run(), 0);
  std::string values;
  // The expected colours change every 20 pixels: x from 10 to 19 is colour 0, from 20 to 39 colour
  // 1, written as 14, and from 40 to 49 colour 2, written as 13.
  for (int x = 10; x <= 49; ++x) values += x < 20 ? " 0, " : x < 40 ? "14, " : "13, ";
  EXPECT_EQ(tool.Piece(), "char Img[  2* 40] = {\r\n   " + values + "\r\n   " + values + "\r\n                     };");
}

TEST(Pieces, ASecondCornerLeftOfOrAboveTheFirstIsRefused) {
  ToolRun tool;
  tool.backend.Click(300, 300);
  tool.backend.Click(299, 310);  // left of the first
  tool.backend.Click(310, 299);  // above it
  // One row down to the same row and two columns: an equal coordinate is accepted, only a smaller
  // one is refused.
  tool.backend.Click(301, 300);
  EXPECT_EQ(tool.Run(), 0);
  // Only the 23 characters of the heading are compared; they are enough to tell which click became
  // the second corner.
  EXPECT_EQ(tool.Piece().substr(0, 23), "char Img[  1*  2] = {\r\n");
  EXPECT_EQ(tool.pc->adapter.Mode(), platform::vga::ModeText80x25);
}

TEST(Pieces, ClosingTheScreenWhilePointingWritesNothing) {
  ToolRun tool;
  // One corner is set; the backend then answers Quit because its queue is empty. The run still
  // counts as a success, but no IMG.TXT may be left behind.
  tool.backend.Click(300, 300);  // then the screen closes
  EXPECT_EQ(tool.Run(), 0);
  EXPECT_FALSE(tool.Wrote());
}

TEST(Pieces, WithoutAScreenTheToolSaysSoAndFails) {
  ToolRun tool;
  tool.backend.refuseOpen = true;
  EXPECT_EQ(tool.Run(), 1);
  EXPECT_FALSE(tool.Wrote());
  // The literal is split after \x82 because a hex escape takes in all hex digits that follow, and
  // the c of the next word is one.
  const std::string message = "Pas d'\x82" "cran graphique";
  EXPECT_EQ(platform::console::RowText(4).substr(0, message.size()), message);
}

TEST(Pieces, WholeRunOnAPictureMadeByNetpbm) {
  if (!HaveNetpbm()) GTEST_SKIP() << "netpbm (ppmtoilbm, ilbmtoppm) not installed";
  TempDir work;
  Image image = Stripes();
  Bytes ilbm = MakeIlbm(image, 4, work);
  ToolRun tool(&ilbm);
  // The moves before each click must not count as corners; only the two clicks bound the piece, 9
  // columns by 4 rows.
  tool.backend.Move(5, 5);
  tool.backend.Click(200, 100);
  tool.backend.Move(230, 130);
  tool.backend.Click(208, 103);
  EXPECT_EQ(tool.Run(), 0);
  EXPECT_EQ(tool.Piece(), ExpectedPiece(image, ilbm, 200, 100, 208, 103));
  const std::string banner = "R\x82" "cup\x82" "ration de bouts d'image Deluxe Paint.";
  EXPECT_EQ(platform::console::RowText(1).substr(0, banner.size()), banner);
  EXPECT_EQ(platform::console::RowText(3), std::string(80, ' '));
}
