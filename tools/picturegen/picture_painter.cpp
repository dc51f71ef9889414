// Each sample is composed from the back to the front on the unit square (x right, y down); a 2 x 2
// grid of samples per pixel smooths the edges.
#include "tools/picturegen/picture_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace picturegen {
namespace {

// Computes the colour of a picture as a pure function of position, with no canvas that shapes are
// drawn onto. Paint asks LandscapeScene::At, MandalaAt or MosaicAt for the colour at the sample
// points of a pixel and packs their average. In a landscape each layer overwrites or tints the
// running colour c, so the order of the calls decides what hides what. Stars, clouds, houses and
// trees take their variation from Hash and the design's seed, so a design paints the same way on
// every run.
constexpr float kPi = std::numbers::pi_v<float>;
// Samples per axis, so the cost grows with its square: 2 means four samples per pixel, or 1536 x
// 1536 for a picture 768 pixels wide.
constexpr int kSamples = 2;

// Channels run from 0 to 1, but glows may push them higher; only Paint clamps them, after
// averaging.
struct Rgb {
  float r = 0, g = 0, b = 0;
};

Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f};
}
Rgb Mix(Rgb a, Rgb b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Adds light without a clamp, which is what lets the aurora, glow and beam brighten whatever is
// behind them.
Rgb Add(Rgb a, Rgb b, float k) { return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k}; }
Rgb Scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

