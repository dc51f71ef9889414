// Small value types shared by the renderer and the UI: colours, points, rectangles.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vector2 a, Vector2 b) = default;
};

// Screen rectangle in pixels, y growing downwards.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  Rect Intersect(const Rect& o) const {
    float l = std::max(x, o.x), t = std::max(y, o.y);
    float r = std::min(x + w, o.x + o.w), b = std::min(y + h, o.y + o.h);
    return {l, t, std::max(0.f, r - l), std::max(0.f, b - t)};
  }
  bool Empty() const { return !(w > 0 && h > 0); }
  // Whether the intersection is not empty, without making it (the painter asks it of every occluder).
  bool Overlaps(const Rect& o) const {
    return std::min(x + w, o.x + o.w) > std::max(x, o.x) && std::min(y + h, o.y + o.h) > std::max(y, o.y);
  }
  bool Contains(const Rect& o) const {
    return o.Empty() || (o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h);
  }
  // The smallest rectangle holding both; an empty one adds nothing.
  Rect Union(const Rect& o) const {
    if (o.Empty()) return *this;
    if (Empty()) return o;
    float l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(x + w, o.x + o.w) - l, std::max(y + h, o.y + o.h) - t};
  }
  friend bool operator==(const Rect& a, const Rect& b) = default;
};

// Linear-blend RGBA colour, components 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  // "#RRGGBB" or "#RRGGBBAA"; invalid text gives opaque magenta so that a typo is seen at once.
  static Color FromHex(std::string_view hex);
  static Color RGBA8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend Color operator*(Color c, Color d) { return {c.r * d.r, c.g * d.g, c.b * d.b, c.a * d.a}; }
  friend bool operator==(const Color& a, const Color& b) = default;
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

}  // namespace engine
