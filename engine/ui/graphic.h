// The base of everything a canvas paints: a colour, a transition tint over it (what a selectable's
// colour transition or a toggle's fade changes, as Unity's canvas renderer colour), and whether the
// pointer can hit it. Main thread.
#pragma once

#include "engine/core/component.h"
#include "engine/render/geometry.h"

namespace engine {

class Renderer;
class RectTransform;

// What the painter knows when it reaches a graphic.
struct PaintContext {
  Rect rect;            // the graphic's rectangle in drawable pixels
  Vector2 scale{1, 1};  // drawable pixels per unit
  float alpha = 1;      // product of the canvas groups above
};

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }
  Color tint() const { return tint_; }
  void SetTint(Color tint);

  RectTransform* rectTransform() const;
  // colour x tint, before the canvas groups.
  Color DrawColor() const { return color_ * tint_; }
  // The alpha as seen: colour x tint x canvas groups above; 0 when the object is not active.
  float EffectiveAlpha() const;

  // Paints into the drawable. Called by the canvas in hierarchy order.
  virtual void Paint(Renderer& renderer, const PaintContext& context) = 0;
  // Whether a point inside the rectangle hits (a circle's corners do not).
  virtual bool IsRaycastLocationValid(Vector2 screenPoint) const;
  // Whether its paint is one colour (before the canvas groups) filled over a shape that holds area, a
  // rectangle in drawable pixels. Opaque at full alpha above it, it hides whatever was painted before
  // there, and the painter skips that; translucent, a dialog's dim or card, the painter can fold it
  // into the draws under it.
  virtual bool PlainFill(const PaintContext& context, Rect& area, Color& colour) const {
    (void)context, (void)area, (void)colour;
    return false;
  }
  // How far past its rectangle, snapped out to whole pixels, a paint may reach, in drawable pixels;
  // negative when that is not known before it paints (a text may run over).
  virtual float PaintOverrun() const { return -1; }

  void OnEnable() override;
  void OnDisable() override;

  // The drawable pixels its last paint asked to cover (empty before the first); the painter records
  // them so that a change repaints only there.
  const Rect& paintedBounds() const { return paintedBounds_; }
  void NotePainted(const Rect& bounds) { paintedBounds_ = bounds; }

 protected:
  // The pixels changed.
  void SetDirty() const;
  // The preferred size or anything laid out changed.
  void SetLayoutDirty() const;

 private:
  bool SizesSomething() const;

  Color color_{1, 1, 1, 1};
  Color tint_{1, 1, 1, 1};
  bool raycastTarget_ = true;
  mutable RectTransform* rect_ = nullptr;
  Rect paintedBounds_;
};

}  // namespace engine
