// Supersampled coverage and source-over blending.
#include "tools/icongen/painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/picture_codec.h"

namespace icongen {

// Rasterises shapes into a row-major pixel buffer and blends colours over it. The factories pair
// an inside-test with a bounding box, Union and Minus combine such shapes, and Fill samples the
// test within the box and changes pixels_, which WritePng hands to the codec. Fills composite in
// call order, so a later one lies over an earlier one.
Painter::Painter(int width, int height, uint32_t argb)
    : width_(width), height_(height), pixels_(std::size_t(width) * std::size_t(height), argb) {}

uint32_t Painter::Mix(uint32_t a, uint32_t b, double t) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

void Painter::Fill(const Shape& shape, uint32_t argb) {
  const double sourceAlpha = ((argb >> 24) & 0xFF) / 255.0;
  const uint32_t opaque = argb | 0xFF000000u;
  // Floor and ceil widen the box to whole pixels and the clamp keeps it within the picture: at
  // size 64, a box from 0.1 to 0.2 covers pixels 6 to 12.
  auto first = [](double v, int size) { return std::clamp(static_cast<int>(std::floor(v * size)), 0, size); };
  auto last = [](double v, int size) { return std::clamp(static_cast<int>(std::ceil(v * size)), 0, size); };
  for (int py = first(shape.y0, height_); py < last(shape.y1, height_); ++py) {
    for (int px = first(shape.x0, width_); px < last(shape.x1, width_); ++px) {
      int inside = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4 by 4 grid in the pixel, at offsets 0.125, 0.375,
          // 0.625 and 0.875.
          double x = (px + (sx + 0.5) / kSamples) / width_;
          double y = (py + (sy + 0.5) / kSamples) / height_;
          inside += shape.inside(x, y);
        }
      }
      if (inside == 0) continue;
      double coverage = sourceAlpha * inside / (kSamples * kSamples);
      uint32_t& pixel = pixels_[std::size_t(py) * std::size_t(width_) + std::size_t(px)];
      double destinationAlpha = ((pixel >> 24) & 0xFF) / 255.0;
      // Over a fully transparent pixel, 8 of 16 samples of an opaque colour give coverage and
      // alpha 0.5, so the mix ratio is 1 and the edge keeps the pure source colour.
      double alpha = coverage + destinationAlpha * (1 - coverage);
      // Colour channels mix by the source's share of the result; alpha is composited source-over.
      uint32_t colour = Mix(pixel | 0xFF000000u, opaque, alpha > 0 ? coverage / alpha : 0) & 0x00FFFFFFu;
      pixel = colour | (static_cast<uint32_t>(std::lround(alpha * 255)) << 24);
    }
  }
}

Painter::Shape Painter::Rect(double x0, double y0, double x1, double y1) {
  return {[=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, x0, y0, x1, y1};
}

Painter::Shape Painter::RoundedRect(double x0, double y0, double x1, double y1, double radius) {
  auto inside = [=](double x, double y) {
    if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
    // dx and dy are zero between the corner centres, so the circle test can reject points only in
    // the corner regions.
    double dx = std::max({x0 + radius - x, 0.0, x - (x1 - radius)});
    double dy = std::max({y0 + radius - y, 0.0, y - (y1 - radius)});
    return dx * dx + dy * dy <= radius * radius;
  };
  return {inside, x0, y0, x1, y1};
}

Painter::Shape Painter::Circle(double cx, double cy, double radius) {
  return {[=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; },
          cx - radius, cy - radius, cx + radius, cy + radius};
}

Painter::Shape Painter::ConvexPolygon(std::vector<std::pair<double, double>> points) {
  // The box grows from the first point, so the list must not be empty.
  Shape shape{nullptr, points[0].first, points[0].second, points[0].first, points[0].second};
  for (auto [x, y] : points) {
    shape.x0 = std::min(shape.x0, x);
    shape.y0 = std::min(shape.y0, y);
    shape.x1 = std::max(shape.x1, x);
    shape.y1 = std::max(shape.y1, y);
  }
  shape.inside = [points = std::move(points)](double x, double y) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      auto [ax, ay] = points[i];
      auto [bx, by] = points[(i + 1) % points.size()];
      // A negative cross product puts the point on the outer side of this edge; points listed
      // anticlockwise would make the interior fail.
      if ((bx - ax) * (y - ay) - (by - ay) * (x - ax) < 0) return false;
    }
    return true;
  };
  return shape;
}

Painter::Shape Painter::Union(Shape a, Shape b) {
  Shape shape{nullptr, std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
              std::max(a.y1, b.y1)};
  shape.inside = [a = std::move(a.inside), b = std::move(b.inside)](double x, double y) {
    return a(x, y) || b(x, y);
  };
  return shape;
}

Painter::Shape Painter::Minus(Shape a, Shape b) {
  // The copy is taken before a.inside is moved from, and it keeps a's box, which still bounds the
  // result because subtracting can only shrink the shape.
  Shape shape = a;
  shape.inside = [a = std::move(a.inside), b = std::move(b.inside)](double x, double y) {
    return a(x, y) && !b(x, y);
  };
  return shape;
}

void Painter::WritePng(const std::string& path) const {
  engine::PictureCodec::WritePng(path, width_, height_, pixels_);
}

}  // namespace icongen
