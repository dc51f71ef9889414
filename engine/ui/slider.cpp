// Slider values, visuals and pointer dragging, following Unity's Slider.
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Keeps a value inside a range and places a fill and a handle by moving their anchors. A pointer
// position becomes a 0..1 fraction in UpdateDrag, a value in SetNormalizedValue, and is then
// clamped, stored, shown and reported by Set. OnPointerDown comes before OnDrag, because it sets
// the grab offset that each drag step subtracts.
void Slider::SetMinValue(float v) {
  if (v == minValue_) return;
  minValue_ = v;
  // Set returns early when the value still fits, yet its place in the range has moved: 5 in 0..10
  // sits at 0.5, and in 2..10 at 0.375. Hence the separate UpdateVisuals.
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (v == maxValue_) return;
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  if (on == wholeNumbers_) return;
  wholeNumbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  fill_ = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handle_ = rect;
  UpdateVisuals();
}

float Slider::ClampValue(float v) const {
  // NaN would pass through the clamp, so any non-finite input, infinity included, becomes the
  // minimum.
  if (!std::isfinite(v)) v = minValue_;
  // The minimum may be larger than the maximum, while std::clamp needs its bounds in order.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  float clamped = ClampValue(v);
  if (clamped == value_) return;
  // Value and visuals are up to date before listeners run; one that sets the same value again ends
  // at the check above.
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0;
  // Works for a falling range too: 2.5 between minimum 10 and maximum 0 gives -7.5 / -10 = 0.75.
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float v) {
  v = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
  SetValue(minValue_ + (maxValue_ - minValue_) * v);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  auto withAxis = [a](Vector2 v, float value) {
    (a == 0 ? v.x : v.y) = value;
    return v;
  };
  if (RectTransform* fill = fill_.Get()) {
    Vector2 min{0, 0}, max{1, 1};
    if (reversed()) {
      // The fill grows from the far end: at n = 0.25 it spans 0.75 to 1.
      min = withAxis(min, 1 - n);
    } else {
      max = withAxis(max, n);
    }
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handle_.Get()) {
    float at = reversed() ? 1 - n : n;
    // Both anchors meet at one point along the axis and stay 0 and 1 across it.
    Vector2 min = withAxis({0, 0}, at), max = withAxis({1, 1}, at);
    handle->SetAnchors(min, max);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* handle = handle_.Get();
  RectTransform* fill = fill_.Get();
  RectTransform* area = handle ? handle->parent() : fill ? fill->parent() : nullptr;
  if (!area) return;
  Vector2 local;
  if (!area->ScreenPointToLocalPoint(eventData.position, &local)) return;
  Rect r = area->rect();
  float length = axis() == 0 ? r.w : r.h;
  if (length <= 0) return;
  // Distance from the area's leading edge, less the grab offset. With r.x = -100, length 200,
  // local.x = 60 and an offset of 10, it is 150, so t is 0.75, or 0.25 when reversed.
  float along = axis() == 0 ? local.x - r.x - offset_.x : local.y - r.y - offset_.y;
  float t = std::clamp(along / length, 0.f, 1.f);
  SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  Selectable::OnPointerDown(eventData);
  offset_ = {};
  RectTransform* handle = handle_.Get();
  Vector2 local;
  // Grabbing the handle keeps it under the finger where it was grabbed instead of jumping to the centre.
  if (handle && handle->ContainsScreenPoint(eventData.position) &&
      handle->ScreenPointToLocalPoint(eventData.position, &local)) {
    Rect r = handle->rect();
    offset_ = {local.x - (r.x + r.w / 2), local.y - (r.y + r.h / 2)};
  } else {
    UpdateDrag(eventData);
  }
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Stored directly, so enabling raises no event even when the value is corrected.
  value_ = ClampValue(value_);
  UpdateVisuals();
}

}  // namespace engine
