// Drawing primitives and the clipped writers: each clips once against the
// current context's clip box and hands the visible part to the frame's driver.
#include <algorithm>

#include "platform/gr/layer.h"
#include "platform/gr/writer.h"

namespace platform::gr {
namespace {

// The current context when it can be drawn into with c, and c as its ink.
struct Target {
  // A null context means there is nothing to draw; Frame and Driver dereference it, so test the
  // Target before calling either.
  GrContext* context = nullptr;
  Ink ink{};
  explicit operator bool() const { return context != nullptr; }
  const GrFrame& Frame() const { return context->gc_frame; }
  const GrFrameDriver& Driver() const { return *context->gc_frame.gf_driver; }
};

// An ink that would change no pixel under the frame's value mask gives an empty Target too, so
// callers skip clipping, driver calls and dirty marking alike.
Target TargetFor(GrColor c) {
  GrContext& context = CurrentContext();
  if (!HasPixels(context)) return {};
  const GrColor mask = context.gc_frame.gf_driver->valueMask;
  const Ink ink = DecodeInk(c, mask);
  if (!ChangesPixels(ink, mask)) return {};
  return {&context, ink};
}

// Expects r already clipped, since it goes to MarkDirty as it is; frames that are not on the
// screen record nothing.
void NoteDrawn(const Target& t, const Rect& r) {
  if (t.Frame().gf_onscreen) MarkDirty(r);
}

void FillClipped(const Target& t, const Rect& r) {
  const Rect visible = r.Intersect(ClipRect(*t.context));
  if (visible.Empty()) return;
  t.Driver().fill(t.Frame(), visible, t.ink);
  NoteDrawn(t, visible);
}

// The steps k in [0, count) for which start + k * step lies in [lo, hi].
void LimitRun(int start, int step, int lo, int hi, int64_t& first, int64_t& last) {
  // With step 0 the coordinate never moves, so either the whole run qualifies or none of it; last
  // = first - 1 marks the empty run.
  if (step == 0) {
    if (start < lo || start > hi) last = first - 1;
    return;
  }
  // As step is 1 or -1, multiplying by it does the work of dividing, and 64 bits keep the
  // subtraction from overflowing. From start 10 with step -1 and limits 0..7, a is 10 and b is 3,
  // so steps 3 to 10 remain, which are pixels 7 down to 0.
  const int64_t a = (int64_t{lo} - start) * step, b = (int64_t{hi} - start) * step;
  first = std::max(first, std::min(a, b));
  last = std::min(last, std::max(a, b));
}

}  // namespace

void WriteRect(int x1, int y1, int x2, int y2, GrColor c) {
  if (Target t = TargetFor(c)) FillClipped(t, SortedRect(x1, y1, x2, y2));
}

void WriteSpan(int x1, int x2, int y, GrColor c) { WriteRect(x1, y, x2, y, c); }

void WritePixel(int x, int y, GrColor c) {
  Target t = TargetFor(c);
  if (!t || !ClipRect(*t.context).Contains(x, y)) return;
  t.Driver().plot(t.Frame(), x, y, t.ink);
  NoteDrawn(t, {x, y, x, y});
}

void WriteBitRun(int x, int y, int dx, int dy, const unsigned char* bits, int count,
                 GrColor fg, GrColor bg) {
  BitRunWriter(fg, bg).Run(x, y, dx, dy, bits, count);
}

BitRunWriter::BitRunWriter(GrColor fg, GrColor bg) {
  GrContext& context = CurrentContext();
  // Without pixels context_ stays null, which makes Draws and InkOnly false, so the checked calls
  // do nothing.
  if (!HasPixels(context)) return;
  context_ = &context;
  clip_ = ClipRect(context);
  fgColor_ = ~fg;   // so that SetColors decodes both
  SetColors(fg, bg);
}

// One box covers all the runs, so pixels lying between distant runs are marked as well.
BitRunWriter::~BitRunWriter() {
  if (context_ && context_->gc_frame.gf_onscreen && !drawn_.Empty()) MarkDirty(drawn_);
}

void BitRunWriter::SetColors(GrColor fg, GrColor bg) {
  // Neighbouring glyphs often share their colours, so the inks are decoded again only when one of
  // the two differs.
  if (!context_ || (fg == fgColor_ && bg == bgColor_)) return;
  fgColor_ = fg;
  bgColor_ = bg;
  const GrColor mask = context_->gc_frame.gf_driver->valueMask;
  fg_ = DecodeInk(fg, mask);
  bg_ = DecodeInk(bg, mask);
  drawFg_ = ChangesPixels(fg_, mask);
  drawBg_ = ChangesPixels(bg_, mask);
}

bool BitRunWriter::Reaches(const Rect& r) const { return Draws() && !r.Intersect(clip_).Empty(); }

void BitRunWriter::Rows(int x, int y, const unsigned char* bits, int stride, int count, int rows) {
  if (!Draws() || !bits || count <= 0 || rows <= 0 || x > clip_.x2 || y > clip_.y2) return;
  const Rect visible = Rect{x, y, x + count - 1, y + rows - 1}.Intersect(clip_);
  if (visible.Empty()) return;
  // Rows cut at the top are skipped by moving bits down whole strides, while columns cut on the
  // left go along as a pixel offset, as they need not fill a byte. With x = -3 and the clip box
  // starting at 0, each row is read from its pixel 3.
  context_->gc_frame.gf_driver->bitRows(context_->gc_frame, visible.x1, visible.y1,
                                        bits + static_cast<ptrdiff_t>(visible.y1 - y) * stride, stride,
                                        visible.x1 - x, visible.Width(), visible.Height(), fg_, bg_,
                                        drawFg_, drawBg_);
  drawn_ = drawn_.Union(visible);
}

bool BitRunWriter::WriteInk(const Rect& box, const uint16_t* offsets, int count) {
  if (WritesInkIn(box)) {
    PutInk(box, offsets, count);
    return true;
  }
  // A cell the clip box cuts above or below (the edge of a window's piece
  // across a caption) gets the pixels of the rows inside: a run of the list,
  // which goes row by row.
  const Rect visible = box.Intersect(clip_);
  // The list can be cut by rows but not by columns, so the box must keep its full width. On false,
  // DrawCell goes on to draw the cell by rows.
  if (!InkOnly() || visible.Empty() || visible.x1 != box.x1 || visible.x2 != box.x2 || box.x1 < 0 || box.y1 < 0)
    return false;
  // The binary searches need the offsets in ascending order. For box.y1 = 10 and visible rows 13
  // to 15, the keys are 3 << 8 = 768 and 5 << 8 | 0xFF = 1535, which pick rows 3 to 5 of the cell.
  const uint16_t* first = std::lower_bound(offsets, offsets + count, static_cast<uint16_t>((visible.y1 - box.y1) << 8));
  const uint16_t* end =
      std::upper_bound(first, offsets + count, static_cast<uint16_t>((visible.y2 - box.y1) << 8 | 0xFF));
  // Offsets count from the uncut corner, so that corner is passed even when it lies above the clip
  // box.
  context_->gc_frame.gf_driver->writeAt(context_->gc_frame, box.x1, box.y1, first, static_cast<int>(end - first),
                                        fg_.value);
  drawn_ = drawn_.Union(visible);
  return true;
}

// Checks nothing: the caller must know that WritesInkIn holds for box, or the driver would write
// outside the clip box or through a null context.
void BitRunWriter::PutInk(const Rect& box, const uint16_t* offsets, int count) {
  context_->gc_frame.gf_driver->writeAt(context_->gc_frame, box.x1, box.y1, offsets, count, fg_.value);
  drawn_ = drawn_.Union(box);
}

void BitRunWriter::PutSolid(const Rect& box) {
  context_->gc_frame.gf_driver->fill(context_->gc_frame, box, fg_);
  drawn_ = drawn_.Union(box);
}

void BitRunWriter::Run(int x, int y, int dx, int dy, const unsigned char* bits, int count) {
  if (!Draws() || !bits || count <= 0) return;
  // LimitRun's arithmetic holds only for steps of -1, 0 and 1.
  dx = std::clamp(dx, -1, 1);
  dy = std::clamp(dy, -1, 1);
  int64_t first = 0, last = count - 1;
  // Most runs (rows of glyphs inside the clip box) have both ends inside.
  const int64_t endX = x + int64_t{count - 1} * dx, endY = y + int64_t{count - 1} * dy;
  // A straight run with both ends inside the clip box lies inside it entirely, so LimitRun is
  // needed only when an end falls outside.
  if (!clip_.Contains(x, y) || endX < clip_.x1 || endX > clip_.x2 || endY < clip_.y1 || endY > clip_.y2) {
    LimitRun(x, dx, clip_.x1, clip_.x2, first, last);
    LimitRun(y, dy, clip_.y1, clip_.y2, first, last);
    if (first > last) return;
  }
  const int x1 = static_cast<int>(x + first * dx), y1 = static_cast<int>(y + first * dy);
  const int x2 = static_cast<int>(x + last * dx), y2 = static_cast<int>(y + last * dy);
  // bits is not advanced; the driver gets the index of the first visible pixel instead. A run of
  // 10 from x = 5 leftwards, with the clip box starting at 0, keeps steps 0 to 5 and so passes
  // first 0 and count 6.
  context_->gc_frame.gf_driver->bitRun(context_->gc_frame, x1, y1, dx, dy, bits,
                                       static_cast<int>(first), static_cast<int>(last - first + 1),
                                       fg_, bg_, drawFg_, drawBg_);
  drawn_ = drawn_.Union(SortedRect(x1, y1, x2, y2));
}

}  // namespace platform::gr