// A repeatable pseudo-random number in [0, 1) of integers.
float Hash(uint32_t a, uint32_t b, uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so the value does not depend on the platform. Only
  // the low 24 bits are kept, a range a float holds exactly; the largest result is 16777215 /
  // 16777216, which stays below 1.
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

// A triangle wave of period 1: 0 at whole numbers, 1 halfway between them, and 0.5 at x = 0.25.
// Using floor keeps it right for negative x.
float Tri(float x) { return 1 - std::fabs(2 * (x - std::floor(x)) - 1); }

class LandscapeScene {
 public:
  explicit LandscapeScene(const Landscape& d) : d_(d) {}

  // Layers run from the sky to the trees, and a layer that does not cover the point leaves c as it
  // was. Moving a call changes which shapes are hidden.
  Rgb At(float x, float y) const {
    Rgb c = Sky(x, y);
    for (std::size_t i = 0; i < d_.ridges.size(); ++i) {
      const Ridge& ridge = d_.ridges[i];
      float top = RidgeY(ridge, x);
      if (y >= top && (!d_.water || y < d_.horizon)) {
        // Ridges further back fade into the sky.
        float haze = 0.35f * (1 - static_cast<float>(i + 1) / static_cast<float>(d_.ridges.size() + 1));
        // With two ridges the rear one is mixed with 0.35 * (1 - 1/3) = 0.233 of the lower sky
        // colour and the front one with 0.117.
        Rgb rock = Mix(Hex(ridge.color), Hex(d_.skyBottom), haze);
        rock = Scale(rock, 1 - 0.25f * std::clamp((y - top) / 0.3f, 0.0f, 1.0f));
        // The snow cap is 0.035 to 0.055 deep, and the triangle wave gives its lower edge a zigzag
        // with 23 teeth across the picture.
        if (ridge.snow && y - top < 0.035f + 0.02f * Tri(x * 23 + static_cast<float>(ridge.seed))) {
          rock = Mix(Hex(0xF4F7FB), Hex(d_.skyBottom), haze);
        }
        c = rock;
      }
    }
    if (d_.water && y >= d_.horizon) c = Water(x, y);
    // These three stand behind the front hill, so they must come before the ground, which covers
    // whatever reaches below its edge. The village and the balloons follow after it.
    if (d_.landmark == Landmark::Lighthouse || d_.landmark == Landmark::Windmill ||
        d_.landmark == Landmark::Castle) {
      Landmarks(x, y, c);
    }
    float ground = GroundY(x);
    if (y >= ground) {
      c = Scale(Hex(d_.ground), 1 - 0.3f * std::clamp((y - ground) / 0.25f, 0.0f, 1.0f));
      // Tufts of grass or ripples of sand: a lighter stroke now and then.
      if (Hash(static_cast<uint32_t>(x * 90), static_cast<uint32_t>(y * 120), d_.seed) > 0.985f)
        c = Mix(c, Hex(0xFFFFFF), 0.25f);
    }
    if (d_.landmark == Landmark::Village || d_.landmark == Landmark::Balloons) Landmarks(x, y, c);
    Trees(x, y, c);
    return c;
  }

 private:
  // The weights add up so that h stays within 0 to 1: two triangle waves give up to 0.85 and the
  // sine term, lifted by 0.075, gives 0 to 0.15. That is why a crest never leaves the range from
  // base - amplitude to base.
  float RidgeY(const Ridge& r, float x) const {
    float p = static_cast<float>(r.seed % 97) / 97.0f;
    float h = 0.55f * Tri(x * r.frequency + p) + 0.3f * Tri(x * r.frequency * 2.3f + p * 3) +
              0.15f * std::sin((x * r.frequency * 5.1f + p) * 2 * kPi) * 0.5f + 0.075f;
    return r.base - r.amplitude * h;
  }

  // The height of the front hill at x, at most 0.06 from groundBase. Houses and trees call this
  // too, so they follow the hill when its shape changes.
  float GroundY(float x) const {
    float p = static_cast<float>(d_.seed % 31) / 31.0f;
    return d_.groundBase - 0.04f * std::sin((x * 1.3f + p) * 2 * kPi) -
           0.02f * std::sin((x * 3.1f + p) * 2 * kPi);
  }

  Rgb Sky(float x, float y) const {
    // The gradient ends where the sky meets the water or the hill. The floor of 0.3 keeps the
    // divisor away from zero.
    float t = std::clamp(y / std::max(0.3f, d_.water ? d_.horizon : d_.groundBase), 0.0f, 1.0f);
    Rgb c = Mix(Hex(d_.skyTop), Hex(d_.skyBottom), t);
    if (d_.aurora) {
      for (int band = 0; band < 2; ++band) {
        float centre = 0.18f + 0.08f * band + 0.06f * std::sin(x * (5.0f + 2.0f * band) + 1.7f * band);
        // A Gaussian falloff around each band's wavy centre line; the second band lies lower and
        // is thicker.
        float k = std::exp(-std::pow((y - centre) / (0.035f + 0.015f * band), 2.0f));
        float curtain = 0.6f + 0.4f * std::sin(x * 60 + 2 * band);
        c = Add(c, Hex(d_.aurora), 0.55f * k * curtain);
      }
    }
    if (d_.stars && y < 0.6f) {
      const int grid = 48;
      int gx = static_cast<int>(x * grid), gy = static_cast<int>(y * grid);
      float h = Hash(static_cast<uint32_t>(gx), static_cast<uint32_t>(gy), d_.seed);
      // A grid cell holds at most one star, and about 22% of cells have one. The offsets 7, 3 and
      // 5 in the calls below give position and size their own hash values, so they do not follow
      // from h.
      if (h < 0.22f) {
        float sx = (static_cast<float>(gx) + Hash(gx + 7u, gy, d_.seed)) / grid;
        float sy = (static_cast<float>(gy) + Hash(gx, gy + 7u, d_.seed)) / grid;
        float r = 0.0012f + 0.0022f * Hash(gx + 3u, gy + 5u, d_.seed);
        float dist = std::hypot(x - sx, y - sy);
        if (dist < r) c = Mix(c, Hex(0xFFFFFF), 0.9f);
      }
    }
    if (d_.light != Light::None) {
      float dist = std::hypot(x - d_.lightX, y - d_.lightY);
      // The glow is still about 0.91 of its peak at the rim of the disc, exp(-(1 / 3.2)^2), and
      // fades out over several radii. The disc then replaces it, so the order matters.
      float glow = std::exp(-std::pow(dist / (d_.lightRadius * 3.2f), 2.0f));
      c = Add(c, Hex(d_.lightColor), (d_.light == Light::Sun ? 0.45f : 0.22f) * glow);
      if (dist < d_.lightRadius) {
        c = Hex(d_.lightColor);
        if (d_.light == Light::Moon) {
          // Two soft craters.
          if (std::hypot(x - d_.lightX + 0.3f * d_.lightRadius, y - d_.lightY - 0.2f * d_.lightRadius) <
                  0.28f * d_.lightRadius ||
              std::hypot(x - d_.lightX - 0.35f * d_.lightRadius, y - d_.lightY + 0.3f * d_.lightRadius) <
                  0.18f * d_.lightRadius)
            c = Scale(c, 0.9f);
        }
      }
    }
    // A cloud is four overlapping circles, the middle two larger and raised, cut off flat at cy +
    // w * 0.25. Clouds come after the light, so they can cover the sun.
    for (int i = 0; i < d_.clouds; ++i) {
      float cx = 0.1f + 0.8f * Hash(i, 1, d_.seed), cy = 0.08f + 0.25f * Hash(i, 2, d_.seed);
      float w = 0.08f + 0.06f * Hash(i, 3, d_.seed);
      bool inside = false;
      for (int part = 0; part < 4 && !inside; ++part) {
        float px = cx + (static_cast<float>(part) - 1.5f) * w * 0.55f;
        float pr = w * (part == 1 || part == 2 ? 0.55f : 0.38f);
        float py = cy - (part == 1 || part == 2 ? pr * 0.35f : 0);
        inside = std::hypot(x - px, (y - py) * 1.2f) < pr && y < cy + w * 0.25f;
      }
      if (inside)
        c = Mix(c, Hex(d_.cloudColor), 0.88f - 0.25f * std::clamp((y - cy + w * 0.3f) / w, 0.0f, 1.0f));
    }
    return c;
  }

  // Needs a horizon below 1, since depth divides by the space under it. The reflection samples Sky
  // alone, so the sun, stars and clouds are mirrored but ridges and landmarks are not.
  Rgb Water(float x, float y) const {
    float depth = (y - d_.horizon) / (1 - d_.horizon);
    // The sky mirrored, darkened and tinted by the water.
    float mirrored = d_.horizon - (y - d_.horizon) * 0.9f;
    // The mirrored height drops below 0 only with a horizon above about 0.47 of the height; the
    // max then holds it at the top edge.
    Rgb c = Mix(Sky(x, std::max(0.0f, mirrored)), Hex(d_.water), 0.45f + 0.35f * depth);
    float ripple = std::sin(y * 420 + std::sin(x * 30) * 2);
    if (ripple > 0.92f) c = Mix(c, Hex(0xFFFFFF), 0.12f);
    // The light's path on the water widens from 0.6 to 1.6 light radii towards the viewer and
    // fades as it does, broken up by the ripples.
    if (d_.light != Light::None && std::fabs(x - d_.lightX) < d_.lightRadius * (0.6f + depth) &&
        ripple > 0.2f) {
      c = Mix(c, Hex(d_.lightColor), 0.55f * (1 - depth));
    }
    return c;
  }

  // Overwrites c when the point is inside, edges included, so of two overlapping shapes the later
  // call wins.
  void Rect(float x, float y, float l, float t, float r, float b, uint32_t color, Rgb& c) const {
    if (x >= l && x <= r && y >= t && y <= b) c = Hex(color);
  }
  // A triangle roof over [l, r] from the base at b up to the apex at t.
  void Roof(float x, float y, float l, float r, float t, float b, uint32_t color, Rgb& c) const {
    // The half width grows from 0 at the apex to (r - l) / 2 at the base. b must be greater than
    // t, as the slope divides by their difference.
    if (y < t || y > b) return;
    float half = (r - l) / 2 * (y - t) / (b - t);
    if (std::fabs(x - (l + r) / 2) <= half) c = Hex(color);
  }

  void Landmarks(float x, float y, Rgb& c) const {
    switch (d_.landmark) {
      case Landmark::Village: {
        for (int i = 0; i < 6; ++i) {
          // The second Hash argument picks a separate random value for position, width and height;
          // reusing a number would tie two of them together.
          float cx = 0.12f + 0.15f * static_cast<float>(i) + 0.03f * Hash(i, 9, d_.seed);
          float w = 0.05f + 0.025f * Hash(i, 4, d_.seed), h = 0.05f + 0.04f * Hash(i, 5, d_.seed);
          // The hill is sampled once, at the middle of the house, which keeps the floor level on a
          // slope; the extra 0.015 sinks it into the ground.
          float base = GroundY(cx) + 0.015f;
          uint32_t wall = i % 2 ? 0xB85C4A : 0xD9A066;
          Rect(x, y, cx - w, base - h, cx + w, base, d_.night ? 0x5A3C3C : wall, c);
          Roof(x, y, cx - w * 1.25f, cx + w * 1.25f, base - h - w * 0.9f, base - h,
               d_.night ? 0x2B2233 : 0x6B3A2E, c);
          Rect(x, y, cx - w * 0.55f, base - h * 0.7f, cx - w * 0.15f, base - h * 0.4f,
               d_.night ? 0xFFD36B : 0xCFE3F0, c);
          Rect(x, y, cx + w * 0.15f, base - h * 0.7f, cx + w * 0.55f, base - h * 0.4f,
               d_.night ? 0xFFD36B : 0xCFE3F0, c);
          if (y > base - h + 0.0f && y < base - h + 0.012f && std::fabs(x - cx) < w && d_.night)
            c = Hex(0xF4F7FB);
        }
        break;
      }
      case Landmark::Lighthouse: {
        // The foot hangs on the horizon, so this landmark expects a scene with water, while the
        // top stays fixed at 0.3.
        float cx = 0.78f, base = d_.horizon + 0.02f, top = 0.3f;
        // A rocky island under the tower.
        if (y > d_.horizon - 0.02f && y < d_.horizon + 0.05f && std::hypot((x - cx) * 0.7f, y - base) < 0.07f)
          c = Hex(0x4A4F5A);
        if (y >= top && y <= base) {
          float t = (y - top) / (base - top);
          float half = 0.022f + 0.02f * t;
          if (std::fabs(x - cx) < half) {
            // Six bands from top to foot, even ones pale and odd ones red.
            int stripe = static_cast<int>(t * 6);
            c = Hex(stripe % 2 ? 0xD8473A : 0xF6F1E7);
          }
        }
        Rect(x, y, cx - 0.03f, top - 0.045f, cx + 0.03f, top, 0x2F3440, c);
        Rect(x, y, cx - 0.018f, top - 0.04f, cx + 0.018f, top - 0.008f, 0xFFE08A, c);
        Roof(x, y, cx - 0.035f, cx + 0.035f, top - 0.085f, top - 0.045f, 0xD8473A, c);
        // The beam: a soft wedge to the left.
        if (x < cx && y < top && y > top - 0.06f) {
          // The wedge opens with distance from the tower while its strength drops: 0.5 away it is
          // down to 0.14. The band tested above limits its height.
          float spread = (cx - x) * 0.18f;
          float k = std::fabs(y - (top - 0.025f)) < spread ? 0.28f * (1 - (cx - x)) : 0;
          c = Add(c, Hex(0xFFF2B0), k);
        }
        break;
      }
      case Landmark::Balloons: {
        const uint32_t colors[5][2] = {{0xE8553F, 0xF6C445},
                                       {0x3D8BD9, 0xF2F2F2},
                                       {0x6CC070, 0xF6E27A},
                                       {0xB05CC8, 0xF4A0C0},
                                       {0xF08A2C, 0x2F6BEA}};
        for (int i = 0; i < 5; ++i) {
          float bx = 0.15f + 0.18f * static_cast<float>(i) + 0.04f * Hash(i, 11, d_.seed);
          float by = 0.2f + 0.3f * Hash(i, 12, d_.seed);
          float r = 0.045f + 0.03f * Hash(i, 13, d_.seed);
          float dx = x - bx, dy = y - by;
          // The envelope narrows into a teardrop towards the basket.
          float widen = dy > 0 ? 1 - 0.55f * std::min(1.0f, dy / (r * 1.3f)) : 1;
          // Above the centre the outline is a circle; below it the width shrinks to 0.45 r at the
          // bottom, 1.3 r down.
          if (dy < r * 1.3f && std::hypot(dx / widen, std::min(dy, 0.0f)) < r && std::fabs(dx) < r * widen) {
            // Dividing by the narrowed width maps dx to 0 to 5, so the five stripes converge
            // towards the basket instead of being cut off.
            int stripe = static_cast<int>(std::floor((dx / (r * widen) + 1) * 2.5f));
            c = Hex(colors[i][stripe % 2]);
            c = Scale(c, 1 - 0.25f * std::clamp(dx / r, 0.0f, 1.0f));
          }
          Rect(x, y, bx - r * 0.22f, by + r * 1.45f, bx + r * 0.22f, by + r * 1.75f, 0x7A4E2D, c);
          if (y > by + r * 1.3f && y < by + r * 1.45f && std::fabs(std::fabs(x - bx) - r * 0.3f) < 0.0015f)
            c = Hex(0x3A2E28);
        }
        break;
      }
      case Landmark::Windmill: {
        float cx = 0.68f, base = d_.groundBase - 0.02f, top = 0.42f;
        if (y >= top && y <= base) {
          float half = 0.03f + 0.025f * (y - top) / (base - top);
          if (std::fabs(x - cx) < half) c = Hex(0xF2E6D0);
        }
        Roof(x, y, cx - 0.04f, cx + 0.04f, top - 0.05f, top, 0x9B4B3A, c);
        Rect(x, y, cx - 0.012f, base - 0.05f, cx + 0.012f, base, 0x6B4A36, c);
        float hx = cx, hy = top - 0.01f;
        float ang = std::atan2(y - hy, x - hx), dist = std::hypot(x - hx, y - hy);
        for (int blade = 0; blade < 4; ++blade) {
          float a = 0.4f + static_cast<float>(blade) * kPi / 2;
          // Folds the difference into -pi to pi, so a blade lying across the jump of atan2 still
          // compares correctly.
          float diff = std::remainder(ang - a, 2 * kPi);
          // Angle times distance is the offset sideways from the blade's axis. The limits differ,
          // 0.022 on one side and 0.01 on the other, so the sail sits off-centre on its arm.
          if (dist < 0.2f && dist > 0.015f && std::fabs(diff) * dist < 0.022f && diff > -0.01f / dist) {
            c = Hex(std::fmod(dist * 60, 2.0f) < 1.2f ? 0xE9DCC2 : 0x8A6A4E);
          }
        }
        if (dist < 0.014f) c = Hex(0x4A3A30);
        break;
      }
      case Landmark::Castle: {
        float base = 0.6f;
        // Each row holds the centre x, half width and top y of a tower. The towers are drawn after
        // the wall, so they cover its ends.
        const float towers[3][3] = {{0.3f, 0.035f, 0.36f}, {0.5f, 0.045f, 0.28f}, {0.7f, 0.035f, 0.36f}};
        Rect(x, y, 0.3f, 0.44f, 0.7f, base, 0x8C8FA6, c);
        for (int m = 0; m < 10; ++m) {
          float l = 0.3f + 0.04f * static_cast<float>(m);
          // Every second 0.04 step gets a block 0.02 wide, which makes five battlements along the
          // wall.
          if (m % 2 == 0) Rect(x, y, l, 0.42f, l + 0.02f, 0.44f, 0x8C8FA6, c);
        }
        for (const auto& t : towers) {
          Rect(x, y, t[0] - t[1], t[2], t[0] + t[1], base, 0x9DA0B8, c);
          Roof(x, y, t[0] - t[1] * 1.3f, t[0] + t[1] * 1.3f, t[2] - 0.09f, t[2], 0x5B4C8C, c);
          Rect(x, y, t[0] - 0.008f, t[2] + 0.04f, t[0] + 0.008f, t[2] + 0.07f, d_.night ? 0xFFD36B : 0x3E3F52,
               c);
        }
        Rect(x, y, 0.47f, 0.52f, 0.53f, base, 0x4A3A30, c);
        if (y >= 0.5f && y < 0.52f && std::hypot(x - 0.5f, y - 0.52f) < 0.03f) c = Hex(0x4A3A30);
        // A pennant on the keep.
        Rect(x, y, 0.499f, 0.14f, 0.502f, 0.19f, 0x3A2E28, c);
        if (x > 0.502f && x < 0.54f && y > 0.14f && y < 0.165f - (x - 0.502f) * 0.3f) c = Hex(0xE8553F);
        break;
      }
      case Landmark::None:
        break;
    }
  }

  // Inside the class Trees also names this method, yet Trees::Pines still finds the enum, because
  // lookup before :: ignores functions.
  void Trees(float x, float y, Rgb& c) const {
    if (d_.trees == Trees::None) return;
    for (int i = 0; i < d_.treeCount; ++i) {
      // Each tree keeps to the middle 60% of its own slot, so trees spread over the width without
      // an even spacing. With nine trees the first stands between 0.022 and 0.089.
      float tx =
          (static_cast<float>(i) + 0.2f + 0.6f * Hash(i, 21, d_.seed)) / static_cast<float>(d_.treeCount);
      float scale = 0.7f + 0.6f * Hash(i, 22, d_.seed);
      float base = GroundY(tx) + 0.02f + 0.05f * Hash(i, 23, d_.seed);
      float h = 0.12f * scale;
      Rgb leaf = Scale(Hex(d_.treeColor), 0.85f + 0.3f * Hash(i, 24, d_.seed));
      switch (d_.trees) {
        case Trees::Pines: {
          if (y <= base && y >= base - h) {
            float t = (y - (base - h)) / h;
            // Three tiers, each widening downwards.
            float tier = t * 3 - std::floor(t * 3);
            float half = 0.028f * scale * (0.35f + 0.65f * t) * (0.55f + 0.45f * tier);
            if (std::fabs(x - tx) < half) {
              c = leaf;
              // Snow covers the top quarter of each tier, chosen by night or moonlight and not by
              // the snow flag of the ridges.
              if (d_.night || d_.light == Light::Moon) {
                if (tier < 0.25f) c = Mix(leaf, Hex(0xF4F7FB), 0.85f);
              }
            }
          }
          Rect(x, y, tx - 0.004f * scale, base, tx + 0.004f * scale, base + 0.015f, 0x5A3E2B, c);
          break;
        }
        case Trees::Round:
        case Trees::Blossoms: {
          Rect(x, y, tx - 0.006f * scale, base - h * 0.5f, tx + 0.006f * scale, base, 0x6B4A36, c);
          float r = 0.04f * scale;
          float dist = std::hypot(x - tx, (y - (base - h * 0.62f)) * 1.05f);
          if (dist < r) {
            c = Scale(leaf, 1 - 0.25f * std::clamp((x - tx) / r + 0.3f, 0.0f, 1.0f));
            // About a fifth of the cells, 1/400 wide, turn white. Adding i to the seed gives each
            // tree its own pattern.
            if (d_.trees == Trees::Blossoms &&
                Hash(static_cast<uint32_t>(x * 400), static_cast<uint32_t>(y * 400), d_.seed + i) > 0.8f)
              c = Hex(0xFFFFFF);
          }
          break;
        }
        case Trees::Cacti: {
          float w = 0.01f * scale;
          Rect(x, y, tx - w, base - h, tx + w, base, d_.treeColor, c);
          if (std::hypot(x - tx, y - (base - h)) < w) c = Hex(d_.treeColor);
          Rect(x, y, tx - 0.035f * scale, base - h * 0.55f, tx - w, base - h * 0.45f, d_.treeColor, c);
          Rect(x, y, tx - 0.035f * scale, base - h * 0.85f, tx - 0.025f * scale, base - h * 0.45f,
               d_.treeColor, c);
          Rect(x, y, tx + w, base - h * 0.4f, tx + 0.03f * scale, base - h * 0.3f, d_.treeColor, c);
          Rect(x, y, tx + 0.02f * scale, base - h * 0.7f, tx + 0.03f * scale, base - h * 0.3f, d_.treeColor,
               c);
          break;
        }
        case Trees::Palms: {
          float lean = 0.04f * scale * (i % 2 ? 1 : -1);
          float t = (base - y) / (h * 1.4f);
          // The trunk bends with the square of its height, so it starts upright and ends at tx +
          // lean, exactly where the crown is centred.
          if (t >= 0 && t <= 1 && std::fabs(x - (tx + lean * t * t)) < 0.006f * scale) c = Hex(0x7A5A3A);
          float cx = tx + lean, cy = base - h * 1.4f;
          float ang = std::atan2(y - cy, x - cx), dist = std::hypot(x - cx, y - cy);
          for (int f = 0; f < 6; ++f) {
            // With y pointing down, angles from -pi to 0 are the upper half, so the six fronds fan
            // from left over the top to right.
            float a = -kPi + static_cast<float>(f) * kPi / 5;
            float diff = std::remainder(ang - a, 2 * kPi);
            float len = 0.07f * scale;
            if (dist < len && std::fabs(diff) < 0.35f * (1 - dist / len) + 0.05f && y < cy + dist * 0.4f)
              c = leaf;
          }
          break;
        }
        case Trees::None:
          break;
      }
    }
  }

  // Only a reference, so the design must outlive the scene; in Paint both last for the whole call.
  const Landscape& d_;
};

Rgb MandalaAt(const Mandala& m, float x, float y) {
  float dx = x - 0.5f, dy = y - 0.5f;
  // r is 1 at the middle of an edge and about 1.41 in the corners.
  float r = std::hypot(dx, dy) * 2, a = std::atan2(dy, dx);
  Rgb c = Mix(Hex(m.background), Hex(m.backgroundEdge), r * 0.8f);
  // Rings from the outside in; each ring's petals are offset by half a petal from the last.
  const float rings[5] = {0.95f, 0.74f, 0.55f, 0.37f, 0.2f};
  for (int i = 0; i < 5; ++i) {
    // The inner edge reaches to 0.8 of the next ring's radius, so rings overlap and the later,
    // smaller ring paints over the bases of the larger: ring 0 spans 0.592 to 0.95.
    float outer = rings[i], inner = i < 4 ? rings[i + 1] * 0.8f : 0;
    if (r > outer || r < inner) continue;
    int petals = m.petals * (i < 2 ? 2 : 1) / (i == 4 ? 2 : 1);
    float phase = (i % 2) * kPi / static_cast<float>(petals);
    // Half the petal count inside |cos| gives one peak per petal. The count must be whole, or the
    // pattern would break where atan2 jumps from pi to -pi.
    float s = std::fabs(std::cos((a + phase) * static_cast<float>(petals) / 2));
    float t = (r - inner) / (outer - inner);
    // A petal: wide at its base, pointed at its tip.
    if (s > std::pow(t, 1.4f) * 0.95f) {
      c = Hex(m.palette[static_cast<std::size_t>(i)]);
      c = Scale(c, 0.8f + 0.2f * s);
      if (std::fabs(s - std::pow(t, 1.4f) * 0.95f) < 0.04f) c = Scale(c, 0.7f);
    }
  }
  if (r < 0.07f) c = Hex(m.palette[0]);
  // A ring of dots around the outside.
  float dotA = std::remainder(a, 2 * kPi / static_cast<float>(m.petals * 2));
  if (std::hypot(dotA * 0.98f, r - 0.985f) < 0.012f) c = Hex(m.palette[2]);
  return c;
}

Rgb MosaicAt(float x, float y) {
  const uint32_t cover[5] = {0x5BBF7A, 0xF2C84B, 0xE8654F, 0x4C7BD9, 0x3BB8C4};
  int col = std::min(4, static_cast<int>(x * 5)), row = std::min(4, static_cast<int>(y * 5));
  int ring = std::max(std::abs(col - 2), std::abs(row - 2));
  // The centre cell takes entry 2, the ring around it 1 or 2 and the outer ring 0 or 1,
  // alternating with the parity of col + row.
  Rgb c = Hex(cover[(2 - ring + (col + row) % 2 * (ring > 0 ? 1 : 0)) % 5]);
  float fx = x * 5 - static_cast<float>(col), fy = y * 5 - static_cast<float>(row);
  if (fx < 0.03f || fy < 0.03f || fx > 0.97f || fy > 0.97f) c = Mix(c, Hex(0xFFFFFF), 0.5f);
  // A question mark in the middle cell.
  if (col == 2 && row == 2) {
    float qx = fx - 0.5f, qy = fy - 0.42f;
    float d = std::hypot(qx, qy);
    // A circular band without its lower left part, which leaves the open curve of the question
    // mark.
    bool hook = d > 0.14f && d < 0.24f && !(qy > 0 && qx < 0.05f);
    bool stem = std::fabs(qx) < 0.05f && fy > 0.55f && fy < 0.7f;
    bool dot = std::hypot(qx, fy - 0.8f) < 0.055f;
    if (hook || stem || dot) c = Hex(0xFFFFFF);
  }
  return c;
}

}  // namespace

