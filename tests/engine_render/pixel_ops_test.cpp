// The headless backend's pixel loops against the blend written out one channel at a time, and the
// shrunk pictures it keeps against what SDL's software renderer draws itself.
#include "engine/render/pixel_ops.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/exception.h"
#include "engine/render/sdl_renderer.h"
#include "render_support.h"

namespace {

using engine::pixel::Box;
using engine::pixel::Rgba;

// round(v / 255), halves up (v / 255 is never a half: 255 is odd).
uint32_t RoundDiv255(uint32_t v) { return (2 * v + 255) / 510; }

// Source over d with alpha a, channel by channel: colour = round((s a + d (255 - a)) / 255),
// alpha = a + round(da (255 - a) / 255).
uint32_t Reference(uint32_t d, Rgba s, uint32_t a) {
  // Cuts one channel out of d, blends it and puts it back in place. With s = 200, d = 100 and a =
  // 128 it gives (25600 + 12700) / 255, rounded to 150.
  auto ch = [&](int shift, uint32_t sv) {
    uint32_t dv = (d >> shift) & 0xFF;
    return RoundDiv255(sv * a + dv * (255 - a)) << shift;
  };
  // Cannot exceed 255, as the second term is at most 255 - a. Half over half, 128 over 128, gives
  // 128 + 64 = 192.
  uint32_t alpha = a + RoundDiv255(((d >> 24) & 0xFF) * (255 - a));
  return (alpha << 24) | ch(16, s.r) | ch(8, s.g) | ch(0, s.b);
}

// Pixels that cover every channel value in every position.
std::vector<uint32_t> Noise(std::size_t n, uint32_t seed) {
  // A linear congruential generator that wraps at 32 bits. The same seed gives the same pixels, so
  // a failure repeats exactly.
  std::vector<uint32_t> v(n);
  for (auto& p : v) {
    seed = seed * 1664525u + 1013904223u;
    p = seed;
  }
  return v;
}

// A small picture to paint on. Target() points into pixels, so it is valid only while the canvas
// lives and the vector keeps its storage; copying a canvas copies the pixels, which the tests use
// for their "before" state.
struct Canvas {
  int width, height;
  std::vector<uint32_t> pixels;
  Canvas(int w, int h, uint32_t seed) : width(w), height(h), pixels(Noise(static_cast<std::size_t>(w) * h, seed)) {}
  engine::pixel::Target Target() { return {pixels.data(), width, width, height}; }
  // Does no range check; callers loop within width and height.
  uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Boxes are half open: {0, 0, 40, 6} holds x from 0 to 39 and y from 0 to 5, and a box with x0 ==
// x1 holds nothing.
bool Inside(const Box& b, int x, int y) { return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1; }

// Widths 1..35 put the row ends at every position of the vector loops' steps.
struct Region {
  // What gets painted is the overlap of the two: {-7, -2, 50, 9} within {2, 1, 37, 4} leaves x
  // from 2 to 36, y from 1 to 3.
  Box dst, clip;
};
const Region kRegions[] = {
    {{0, 0, 40, 6}, {0, 0, 40, 6}},      // the whole canvas
    {{3, 1, 4, 5}, {0, 0, 40, 6}},       // one pixel wide
    {{5, 0, 22, 3}, {0, 0, 40, 6}},      // 17 wide, odd start
    {{-7, -2, 50, 9}, {2, 1, 37, 4}},    // clipped on every side: 35 wide
    {{1, 1, 34, 5}, {10, 0, 13, 6}},     // a clip 3 wide
    {{30, 0, 60, 6}, {0, 0, 40, 6}},     // off the canvas's right edge
    {{10, 2, 20, 4}, {20, 0, 30, 6}},    // a clip that misses it
};
// Both ends, where blending turns into keeping or replacing the pixel, their neighbours, where
// rounding errors show first, and some values between.
const uint8_t kAlphas[] = {0, 1, 96, 128, 191, 254, 255};

// Checks the whole canvas and not just the painted box, so that a loop running past a row end or
// outside the clip is caught as well.
TEST(PixelOpsTest, FillsBlendEachChannelWithExactRounding) {
  for (const Region& r : kRegions) {
    for (uint8_t a : kAlphas) {
      const Rgba c{200, 17, 255, a};
      // The seed depends on the alpha, so different alphas meet different backgrounds.
      Canvas canvas(40, 6, 7u + a);
      // The expected value needs the pixel as it was before the fill, which works in place.
      const Canvas before = canvas;
      engine::pixel::Fill(canvas.Target(), r.dst, r.clip, c);
      Box painted = r.dst.Intersect(r.clip);
      for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
          uint32_t d = before.pixels[static_cast<std::size_t>(y) * canvas.width + x];
          // The two ends are spelled out: alpha 0 keeps the pixel, alpha 255 replaces it with 200,
          // 17, 255, which is C8, 11, FF. Reference would give the same values.
          uint32_t expected = !Inside(painted, x, y) || a == 0 ? d : a == 255 ? 0xFFC811FFu : Reference(d, c, a);
          ASSERT_EQ(canvas.At(x, y), expected) << "alpha " << int{a} << " at " << x << "," << y << " dst "
                                               << r.dst.x0 << "," << r.dst.y0 << ".." << r.dst.x1 << "," << r.dst.y1;
        }
      }
    }
  }
}