using namespace platform::gr;

extern "C" {

void GrPlot(int x, int y, GrColor c) { WritePixel(x, y, c); }

GrColor GrPixel(int x, int y) {
  const GrContext& context = CurrentContext();
  // Reading is limited by the context's bounds, not its clip box, so a pixel that drawing cannot
  // reach may still be read.
  if (!HasPixels(context) || !Bounds(context).Contains(x, y)) return GrNOCOLOR;
  return context.gc_frame.gf_driver->read(context.gc_frame, x, y);
}

void GrHLine(int x1, int x2, int y, GrColor c) { WriteRect(x1, y, x2, y, c); }

void GrVLine(int x, int y1, int y2, GrColor c) { WriteRect(x, y1, x, y2, c); }

void GrFilledBox(int x1, int y1, int x2, int y2, GrColor c) { WriteRect(x1, y1, x2, y2, c); }

void GrBox(int x1, int y1, int x2, int y2, GrColor c) {
  Target t = TargetFor(c);
  if (!t) return;
  // Each side is clipped and marked dirty on its own, so a large box does not mark its untouched
  // interior.
  ForEachOutlinePart(
      SortedRect(x1, y1, x2, y2),
      [&](int xa, int xb, int y) { FillClipped(t, {xa, y, xb, y}); },
      [&](int x, int ya, int yb) { FillClipped(t, {x, ya, x, yb}); });
}

void GrLine(int x1, int y1, int x2, int y2, GrColor c) {
  Target t = TargetFor(c);
  if (!t) return;
  const Rect clip = ClipRect(*t.context);
  const GrFrameDriver& driver = t.Driver();
  // A line is monotonic in x and y: its first and last pixels bound it.
  bool any = false;
  Point first{}, last{};
  // The clip box is handed to the walk because the lambda plots whatever pixel it receives without
  // a test of its own.
  ForEachLinePixel(x1, y1, x2, y2, clip, [&](int x, int y) {
    driver.plot(t.Frame(), x, y, t.ink);
    if (!any) first = {x, y};
    last = {x, y};
    any = true;
  });
  // A line may run in any direction, so its ends are sorted first: from (9, 2) to (4, 7) the box
  // is (4, 2)-(9, 7). With no pixel visible, nothing is marked.
  if (any) NoteDrawn(t, SortedRect(first.x, first.y, last.x, last.y));
}

}  // extern "C"
