// A picture or a shape filling its rectangle: a rectangle, a rounded rectangle, a circle or a ring,
// filled or outlined, or a texture drawn whole, 9-sliced or filled. Filled images show fillAmount of
// themselves: radially (clockwise from the top; circles and rings) or horizontally / vertically.
#pragma once

#include <optional>

#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

class Image final : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class Shape { Rect, RoundedRect, Circle, Ring };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  Type type() const { return type_; }
  void SetType(Type type);
  Shape shape() const { return shape_; }
  void SetShape(Shape shape);
  // Corner radius of a rounded rectangle, in units (clamped to half the shorter side when painted).
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius);
  // Ring thickness in units.
  float ringThickness() const { return ringThickness_; }
  void SetRingThickness(float thickness);
  // Above 0: rectangles and rounded rectangles are outlined with this thickness (units) instead of filled.
  float outlineThickness() const { return outline_; }
  void SetOutlineThickness(float thickness);
  // Shape helpers.
  void SetRoundedRect(float radius) {
    SetShape(Shape::RoundedRect);
    SetCornerRadius(radius);
  }
  void SetRing(float thickness) {
    SetShape(Shape::Ring);
    SetRingThickness(thickness);
  }

  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  // 0..1; used when the type is Filled.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // Horizontal fills grow from the left (origin 0) or the right (1); vertical ones from the bottom (0)
  // or the top (1), as in Unity.
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);

  // A picture drawn instead of the shape; tinted by the colour.
  const Texture& texture() const { return texture_; }
  void SetTexture(Texture texture);
  // Part of the texture in texture pixels; the whole texture when absent.
  void SetTextureRect(std::optional<Rect> rect);
  // Unscaled borders (left, top, right, bottom) in texture pixels for the Sliced type.
  void SetSliceBorders(Rect borders);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve);

  void Paint(Renderer& renderer, const PaintContext& context) override;
  bool IsRaycastLocationValid(Vector2 screenPoint) const override;
  // A plain filled rectangle: all of it; a rounded one: the larger of its bands between the corners.
  bool PlainFill(const PaintContext& context, Rect& area, Color& colour) const override;
  // Pictures and shapes stay inside the rectangle (snapped out to whole pixels).
  float PaintOverrun() const override { return 0; }

  // Preferred size: the texture's size in pixels, none for shapes.
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }
  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  void PaintShape(Renderer& renderer, const Rect& r, Color c, const PaintContext& context, float fill);
  // It fills its whole rectangle with its colour.
  bool FillsRect() const;
  // A rounded rectangle's corner radius in drawable pixels.
  float CornerRadius(const Rect& r, Vector2 scale) const;
  void Changed() const { SetDirty(); }

  Type type_ = Type::Simple;
  Shape shape_ = Shape::Rect;
  float cornerRadius_ = 16;
  float ringThickness_ = 8;
  float outline_ = 0;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  Texture texture_;
  std::optional<Rect> textureRect_;
  Rect sliceBorders_{};
  bool preserveAspect_ = false;
};

}  // namespace engine
