// Helpers of the render tests: SDL's dummy drivers (never a real display or sound card) and pixel
// probes over a headless renderer's canvas.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/sdl_renderer.h"

namespace render_support {

// Before any test runs: SDL may only ever find its dummy video and audio drivers.
inline const bool kDummyDrivers = [] {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return true;
}();

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;

  explicit Pixels(engine::SdlRenderer& r) {
    auto size = r.OutputSize();
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
    argb = r.ReadPixels();
  }
  uint32_t At(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x] & 0xFFFFFFu; }
  int Red(int x, int y) const { return (At(x, y) >> 16) & 0xFF; }
  int Green(int x, int y) const { return (At(x, y) >> 8) & 0xFF; }
  int Blue(int x, int y) const { return At(x, y) & 0xFF; }
  // Pixels in [x0, x1) x [y0, y1) that differ from rgb.
  int CountNot(uint32_t rgb, int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += At(x, y) != rgb;
    }
    return n;
  }
  int CountNot(uint32_t rgb) const { return CountNot(rgb, 0, 0, width, height); }
};

}  // namespace render_support
