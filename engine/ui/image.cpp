// Painting shapes and pictures, with fills.
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

// Draws a texture or a shape into the graphic's rectangle and answers the related questions of
// preferred size, hit testing and plain coverage. Paint settles colour and fill, clips for a
// linear fill, then draws the texture or hands over to PaintShape. PlainFill and PaintShape share
// CornerRadius, so the reported area follows the painted corners. Most setters only request a
// repaint, while the texture and its sub-rectangle go through SetLayoutDirty because they
// determine the preferred size.
void Image::SetType(Type type) {
  if (type == type_) return;
  type_ = type;
  Changed();
}

void Image::SetShape(Shape shape) {
  if (shape == shape_) return;
  shape_ = shape;
  Changed();
}

void Image::SetCornerRadius(float radius) {
  radius = std::max(0.f, radius);
  if (radius == cornerRadius_) return;
  cornerRadius_ = radius;
  Changed();
}

void Image::SetRingThickness(float thickness) {
  thickness = std::max(0.f, thickness);
  if (thickness == ringThickness_) return;
  ringThickness_ = thickness;
  Changed();
}

void Image::SetOutlineThickness(float thickness) {
  thickness = std::max(0.f, thickness);
  if (thickness == outline_) return;
  outline_ = thickness;
  Changed();
}

void Image::SetFillMethod(FillMethod method) {
  if (method == fillMethod_) return;
  fillMethod_ = method;
  Changed();
}

void Image::SetFillAmount(float amount) {
  // NaN would pass through the clamp and never compare equal to the stored amount, so any
  // non-finite input becomes 0, including positive infinity.
  amount = std::isfinite(amount) ? std::clamp(amount, 0.f, 1.f) : 0.f;
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  Changed();
}

void Image::SetFillOrigin(int origin) {
  if (origin == fillOrigin_) return;
  fillOrigin_ = origin;
  Changed();
}

void Image::SetTexture(Texture texture) {
  // There is no comparison with the old texture, so each call requests a repaint, even with the
  // same picture.
  texture_ = std::move(texture);
  SetLayoutDirty();
}

void Image::SetTextureRect(std::optional<Rect> rect) {
  textureRect_ = rect;
  SetLayoutDirty();
}

void Image::SetSliceBorders(Rect borders) {
  sliceBorders_ = borders;
  Changed();
}

void Image::SetPreserveAspect(bool preserve) {
  if (preserve == preserveAspect_) return;
  preserveAspect_ = preserve;
  Changed();
}

float Image::preferredWidth() const {
  // Without a valid texture the size is 0, even when a texture rectangle is set.
  if (!texture_.Valid()) return 0;
  return textureRect_ ? textureRect_->w : static_cast<float>(texture_.Width());
}

float Image::preferredHeight() const {
  if (!texture_.Valid()) return 0;
  return textureRect_ ? textureRect_->h : static_cast<float>(texture_.Height());
}

bool Image::FillsRect() const {
  return !texture_.Valid() && shape_ == Shape::Rect && outline_ <= 0 &&
         (type_ != Type::Filled || fillAmount_ >= 1);
}

bool Image::PlainFill(const PaintContext& context, Rect& area, Color& colour) const {
  const Rect& r = context.rect;
  // Written before the checks, so the colour is set even when the result is false; only the return
  // value tells whether area is usable. The canvas groups' alpha is not included.
  colour = DrawColor();
  if (FillsRect()) {
    area = r;
    return true;
  }
  if (shape_ != Shape::RoundedRect || texture_.Valid() || outline_ > 0 ||
      (type_ == Type::Filled && fillAmount_ < 1))
    return false;
  // Inset a pixel more: the renderer snaps the radius and the rectangle's edges apart. Of the two bands
  // between the corners, the one that spans the shorter side whole holds more, and leaves the short
  // strips to be blended (a wide button's sides, a tall card's top and bottom).
  const float inset = CornerRadius(r, context.scale) + 1;
  // Corners that take up the whole shorter side leave no band to report.
  if (2 * inset >= std::min(r.w, r.h)) return false;
  // At scale 1, a 200 by 60 button with radius 16 has an inset of 17 and reports a band 166 wide
  // and 60 high.
  area = r.h >= r.w ? Rect{r.x, r.y + inset, r.w, r.h - 2 * inset}
                    : Rect{r.x + inset, r.y, r.w - 2 * inset, r.h};
  return true;
}

