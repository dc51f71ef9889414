// The rules are applied in a fixed order, so that a right padding wins over a left one and a bottom
// over a top one, and the limits always have the last word.
#include "components/position_layout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

engine::Vector2 PositionLayout::PositionFor(engine::Vector2 p, engine::Vector2 parent) const {
  float x = p.x, y = p.y;
  if (paddingLeft) x = paddingLeftValue - parent.x / 2;
  if (paddingRight) x = parent.x / 2 - paddingRightValue;
  if (paddingTop) y = parent.y / 2 - paddingTopValue;
  if (paddingBottom) y = paddingBottomValue - parent.y / 2;
  if (minLeft) x = std::max(x, minLeftValue);
  if (maxRight) x = std::min(x, maxRightValue);
  if (minBottom) y = std::max(y, minBottomValue);
  if (maxTop) y = std::min(y, maxTopValue);
  return {x, y};
}

void PositionLayout::Apply() {
  auto* parent = parentRt.Get();
  if (!parent) return;
  auto* rect = engine::RectTransform::Of(gameObject());
  const engine::Vector2 current = rect->anchoredPosition();
  const engine::Vector2 placed = PositionFor({current.x, -current.y}, parent->size());
  const engine::Vector2 next{placed.x, -placed.y};
  // Only real moves are written, so that a settled widget does not ask for a layout every frame.
  if (next.x != current.x || next.y != current.y) rect->SetAnchoredPosition(next);
  lastSize_ = rect->size();
}

void PositionLayout::LateUpdate() {
  auto* rect = engine::RectTransform::Of(gameObject());
  const engine::Vector2 size = rect->size();
  if (size.x != lastSize_.x || size.y != lastSize_.y) Apply();
}

void PositionLayout::Start() {
  if (!parentRt) parentRt = engine::RectTransform::Of(gameObject())->parent();
  Apply();
}
