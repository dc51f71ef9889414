// Paints a cup design as a square ARGB picture with a transparent background: shaded metal from a
// light on the upper left, an enamelled emblem, a dark plinth and a soft shadow. Deterministic: the
// same design and size always give the same pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/cupgen/cup_design.h"

namespace cupgen {

class CupPainter {
 public:
  // size x size pixels, 0xAARRGGBB, row by row from the top; every pixel is the mean of 4 x 4 samples.
  static std::vector<uint32_t> Paint(const CupDesign& design, int size);
};

}  // namespace cupgen