// A mask's coverage and the colour's alpha are multiplied and rounded first, and the result is the
// alpha of an ordinary blend. That order matters, since rounding once at the end could differ by
// one.
TEST(PixelOpsTest, CoverageMasksBlendCoverageTimesAlpha) {
  // A 50 x 8 mask of every coverage from 0 to 255, offset inside a larger mask (src at 2, 1).
  const int mw = 54, mh = 10;
  std::vector<uint8_t> mask(static_cast<std::size_t>(mw) * mh);
  // 37 is odd, so 256 consecutive bytes take each value once, and neighbours differ a lot.
  for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<uint8_t>(i * 37 % 256);
  mask[3] = 0, mask[4] = 255;
  const engine::pixel::Mask m{mask.data(), mw, mw, mh};
  // 50 x 8, the same size as each dst below: masks are laid down one to one, not scaled.
  const Box src{2, 1, 52, 9};
  struct Case {
    Box dst, clip;
  } cases[] = {
      {{0, 0, 50, 8}, {0, 0, 60, 12}},    // the whole mask
      {{5, 3, 55, 11}, {0, 0, 60, 12}},   // offset
      {{-9, -3, 41, 5}, {0, 0, 60, 12}},  // off the top left
      {{4, 2, 54, 10}, {7, 3, 24, 6}},    // a clip 17 wide
      {{4, 2, 54, 10}, {30, 3, 31, 9}},   // a clip 1 wide
  };
  for (const Case& k : cases) {
    for (uint8_t a : kAlphas) {
      const Rgba c{9, 250, 128, a};
      Canvas canvas(60, 12, 99u + a);
      const Canvas before = canvas;
      engine::pixel::BlendMask(canvas.Target(), m, src, k.dst, k.clip, c);
      Box painted = k.dst.Intersect(k.clip);
      for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
          uint32_t d = before.pixels[static_cast<std::size_t>(y) * canvas.width + x];
          uint32_t expected = d;
          if (Inside(painted, x, y)) {
            // Steps back from the canvas to the mask. With dst at -9, -3, canvas pixel 0, 0 reads
            // column 2 + 9 = 11 of row 1 + 3 = 4.
            uint32_t cover = mask[static_cast<std::size_t>(src.y0 + y - k.dst.y0) * mw + src.x0 + x - k.dst.x0];
            // Faint coverage can round to nothing: coverage 1 at alpha 96 gives 0 and leaves the
            // pixel alone, while at alpha 128 it gives 1.
            uint32_t alpha = RoundDiv255(cover * a);
            if (alpha > 0) expected = Reference(d, c, alpha);
          }
          ASSERT_EQ(canvas.At(x, y), expected) << "alpha " << int{a} << " at " << x << "," << y;
        }
      }
    }
  }
}

