// Pixel writing for the layer's own drawing code (primitives, text): every
// call clips against the current context's clip box, writes in the current
// frame's pixel format with the colour's operation (write, XOR, OR, AND;
// GrNOCOLOR draws nothing) and records what changed on the screen for the next
// shown frame. Coordinates are those of the current context.
#ifndef ORVEX_PLATFORM_GR_WRITER_H
#define ORVEX_PLATFORM_GR_WRITER_H

#include "platform/gr/frame.h"
#include "platform/gr/geometry.h"
#include "platform/gr/gr.h"

namespace platform::gr {

void WritePixel(int x, int y, GrColor c);
// Columns x1..x2 of row y, in either order.
void WriteSpan(int x1, int x2, int y, GrColor c);
// The box (x1, y1)-(x2, y2), corners in any order.
void WriteRect(int x1, int y1, int x2, int y2, GrColor c);
// A run of count pixels of a 1-bit pattern, starting at (x, y) and stepping by
// (dx, dy), each -1, 0 or 1: pixel i is bit 0x80 >> (i % 8) of bits[i / 8];
// set pixels get fg, clear ones bg (GrNOCOLOR leaves them as they are).
void WriteBitRun(int x, int y, int dx, int dy, const unsigned char* bits,
                 int count, GrColor fg, GrColor bg);

// Many bit runs (the glyphs of a string): the context and the clip box are
// taken once, the inks whenever they change, and what the runs changed is
// recorded once, as the box around them, when the writer goes.
class BitRunWriter {
 public:
  BitRunWriter(GrColor fg, GrColor bg);
  ~BitRunWriter();
  BitRunWriter(const BitRunWriter&) = delete;
  BitRunWriter& operator=(const BitRunWriter&) = delete;
  // The colours of the runs that follow.
  void SetColors(GrColor fg, GrColor bg);
  // False when nothing of r can be drawn (outside the clip box, inks that
  // change nothing).
  bool Reaches(const Rect& r) const;
  // As WriteBitRun, in the writer's colours.
  void Run(int x, int y, int dx, int dy, const unsigned char* bits, int count);
  // rows runs of count pixels left to right, one below the other from
  // (x, y); run r is bits + r * stride (stride 0 repeats one run).
  void Rows(int x, int y, const unsigned char* bits, int stride, int count, int rows);
  // The pixels at count offsets (row << 8 | column) from box's top-left
  // corner in the foreground, when box holds them, lies inside the clip box
  // and the inks are a plain write of the foreground alone; false otherwise,
  // with nothing drawn.
  // A box the clip box cuts only above or below gets the pixels of its rows
  // inside it.
  bool WriteInk(const Rect& box, const uint16_t* offsets, int count);
  // Whether WriteInk draws all of box: inside the clip box, in the
  // foreground alone.
  bool WritesInkIn(const Rect& box) const { return InkOnly() && clip_.Covers(box); }
  // WriteInk where WritesInkIn holds, without asking it again.
  void PutInk(const Rect& box, const uint16_t* offsets, int count);
  // Every pixel of box in the foreground, where WritesInkIn holds.
  void PutSolid(const Rect& box);

 private:
  bool Draws() const { return context_ && (drawFg_ || drawBg_); }
  bool InkOnly() const { return context_ && drawFg_ && !drawBg_ && fg_.op == Op::Write; }

  GrContext* context_ = nullptr;   // null without pixels
  GrColor fgColor_ = GrNOCOLOR, bgColor_ = GrNOCOLOR;
  Ink fg_{}, bg_{};
  bool drawFg_ = false, drawBg_ = false;
  Rect clip_{}, drawn_{0, 0, -1, -1};
};

}  // namespace platform::gr

#endif