float Image::CornerRadius(const Rect& r, Vector2 scale) const {
  // The smaller scale is used for both directions, and half the shorter side is the limit: radius
  // 16 at scale 2 is 32, cut to 20 in a 100 by 40 rectangle.
  return std::min(cornerRadius_ * std::min(scale.x, scale.y), std::min(r.w, r.h) / 2);
}

void Image::Paint(Renderer& renderer, const PaintContext& context) {
  Color c = DrawColor();
  c.a *= context.alpha;
  const Rect& r = context.rect;
  // These early returns come before PushClip, so no clip is left behind.
  if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
  float fill = type_ == Type::Filled ? fillAmount_ : 1.f;
  if (fill <= 0) return;

  // Linear fills clip whatever is drawn; radial fills are the renderer's arcs.
  bool linear = type_ == Type::Filled && fillMethod_ != FillMethod::Radial360 && fill < 1;
  if (linear) {
    Rect part = r;
    if (fillMethod_ == FillMethod::Horizontal) {
      part.w = r.w * fill;
      // Filling from the right keeps the right edge fixed: a quarter of a 200 wide rectangle is 50
      // wide, starting 150 in.
      if (fillOrigin_ == 1) part.x = r.x + r.w - part.w;
    } else {
      part.h = r.h * fill;
      // Since y grows downwards, filling from the bottom moves the top edge: at 0.3 of a height of
      // 100, the part starts 70 down.
      if (fillOrigin_ == 0) part.y = r.y + r.h - part.h;
    }
    renderer.PushClip(part);
  }
  float radial = type_ == Type::Filled && fillMethod_ == FillMethod::Radial360 ? fill : 1.f;

  if (texture_.Valid()) {
    Rect dst = r;
    if (preserveAspect_) {
      float tw = preferredWidth(), th = preferredHeight();
      if (tw > 0 && th > 0) {
        // The smaller ratio fits the whole picture, and the rest is split evenly: 100 by 50 in 200
        // by 200 is drawn at 200 by 100, 50 from the top.
        float s = std::min(r.w / tw, r.h / th);
        dst = {r.x + (r.w - tw * s) / 2, r.y + (r.h - th * s) / 2, tw * s, th * s};
      }
    }
    if (type_ == Type::Sliced) {
      renderer.DrawSliced(texture_, dst, sliceBorders_, c);
    } else {
      renderer.DrawTexture(texture_, dst, c, textureRect_);
    }
  } else {
    PaintShape(renderer, r, c, context, radial);
  }
  // Pairs with the PushClip above; a return added between them would leave later graphics clipped.
  if (linear) renderer.PopClip();
}

// The fill fraction affects only circles and rings. Unit lengths are multiplied by the smaller
// scale to get pixels.
void Image::PaintShape(Renderer& renderer, const Rect& r, Color c, const PaintContext& context, float fill) {
  float unit = std::min(context.scale.x, context.scale.y);
  float shortSide = std::min(r.w, r.h);
  Vector2 center{r.x + r.w / 2, r.y + r.h / 2};
  switch (shape_) {
    case Shape::Rect:
      if (outline_ > 0) {
        renderer.StrokeRoundedRect(r, 0, outline_ * unit, c);
      } else {
        renderer.FillRect(r, c);
      }
      break;
    case Shape::RoundedRect: {
      float radius = CornerRadius(r, context.scale);
      if (outline_ > 0) {
        renderer.StrokeRoundedRect(r, radius, outline_ * unit, c);
      } else {
        renderer.FillRoundedRect(r, radius, c);
      }
      break;
    }
    case Shape::Circle:
      // A thickness equal to the radius leaves no hole, so the ring call also draws a full disc.
      renderer.FillCircle(center, shortSide / 2, shortSide / 2, c, fill);
      break;
    case Shape::Ring:
      // Half a pixel is the least thickness passed, even for a ring set to 0.
      renderer.FillCircle(center, shortSide / 2, std::max(0.5f, ringThickness_ * unit), c, fill);
      break;
  }
}

bool Image::IsRaycastLocationValid(Vector2 p) const {
  // Pictures and both rectangle shapes accept the whole rectangle, rounded corners included. A
  // ring is tested as a full disc, so its hole hits too.
  if (texture_.Valid() || (shape_ != Shape::Circle && shape_ != Shape::Ring)) return true;
  Rect r = rectTransform()->ScreenRect();
  float radius = std::min(r.w, r.h) / 2;
  float dx = p.x - (r.x + r.w / 2), dy = p.y - (r.y + r.h / 2);
  return dx * dx + dy * dy <= radius * radius;
}

}  // namespace engine
