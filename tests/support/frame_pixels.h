// The current context's pixels, row by row, for comparing two drawings.
#ifndef ORVEX_TESTS_SUPPORT_FRAME_PIXELS_H
#define ORVEX_TESTS_SUPPORT_FRAME_PIXELS_H

#include <vector>

#include "platform/gr/gr.h"

namespace testing_support {

inline std::vector<GrColor> FramePixels() {
  std::vector<GrColor> pixels;
  for (int y = 0; y <= GrMaxY(); ++y)
    for (int x = 0; x <= GrMaxX(); ++x) pixels.push_back(GrPixel(x, y));
  return pixels;
}

}  // namespace testing_support

#endif