// Works out each pixel in the order the name tells: tint the picture's colour, lay the veils over
// it, then blend it with the picture's alpha times the tint's. Each stage rounds to a byte before
// the next one starts.
TEST(PixelOpsTest, PicturesBlendEachPixelByItsAlphaTimesTheTintsWithItsColourTintedAndVeiled) {
  const int pw = 35, ph = 5;  // 35 wide: the row ends fall at every position of the 4-pixel steps
  const std::vector<uint32_t> picture = Noise(static_cast<std::size_t>(pw) * ph, 3);
  const engine::pixel::Picture p{picture.data(), pw, pw, ph};
  struct Case {
    int x, y;
    Box clip;
  } cases[] = {{2, 1, {0, 0, 40, 8}}, {-3, -2, {0, 0, 40, 8}}, {9, 4, {0, 0, 40, 8}}, {1, 1, {6, 2, 23, 5}}};
  // Nothing changed, colour alone, alpha alone, and an almost invisible tint that also removes
  // blue.
  const Rgba tints[] = {{255, 255, 255, 255}, {200, 17, 255, 255}, {255, 255, 255, 128}, {90, 255, 0, 1}};
  // None, one that changes nothing, one or two in turn.
  const std::vector<std::vector<Rgba>> veilings = {{},
                                                   {{0, 0, 0, 0}},
                                                   {{255, 255, 255, 128}},
                                                   {{30, 60, 250, 3}},
                                                   {{255, 255, 255, 128}, {30, 60, 250, 200}}};
  for (const Case& k : cases) {
    for (const Rgba& tint : tints) {
      for (const std::vector<Rgba>& veils : veilings) {
        Canvas canvas(40, 8, 11u + tint.a);
        const Canvas before = canvas;
        engine::pixel::BlendPicture(canvas.Target(), p, k.x, k.y, k.clip, tint, veils);
        // The picture keeps its size, so its box follows from its position. At 9, 4 it would reach
        // 44, 9 and is cut at the canvas's right and bottom edges.
        const Box painted = Box{k.x, k.y, k.x + pw, k.y + ph}.Intersect(k.clip);
        for (int y = 0; y < canvas.height; ++y) {
          for (int x = 0; x < canvas.width; ++x) {
            const uint32_t d = before.pixels[static_cast<std::size_t>(y) * canvas.width + x];
            uint32_t expected = d;
            if (Inside(painted, x, y)) {
              const uint32_t s = picture[static_cast<std::size_t>(y - k.y) * pw + x - k.x];
              // shift picks the picture's channel and the member pointer the same channel of each
              // veil. A value of 100 tinted by 200 gives 78, and a white veil of alpha 128 then
              // gives (78 * 127 + 255 * 128) / 255, rounded to 167.
              auto tinted = [&](int shift, uint8_t t, uint8_t Rgba::*channel) {
                uint32_t c = RoundDiv255(((s >> shift) & 0xFF) * t);
                for (const Rgba& veil : veils)
                  c = RoundDiv255(c * (255u - veil.a) + uint32_t{veil.*channel} * veil.a);
                return static_cast<uint8_t>(c);
              };
              // Veils change the colour but not the alpha, so transparent parts of a picture stay
              // transparent under a veil.
              const auto alpha = static_cast<uint8_t>(RoundDiv255((s >> 24) * tint.a));
              expected = Reference(
                  d,
                  {tinted(16, tint.r, &Rgba::r), tinted(8, tint.g, &Rgba::g), tinted(0, tint.b, &Rgba::b), 0},
                  alpha);
            }
            ASSERT_EQ(canvas.At(x, y), expected)
                << "tint alpha " << int{tint.a} << ", " << veils.size() << " veils, at " << x << "," << y;
          }
        }
      }
    }
  }
  Canvas canvas(40, 8, 1);
  // One veil above the limit must be refused with an exception, not quietly dropped.
  const std::vector<Rgba> tooMany(engine::pixel::kMaxVeils + 1, Rgba{1, 2, 3, 4});
  EXPECT_THROW(engine::pixel::BlendPicture(canvas.Target(), p, 0, 0, {0, 0, 40, 8}, tints[0], tooMany),
               engine::ArgumentException);
}

// Lets a caller fold a veil into an opaque colour and fill once instead of twice, with no
// difference even in the last bit.
TEST(PixelOpsTest, AVeiledColourIsTheColourWithTheVeilFilledOverIt) {
  for (const Rgba over : {Rgba{0, 0, 0, 0}, Rgba{0, 0, 0, 1}, Rgba{0, 0, 0, 128}, Rgba{255, 255, 255, 77},
                          Rgba{40, 200, 90, 254}, Rgba{255, 255, 255, 255}}) {
    for (int v = 0; v < 256; ++v) {
      // Runs red up and green down through the whole byte range, with blue at a third of it. The
      // colour is opaque, so the zero each target starts from has no influence.
      const Rgba c{static_cast<uint8_t>(v), static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v / 3), 255};
      uint32_t twoFills = 0, veiled = 0;
      const Box one{0, 0, 1, 1};
      engine::pixel::Fill({&twoFills, 1, 1, 1}, one, one, c);
      engine::pixel::Fill({&twoFills, 1, 1, 1}, one, one, over);
      engine::pixel::Fill({&veiled, 1, 1, 1}, one, one, engine::pixel::Veil(c, over));
      ASSERT_EQ(veiled, twoFills) << "veil alpha " << int{over.a} << " value " << v;
    }
  }
}

