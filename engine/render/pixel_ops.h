// The headless backend's fast paths: fills and tinted coverage masks written straight into an ARGB
// surface, with SDL's "blend" arithmetic (dst = src x a + dst x (1 - a); alpha = a + dstA x (1 - a)).
// SDL's software renderer pays a blit-map rebuild on every colour change; these loops do not. Any
// thread (on memory the caller owns).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine::pixel {

// 0xAARRGGBB pixels, rows pitch pixels apart.
struct Target {
  uint32_t* pixels;
  int pitch;
  int width;
  int height;
};

// A pixel rectangle [x0, x1) x [y0, y1).
struct Box {
  int x0, y0, x1, y1;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  Box Intersect(const Box& o) const;
};

struct Rgba {
  uint8_t r, g, b, a;
};

// Fills dst (clipped to clip) with c, blended unless c is opaque.
void Fill(const Target& t, Box dst, const Box& clip, Rgba c);

// c with over filled over it (at over's alpha), its channels rounded as Fill blends them: an opaque
// fill of the result is the fill of c and then of over. Alpha is c's.
Rgba Veil(Rgba c, Rgba over);

// An 8-bit coverage mask (row-major, maskPitch bytes a row).
struct Mask {
  const uint8_t* data;
  int pitch;
  int width;
  int height;
};

// Draws the mask's part src into dst tinted with c (coverage x c.a is the blend alpha). When src
// and dst differ in size the mask is sampled at the nearest pixel.
void BlendMask(const Target& t, const Mask& m, Box src, Box dst, const Box& clip, Rgba c);

// 0xAARRGGBB pixels of a picture, straight (not premultiplied) alpha.
struct Picture {
  const uint32_t* pixels;
  int pitch;
  int width;
  int height;
};

// The most veils a picture takes in one draw.
constexpr std::size_t kMaxVeils = 8;

// Draws the whole picture 1:1 with its top left at (x, y), each channel multiplied by tint's (as SDL's
// colour and alpha modulation do) and veiled (Veil) by each of veils in turn, blended as Fill blends.
// Throws ArgumentException for more than kMaxVeils veils.
void BlendPicture(const Target& t, const Picture& p, int x, int y, const Box& clip, Rgba tint,
                  std::span<const Rgba> veils = {});

// Draws the whole mask over dst (same size) but only where the pixel centre lies in the clockwise
// sector from the top of dst's centre through fillAmount (0..1) of a turn.
void BlendMaskSector(const Target& t, const Mask& m, Box dst, const Box& clip, Rgba c, float fillAmount);

}  // namespace engine::pixel
