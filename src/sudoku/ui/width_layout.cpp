// The width constraint.
#include "sudoku/ui/width_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Marvolt::Sudoku::UI {

// Padding is taken off both sides and the cap is applied last: a parent of 400 with paddingValue
// 20 gives 360, and a maxWidthValue of 300 then gives 300.
float WidthLayout::WidthFor(float parentWidth, float currentWidth) const {
  float width = padding ? parentWidth - 2 * paddingValue : currentWidth;
  if (maxWidth && width > maxWidthValue) width = maxWidthValue;
  return width;
}

void WidthLayout::Start() {
  rect_ = engine::RectTransform::Of(gameObject());
  if (auto* p = gameObject()->parent()) parent_ = engine::RectTransform::Of(p);
}

void WidthLayout::Apply() {
  // Apply may run before Start, so the rectangles are looked up on demand.
  if (!rect_) Start();
  if (!parent_ || !parent_->HasLayout()) return;
  const float width = WidthFor(parent_->size().x, rect_->size().x);
  rect_->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
  // With the pivot on the left edge, moving left by half the width centres the rectangle on its
  // anchor: width 300 gives x -150.
  if (rect_->pivot().x == 0) rect_->SetAnchoredPosition({-0.5f * width, rect_->anchoredPosition().y});
}

}  // namespace Marvolt::Sudoku::UI