// SDL's own software renderer on a surface, drawing a picture the way the headless backend's
// pictures are set up (linear scaling, blended).
std::vector<uint32_t> DrawnBySdl(int w, int h, uint32_t clear, const std::vector<uint32_t>& argb, int tw, int th,
                                 const SDL_FRect& dst, SDL_Color tint) {
  // The surface has the same 0xAARRGGBB layout as our words, so clear and the pixels read back
  // need no conversion.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  SDL_FillRect(surface, nullptr, clear);
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, tw, th);
  // The pitch is in bytes, four for each pixel.
  SDL_UpdateTexture(t, nullptr, argb.data(), tw * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(t, tint.a);
  SDL_RenderCopyF(r, t, nullptr, &dst);
  // SDL may queue draw commands; the flush carries them out before the surface is read.
  SDL_RenderFlush(r);
  std::vector<uint32_t> out(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // Goes by the surface's pitch, since its rows may be padded beyond w * 4 bytes.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    std::copy(row, row + w, out.begin() + static_cast<std::ptrdiff_t>(y) * w);
  }
  // The texture belongs to the renderer and the renderer draws into the surface, so they are
  // released in that order.
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
  return out;
}

// Demands equal colours from both paths, so a shrunk copy that is kept may save time but must not
// alter the picture, on its first use or later.
TEST(ShrunkPictureTest, DrawsWhatSdlDrawsAtEveryDrawAndAfterAResize) {
  const int tw = 97, th = 64;
  std::vector<uint32_t> argb = Noise(static_cast<std::size_t>(tw) * th, 5);
  std::vector<uint32_t> rgba(argb.size());
  // CreateTexture takes the words with alpha last: 0x80112233 becomes 0x11223380. SDL gets the
  // original ARGB words.
  for (std::size_t i = 0; i < argb.size(); ++i) rgba[i] = (argb[i] << 8) | (argb[i] >> 24);
  auto renderer = engine::SdlRenderer::CreateHeadless(120, 90);
  engine::Texture picture = renderer->CreateTexture(tw, th, rgba);
  struct Case {
    SDL_FRect dst;
    engine::Color tint;
  } cases[] = {
      {{10, 7, 41, 33}, engine::Color{}},
      {{10, 7, 41, 33}, engine::Color::RGBA8(255, 128, 40, 150)},  // again, from the kept copy, tinted
      {{3.6f, 20.2f, 60.9f, 30.5f}, engine::Color{}},             // a new size, fractional
      {{-20, 10, 60, 40}, engine::Color{}},                       // partly off the canvas: SDL scales it
  };
  // The second pass repeats all the cases after the resize, when each shrunk copy has to be made
  // anew.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& k : cases) {
      renderer->BeginFrame(engine::Color::RGBA8(20, 40, 60));
      renderer->DrawTexture(picture, {k.dst.x, k.dst.y, k.dst.w, k.dst.h}, k.tint);
      renderer->EndFrame();
      auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
      SDL_Color tint{byte(k.tint.r), byte(k.tint.g), byte(k.tint.b), byte(k.tint.a)};
      std::vector<uint32_t> drawn = renderer->ReadPixels();
      // The clear colour is the 20, 40, 60 given to BeginFrame, written in hex.
      std::vector<uint32_t> expected = DrawnBySdl(120, 90, 0xFF14283C, argb, tw, th, k.dst, tint);
      int differing = 0;
      // Leaves out the alpha byte and compares colours only.
      for (std::size_t i = 0; i < drawn.size(); ++i) differing += (drawn[i] & 0xFFFFFF) != (expected[i] & 0xFFFFFF);
      EXPECT_EQ(differing, 0) << "pass " << pass << " at " << k.dst.x << "," << k.dst.y << " " << k.dst.w << "x"
                              << k.dst.h;
    }
    // A new surface: the kept copies belonged to the old renderer.
    renderer->Resize(121, 90);
    // Back to the size DrawnBySdl uses. Going by way of 121 makes both calls real changes of size.
    renderer->Resize(120, 90);
  }
}

}  // namespace
