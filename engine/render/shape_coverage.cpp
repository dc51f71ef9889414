// Per-pixel coverage of a disc or ring: the signed distance from the pixel centre to the edge,
// clamped to one pixel of blend.
#include "engine/render/shape_coverage.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<uint8_t> CircleCoverage(int radius, int thickness) {
  radius = std::max(1, radius);
  const int side = 2 * radius;
  const bool ring = thickness > 0 && thickness < radius;
  const double outer = radius;
  const double inner = ring ? radius - thickness : 0.0;
  std::vector<uint8_t> mask(static_cast<std::size_t>(side) * side);
  // One quadrant is computed and mirrored: the mask is exactly symmetric.
  for (int y = 0; y < radius; ++y) {
    for (int x = 0; x < radius; ++x) {
      double dx = radius - (x + 0.5), dy = radius - (y + 0.5);
      double d = std::sqrt(dx * dx + dy * dy);
      double cover = std::clamp(outer - d + 0.5, 0.0, 1.0);
      if (ring) cover = std::max(0.0, cover - std::clamp(inner - d + 0.5, 0.0, 1.0));
      auto v = static_cast<uint8_t>(std::lround(cover * 255.0));
      int mx = side - 1 - x, my = side - 1 - y;
      mask[static_cast<std::size_t>(y) * side + x] = v;
      mask[static_cast<std::size_t>(y) * side + mx] = v;
      mask[static_cast<std::size_t>(my) * side + x] = v;
      mask[static_cast<std::size_t>(my) * side + mx] = v;
    }
  }
  return mask;
}

}  // namespace engine
