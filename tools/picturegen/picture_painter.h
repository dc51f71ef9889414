// Paints a picture design as a square opaque ARGB picture. Deterministic: the same design and size
// always give the same pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/picturegen/picture_design.h"

namespace picturegen {

class PicturePainter {
 public:
  // size x size pixels, 0xAARRGGBB, row by row from the top; every pixel is the mean of 2 x 2 samples.
  static std::vector<uint32_t> Paint(const PictureDesign& design, int size);
};

}  // namespace picturegen
