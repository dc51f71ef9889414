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
  // Whether, at full alpha above it, it paints every pixel of its rectangle opaquely: whatever was
  // painted before under that rectangle is hidden, and the painter skips it.
  virtual bool PaintsOpaqueRect() const { return false; }
  // The alpha of the black it fills its whole rectangle with, and nothing else (a dialog's dim),
  // before the canvas groups; 0 when it paints anything else.
  virtual float ShadeAlpha() const { return 0; }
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
