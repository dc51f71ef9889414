// Each sample asks the layers from the front to the back which one covers it; the picture is drawn on a
// 512 grid and scaled to the requested size.
#include "tools/cupgen/cup_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace cupgen {
namespace {

// Renders a cup by asking, for many points, which layer of the cup covers each one. Paint() builds
// a Scene for the design, maps each pixel's sample points onto the 512 grid and averages the
// colours that At() returns. At() tries the layer methods in front-to-back order; each gives a
// colour or nothing, and the shadow answers last for whatever is left. The bowl's outline from
// Profile() is shared by the body, rim, handles and emblem shading, so a change there moves them
// all together.
constexpr float kPi = std::numbers::pi_v<float>;
// Per axis, so a pixel costs 16 calls of At(); doubling this makes painting four times as slow.
constexpr int kSamples = 4;

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// Shifts out one byte per channel: 0xC9D3E0 gives 201, 211 and 224, or about 0.79, 0.83 and 0.88.
Rgba FromHex(uint32_t rgb, float a = 1) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

// Blends alpha as well, and does not clamp t, so callers keep it between 0 and 1.
Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Leaves alpha alone and may push a channel above 1 when k is above 1.
Rgba Scale(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Fixed proportions on the 512 grid (y down).
constexpr float kCx = 256;
constexpr float kRimY = 78;
constexpr float kBowlBottom = 300;
// Ten units above the bowl's bottom on purpose: the bowl narrows to nothing at 300, and the
// overlap keeps a gap from opening between it and the stem.
constexpr float kStemTop = 290;
constexpr float kFootTop = 382;
constexpr float kFootBottom = 410;
constexpr float kPlinthTop = 410;
constexpr float kPlinthBottom = 468;

class Scene {
 public:
  explicit Scene(const CupDesign& d) : d_(d), metal_(FromHex(d.metal)), enamel_(FromHex(d.enamel)) {}

  // The colour of the front-most layer at (x, y); alpha 0 for the background.
  Rgba At(float x, float y) const {
    // The order is the depth order. The emblem must come before the bowl that would cover it, the
    // rim before the body it overlaps, and the bowl before the handles and stem whose ends it
    // hides.
    if (auto c = Emblem(x, y)) return *c;
    if (auto c = Rim(x, y)) return *c;
    if (auto c = BowlBody(x, y)) return *c;
    if (auto c = HandleAt(x, y)) return *c;
    if (auto c = Stem(x, y)) return *c;
    if (auto c = Plinth(x, y)) return *c;
    return Shadow(x, y);
  }

 private:
  // Metal lit from the upper left: u is the horizontal position across the round part, -1 to 1.
  Rgba Metal(float u, float darken = 0) const {
    // Every metal part passes through here, so this one test removes the shading from all of them.
    if (d_.flat) return metal_;
    u = std::clamp(u, -1.0f, 1.0f);
    // Brightest near u = -0.24, where the factor is 1.12. It falls to about 0.78 at the left edge
    // and to the floor of 0.42 at the right edge.
    float light = 0.42f + 0.7f * std::max(0.0f, std::cos(u * 1.35f + 0.32f));
    // Two narrow highlights: a strong one left of the middle and a faint reflection on the right.
    float spec = std::exp(-std::pow((u + 0.48f) / 0.11f, 2.0f)) * 0.6f +
                 std::exp(-std::pow((u - 0.62f) / 0.08f, 2.0f)) * 0.18f;
    Rgba c = Scale(metal_, light * (1 - darken));
    c = Mix(c, {1, 1, 1, 1}, std::min(1.0f, spec));
    // Light of 1.12 with the rim's darken of -0.12 reaches about 1.25. Without the limit, such a
    // sample would count for too much in the pixel's mean.
    c.r = std::min(c.r, 1.0f);
    c.g = std::min(c.g, 1.0f);
    c.b = std::min(c.b, 1.0f);
    return c;
  }

  // Outline as a share of bowlWidth, with t = 0 at the rim and 1 at the bottom. All five shapes
  // reach 0 at t = 1, so the bowl closes. Tulip starts at 0.8 and Urn at 0.72, so their rims are
  // narrower than bowlWidth: a Tulip of 128 has a rim half width of 102.4.
  float Profile(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (d_.bowl) {
      case Bowl::Classic:
        return std::sqrt(std::max(0.0f, 1 - std::pow(t, 2.2f)));
      case Bowl::Tulip:
        return (0.8f + 0.22f * std::sin(kPi * std::min(1.0f, t * 1.15f))) *
               std::sqrt(std::max(0.0f, 1 - t * t * t));
      case Bowl::Goblet:
        return std::pow(1 - t, 0.72f);
      case Bowl::Chalice:
        return (1 - 0.5f * t * t) * std::sqrt(std::max(0.0f, 1 - std::pow(t, 6.0f)));
      case Bowl::Urn:
        return (0.72f + 0.34f * std::sin(kPi * t * 0.95f)) * std::sqrt(std::max(0.0f, 1 - std::pow(t, 4.0f)));
    }
    return 1;
  }

  float HalfWidth(float y) const { return d_.bowlWidth * Profile((y - kRimY) / (kBowlBottom - kRimY)); }

  std::optional<Rgba> BowlBody(float x, float y) const {
    if (y < kRimY || y > kBowlBottom) return std::nullopt;
    float w = HalfWidth(y);
    // Stopping at half a unit also keeps the division by w below away from zero.
    if (w <= 0.5f || std::fabs(x - kCx) > w) return std::nullopt;
    float t = (y - kRimY) / (kBowlBottom - kRimY);
    return Metal((x - kCx) / w, 0.18f * t);
  }

  // The rim band and the dark opening seen from slightly above.
  std::optional<Rgba> Rim(float x, float y) const {
    // Takes the outline's own width at the top, so the rim meets the body for Tulip and Urn too.
    float rx = d_.bowlWidth * Profile(0), ry = 18;
    float dx = (x - kCx) / rx, dy = (y - kRimY) / ry;
    float r = dx * dx + dy * dy;
    if (r > 1) return std::nullopt;
    // The opening is smaller than the rim and centred 2 units higher. It spans y 65 to 87 inside
    // the rim's 60 to 96, which leaves 5 units of band at the back and 9 in front.
    float ix = (x - kCx) / (rx - 12), iy = (y - kRimY + 2) / (ry - 7);
    if (ix * ix + iy * iy <= 1) {
      // A slightly darker tone is what keeps the opening visible on a cup without shading.
      if (d_.flat) return Scale(metal_, 0.86f);
      // The inside: dark at the back, lit towards the front edge.
      return Metal(-ix * 0.6f, 0.55f - 0.25f * std::max(0.0f, iy));
    }
    // The negative value brightens the band by 12 percent.
    return Metal((x - kCx) / rx, -0.12f);
  }

  std::optional<Rgba> HandleAt(float x, float y) const {
    float rx = 0, ry = 0, thick = 0, cy = kRimY + 78, out = 0.94f;
    switch (d_.handles) {
      case Handles::None:
        return std::nullopt;
      case Handles::Round:
        rx = 56, ry = 58, thick = 17;
        break;
      case Handles::Ear:
        rx = 40, ry = 74, thick = 15, cy = kRimY + 88;
        break;
      case Handles::Grand:
        rx = 74, ry = 70, thick = 19, cy = kRimY + 84, out = 0.86f;
        break;
      case Handles::Small:
        rx = 36, ry = 40, thick = 13, cy = kRimY + 64;
        break;
    }
    // Each point is tested only against the handle on its own side, which gives a mirrored pair
    // from one set of numbers.
    float side = x < kCx ? -1.0f : 1.0f;
    // Attached where the bowl is at the handle's height, whatever its outline.
    float hx = kCx + side * HalfWidth(cy) * out;
    float dx = (x - hx) / rx, dy = (y - cy) / ry;
    float r = std::sqrt(dx * dx + dy * dy);
    // Inner edge as a fraction of the outer ellipse. Round gives 1 - 17 / 56, about 0.70. The band
    // has its nominal thickness along the shorter radius and is thicker along the longer one.
    float inner = 1 - thick / std::min(rx, ry);
    // The last test drops the part reaching more than a fifth of rx towards the cup's axis, so the
    // handle is an open curve and not a whole ring.
    if (r > 1 || r < inner || (x - hx) * side < -rx * 0.2f) return std::nullopt;
    // Round in section: lit on the side of the ring that faces the light.
    float across = (r - inner) / (1 - inner) * 2 - 1;
    return Metal(across * -side * 0.9f - 0.1f, 0.08f);
  }

  std::optional<Rgba> Stem(float x, float y) const {
    float ax = std::fabs(x - kCx);
    // Tested before the shaft because it is wider: 30 units to each side at y 336, where the shaft
    // has only 16.
    if (d_.knot) {
      float kx = ax / 30, ky = (y - 336) / 17;
      if (kx * kx + ky * ky <= 1) return Metal((x - kCx) / 30);
    }
    if (y >= kStemTop && y <= kFootTop) {
      // Flares into the bowl and the foot.
      float t = (y - kStemTop) / (kFootTop - kStemTop);
      // Half width 39 at the top, 16 halfway and 35 at the foot; the high powers keep the flares
      // close to the ends.
      float w = 15 + 24 * std::pow(1 - t, 6.0f) + 20 * std::pow(t, 5.0f);
      if (ax <= w) return Metal((x - kCx) / w, 0.05f);
    }
    if (y > kFootTop && y <= kFootBottom) {
      float t = (y - kFootTop) / (kFootBottom - kFootTop);
      // Grows from 44 to 98, fastest at the top because of the square root.
      float w = 44 + 54 * std::sqrt(t);
      if (ax <= w) return Metal((x - kCx) / w, 0.1f - 0.2f * t);
    }
    return std::nullopt;
  }

  std::optional<Rgba> Plinth(float x, float y) const {
    constexpr float half = 132, radius = 12;
    if (y < kPlinthTop || y > kPlinthBottom) return std::nullopt;
    float ax = std::fabs(x - kCx);
    if (ax > half) return std::nullopt;
    // Only the bottom corners are rounded, since cy stays 0 down to y 456. At the very corner cx
    // and cy are both 12, and 288 exceeds 144, so the point is left out.
    float cx = std::max(0.0f, ax - (half - radius));
    float cy = std::max(0.0f, y - (kPlinthBottom - radius));
    if (cx * cx + cy * cy > radius * radius) return std::nullopt;
    // The name plate.
    if (std::fabs(y - 440) <= 12 && ax <= 64) return Metal((x - kCx) / 64, 0.05f);
    Rgba base = FromHex(d_.plinth);
    if (d_.flat) return base;
    // The top six units form a bright edge; below it the face darkens to 0.75 at the bottom.
    float lit = y < kPlinthTop + 6 ? 1.35f : 1.0f - 0.25f * (y - kPlinthTop) / (kPlinthBottom - kPlinthTop);
    return Scale(base, lit * (1 - 0.2f * ax / half));
  }

  Rgba Shadow(float x, float y) const {
    float dx = (x - kCx) / 176, dy = (y - 472) / 16;
    float r = dx * dx + dy * dy;
    // Outside the ellipse the result has alpha 0, which is how At() reports the background.
    if (r > 1 || d_.flat) return {};
    return {0.05f, 0.07f, 0.12f, 0.22f * (1 - r)};
  }

  // The month's emblem on the front of the bowl: local coordinates -1..1, y up.
  std::optional<Rgba> Emblem(float x, float y) const {
    // One local unit is 52 grid units. With the limit of 1.6 on the squared radius, the emblem
    // stays within about y 112 to 244, where every bowl has width, so the division by HalfWidth()
    // below is never by zero.
    constexpr float ey = 178, size = 52;
    float u = (x - kCx) / size, v = (ey - y) / size;
    if (u * u + v * v > 1.6f) return std::nullopt;
    if (!Inside(u, v)) return std::nullopt;
    // Enamel keeps a little of the bowl's light.
    return Mix(enamel_, Metal((x - kCx) / HalfWidth(y)), 0.12f);
  }

  bool Inside(float u, float v) const {
    float r = std::sqrt(u * u + v * v);
    float a = std::atan2(v, u);
    switch (d_.emblem) {
      // The method Emblem has the same name as the enum, but a name before :: is looked up only
      // among types and namespaces, so these labels mean the enum.
      case Emblem::None:
        return false;
      case Emblem::Snowflake: {
        if (r > 1) return false;
        if (r < 0.2f) return true;
        // Three bars through the centre, 60 degrees apart, make six arms.
        for (int k = 0; k < 3; ++k) {
          float th = k * kPi / 3;
          float along = u * std::cos(th) + v * std::sin(th);
          float across = -u * std::sin(th) + v * std::cos(th);
          if (std::fabs(across) < 0.09f) return true;
          // Two twigs on each arm.
          for (float at : {0.55f, -0.55f}) {
            float du = along - at, s = at > 0 ? 1.0f : -1.0f;
            if (std::fabs(std::fabs(across) - s * du * 0.9f * s) < 0.08f && std::fabs(du) < 0.3f &&
                s * du > 0)
              return true;
          }
        }
        return false;
      }
      case Emblem::Heart: {
        float hx = u * 1.15f, hy = v * 1.15f + 0.15f;
        float q = hx * hx + hy * hy - 1;
        // The implicit heart curve. At v = 0.9 the point u = 0 is outside while u = 0.5 is inside,
        // which forms the notch between the lobes.
        return q * q * q - hx * hx * hy * hy * hy <= 0;
      }
      case Emblem::Flower: {
        if (r < 0.28f) return true;
        // The absolute value repeats every 72 degrees, giving five petals that reach out to 0.97
        // and dip to 0.52 between them.
        float petal = 0.52f + 0.45f * std::fabs(std::cos(2.5f * a));
        return r < petal && r > 0.33f;
      }
      case Emblem::Raindrop: {
        float cy = -0.3f, rr = 0.58f;
        if (u * u + (v - cy) * (v - cy) <= rr * rr) return true;
        return v >= cy && v <= 0.95f && std::fabs(u) <= rr * (0.95f - v) / (0.95f - cy) * 1.05f;
      }
      case Emblem::Trefoil: {
        for (int k = 0; k < 3; ++k) {
          float th = kPi / 2 + k * 2 * kPi / 3;
          float cx = 0.42f * std::cos(th), cy = 0.42f * std::sin(th) + 0.08f;
          if ((u - cx) * (u - cx) + (v - cy) * (v - cy) <= 0.36f * 0.36f) return true;
        }
        return std::fabs(u) < 0.07f && v < 0 && v > -0.95f;
      }
      case Emblem::Sun: {
        if (r < 0.46f) return true;
        // Eight rays, each about 14 degrees wide, apart from the disc so that metal shows between.
        return r > 0.58f && r < 1.0f && std::cos(8 * a) > 0.55f;
      }
      case Emblem::Waves: {
        if (r > 1) return false;
        for (float off : {0.38f, -0.12f, -0.62f}) {
          float crest = off + 0.16f * std::sin(u * 4.2f + off * 3);
          if (std::fabs(v - crest) < 0.11f) return true;
        }
        return false;
      }
      case Emblem::Sunflower: {
        if (r < 0.34f) return true;
        // Twelve petals; the threshold rises with r, so they narrow towards the tips.
        return r < 0.98f && r > 0.4f && std::cos(12 * a) > -0.1f + 0.9f * (r - 0.4f);
      }
      case Emblem::Leaf: {
        // A lens between two circles, tilted, with its vein left in the metal.
        float c = std::cos(kPi / 4), s = std::sin(kPi / 4);
        // Turned by 45 degrees, so lu runs along the leaf and lv across it.
        float lu = u * c + v * s, lv = -u * s + v * c;
        bool lens =
            (lv - 0.62f) * (lv - 0.62f) + lu * lu < 1.0f && (lv + 0.62f) * (lv + 0.62f) + lu * lu < 1.0f;
        return lens && std::fabs(lv) > 0.05f;
      }
      case Emblem::Crescent: {
        bool outer = r < 0.9f;
        float du = u - 0.36f, dv = v - 0.2f;
        return outer && du * du + dv * dv > 0.7f * 0.7f;
      }
      case Emblem::Gem: {
        if (v > 0.35f) return std::fabs(u) <= 0.8f - (v - 0.35f) * 1.0f && v <= 0.72f;
        // The lower part tapers from 0.8 at v = 0.35 to a point at v = -0.95.
        if (std::fabs(u) > 0.8f * (v + 0.95f) / 1.3f) return false;
        // A facet line across the crown.
        return std::fabs(v - 0.35f) > 0.05f;
      }
      case Emblem::Star: {
        // Five points: inside the ten-cornered outline (even-odd crossings).
        std::array<float, 20> corners{};
        for (int k = 0; k < 10; ++k) {
          // Outer and inner corners alternate, starting with a point straight up.
          float radius = k % 2 == 0 ? 1.0f : 0.42f;
          float th = kPi / 2 + static_cast<float>(k) * kPi / 5;
          corners[static_cast<std::size_t>(2 * k)] = radius * std::cos(th);
          corners[static_cast<std::size_t>(2 * k + 1)] = radius * std::sin(th) - 0.06f;
        }
        bool in = false;
        for (std::size_t i = 0, j = 9; i < 10; j = i++) {
          float xi = corners[2 * i], yi = corners[2 * i + 1], xj = corners[2 * j], yj = corners[2 * j + 1];
          // The first comparison holds only if the edge's ends lie on different sides of v, so yj
          // - yi cannot be 0. Counting one end as inclusive stops a shared corner from being
          // counted twice.
          if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
      }
    }
    return false;
  }

  // A reference, so the design must outlive the Scene; Paint() keeps both only for the call.
  const CupDesign& d_;
  Rgba metal_, enamel_;
};

}  // namespace

std::vector<uint32_t> CupPainter::Paint(const CupDesign& design, int size) {
  Scene scene(design);
  std::vector<uint32_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  // Grid units per pixel: 1 at size 512, 2 at 256. The size must not be negative; 0 gives an empty
  // picture.
  const float scale = 512.0f / static_cast<float>(size);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      // Premultiplied sums, so that edges blend with the transparent background correctly.
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          float x = (static_cast<float>(px) + (sx + 0.5f) / kSamples) * scale;
          float y = (static_cast<float>(py) + (sy + 0.5f) / kSamples) * scale;
          Rgba c = scene.At(x, y);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      constexpr float n = kSamples * kSamples;
      auto channel = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
      };
      uint32_t argb = 0;
      // Alpha is divided by all 16 samples but colour by the summed alpha, which undoes the
      // premultiplying. With 4 opaque red samples of 16 the result is 0x40FF0000: full red at a
      // quarter of the opacity. The test avoids dividing by zero on empty pixels.
      if (a > 0) argb = channel(a / n) << 24 | channel(r / a) << 16 | channel(g / a) << 8 | channel(b / a);
      pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(size) + static_cast<std::size_t>(px)] =
          argb;
    }
  }
  return pixels;
}

}  // namespace cupgen