// Returns size * size pixels, row by row from the top, each with alpha in the high byte followed
// by red, green and blue.
std::vector<uint32_t> PicturePainter::Paint(const PictureDesign& design, int size) {
  std::vector<uint32_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  LandscapeScene scene(design.landscape);
  const float step = 1.0f / static_cast<float>(size * kSamples);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      Rgb sum;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of the sub-cells, for the first pixel at 0.5 / 1536 and 1.5
          // / 1536 when size is 768, so neighbouring pixels stay evenly spaced.
          float x = (static_cast<float>(px * kSamples + sx) + 0.5f) * step;
          float y = (static_cast<float>(py * kSamples + sy) + 0.5f) * step;
          Rgb c;
          switch (design.kind) {
            case PictureDesign::Kind::Landscape:
              c = scene.At(x, y);
              break;
            case PictureDesign::Kind::Mandala:
              c = MandalaAt(design.mandala, x, y);
              break;
            case PictureDesign::Kind::Mosaic:
              c = MosaicAt(x, y);
              break;
          }
          sum = Add(sum, c, 1.0f / (kSamples * kSamples));
        }
      }
      auto channel = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
      };
      pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(size) + static_cast<std::size_t>(px)] =
          0xFF000000u | channel(sum.r) << 16 | channel(sum.g) << 8 | channel(sum.b);
    }
  }
  return pixels;
}

}  // namespace picturegen
