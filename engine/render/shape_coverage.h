// Anti-aliased coverage masks of discs and rings, generated once on the CPU and uploaded as the
// white textures the renderer tints and draws in quadrants (9-sliced rounded rectangles). Any thread.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A (2 * radius) x (2 * radius) mask, row-major, 0..255 per pixel: a disc of the given radius
// centred in the square (thickness <= 0 or >= radius), or a ring of that outer radius and
// thickness. Coverage is the analytic distance to the edge over one pixel, so edges are smooth and
// the mask is symmetric in both axes. radius >= 1.
std::vector<uint8_t> CircleCoverage(int radius, int thickness);

}  // namespace engine
