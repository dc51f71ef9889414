// A small anti-aliased painter for the pictures our tools draw (the application icon, the sample
// content's cups and puzzle pictures): shapes are inside-tests in unit coordinates (0..1 across the
// picture, y down), each pixel is covered by a grid of samples and blended over what is there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace icongen {

class Painter {
 public:
  // An inside-test and the box that holds every point inside (only pixels in it are sampled).
  struct Shape {
    std::function<bool(double x, double y)> inside;
    double x0 = 0, y0 = 0, x1 = 1, y1 = 1;
  };

  Painter(int width, int height, uint32_t argb = 0);

  // Blends argb over every pixel by the share of its samples inside shape.
  void Fill(const Shape& shape, uint32_t argb);

  static Shape Rect(double x0, double y0, double x1, double y1);
  static Shape RoundedRect(double x0, double y0, double x1, double y1, double radius);
  static Shape Circle(double cx, double cy, double radius);
  // The convex polygon of points given clockwise (in y-down coordinates).
  static Shape ConvexPolygon(std::vector<std::pair<double, double>> points);
  static Shape Union(Shape a, Shape b);
  static Shape Minus(Shape a, Shape b);

  // Throws when the PNG cannot be written.
  void WritePng(const std::string& path) const;
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint32_t>& pixels() const { return pixels_; }

  // One channel blend of colours packed 0xAARRGGBB: a + (b - a) * t.
  static uint32_t Mix(uint32_t a, uint32_t b, double t);

 private:
  static constexpr int kSamples = 4;  // per axis
  int width_, height_;
  std::vector<uint32_t> pixels_;
};

}  // namespace icongen
