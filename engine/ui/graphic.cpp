// Colour, tint and redraw requests of a graphic.
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Graphic::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  SetDirty();
}

void Graphic::SetTint(Color tint) {
  if (tint == tint_) return;
  tint_ = tint;
  SetDirty();
}

RectTransform* Graphic::rectTransform() const {
  if (!rect_) rect_ = RectTransform::Of(gameObject());
  return rect_;
}

float Graphic::EffectiveAlpha() const {
  if (!IsActiveAndEnabled()) return 0;
  return color_.a * tint_.a * CanvasGroup::EffectiveAlpha(gameObject());
}

bool Graphic::IsRaycastLocationValid(Vector2) const { return true; }

void Graphic::OnEnable() {
  rectTransform();
  SetDirty();
}

void Graphic::OnDisable() { SetDirty(); }

void Graphic::SetDirty() const {
  if (auto* ui = UiSystem::Of(this)) ui->InvalidateGraphic(*this);
}

void Graphic::SetLayoutDirty() const {
  auto* ui = UiSystem::Of(this);
  if (!ui) return;
  ui->InvalidateGraphic(*this);
  if (SizesSomething()) ui->MarkLayoutDirty(gameObject());
}

// Only a self controller on this object (a size fitter) or a group on its parent reads a graphic's
// preferred size; anywhere else a new text or picture is repainted in place, without a layout pass of
// every canvas (the clock's label changes every second).
bool Graphic::SizesSomething() const {
  return LayoutUtility::SizesItself(gameObject()) || LayoutUtility::ArrangedByParent(gameObject());
}

}  // namespace engine
