// Scrollbar values, the handle's anchors and dragging.
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

// Keeps a value and a handle size, both from 0 to 1, and shows them by placing the handle's
// anchors within its parent, the track. Set limits and snaps the value, redraws, and notifies if
// asked. Dragging maps the pointer back to a value using the grab point stored by OnBeginDrag, so
// that must run before OnDrag; a press beside the handle moves it by one handle length.
void Scrollbar::Set(float v, bool notify) {
  v = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
  // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. Step counts of 0 and 1 leave the value
  // continuous.
  if (steps_ > 1) v = std::round(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
  size = std::isfinite(size) ? std::clamp(size, 0.f, 1.f) : 1.f;
  if (size == size_) return;
  size_ = size;
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
  steps_ = std::max(0, steps);
  // Snaps the current value to the new steps, and notifies listeners if that changes it.
  Set(value_, true);
  UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
  handle_ = rect;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handle_.Get();
  if (!handle) return;
  // The handle can travel only the part of the track it doesn't cover. Value 0.25 with size 0.2
  // spans 0.2 to 0.4, or 0.6 to 0.8 when reversed.
  float movement = value_ * (1 - size_);
  float lo = reversed() ? 1 - movement - size_ : movement;
  Vector2 min{0, 0}, max{1, 1};
  (axis() == 0 ? min.x : min.y) = lo;
  (axis() == 0 ? max.x : max.y) = lo + size_;
  handle->SetAnchors(min, max);
}

void Scrollbar::DragTo(Vector2 screen) {
  RectTransform* handle = handle_.Get();
  RectTransform* track = handle ? handle->parent() : nullptr;
  if (!track) return;
  Vector2 local;
  if (!track->ScreenPointToLocalPoint(screen, &local)) return;
  Rect r = track->rect();
  float length = axis() == 0 ? r.w : r.h;
  float remaining = length * (1 - size_);
  // A handle that fills the track has nowhere to go, and the division below needs a positive
  // length.
  if (remaining <= 0) return;
  // Subtracting the grab distance gives the handle's leading edge, so the handle doesn't jump
  // under the pointer.
  float leading = (axis() == 0 ? local.x - r.x : local.y - r.y) - grab_;
  float t = std::clamp(leading / remaining, 0.f, 1.f);
  SetValue(reversed() ? 1 - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  Selectable::OnPointerDown(eventData);
  RectTransform* handle = handle_.Get();
  if (!handle || handle->ContainsScreenPoint(eventData.position)) return;
  // A press on the track pages one handle length towards the pointer.
  Rect h = handle->ScreenRect();
  float pointer = axis() == 0 ? eventData.position.x : eventData.position.y;
  float before = axis() == 0 ? h.x : h.y;
  bool towardsStart = pointer < before;
  // Value covers only the free travel, so one handle length is size / (1 - size): 0.2 gives 0.25.
  float step = size_ > 0 && size_ < 1 ? size_ / (1 - size_) : 1;
  // Moving towards smaller screen coordinates lowers the value unless the direction is reversed.
  bool lower = towardsStart != reversed();
  SetValue(value_ + (lower ? -step : step));
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  RectTransform* handle = handle_.Get();
  if (!handle) return;
  Rect h = handle->ScreenRect();
  Vector2 scale = handle->LossyScale();
  float s = axis() == 0 ? scale.x : scale.y;
  if (s <= 0) return;
  // Uses the press position because the pointer has already moved when the drag begins. A press
  // outside the handle takes half its length, centring it under the pointer. Dividing by the scale
  // gives the units DragTo works in.
  if (handle->ContainsScreenPoint(eventData.pressPosition)) {
    grab_ = (axis() == 0 ? eventData.pressPosition.x - h.x : eventData.pressPosition.y - h.y) / s;
  } else {
    grab_ = (axis() == 0 ? h.w : h.h) / s / 2;
  }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  DragTo(eventData.position);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData&) {}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

}  // namespace engine
