// Scrolling, following Unity's ScrollRect with y pointing down: bounds, drag with rubber banding,
// inertia, the elastic spring, wheel steps and the scroll bars.
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"

namespace engine {
namespace {

// Moves the content rectangle under the view by writing its anchored position, from drag, wheel,
// scroll bar or per-frame motion. UpdateBounds first brings content and view into the units of the
// content's parent, and CalculateOffset then tells how far the content must shift to cover the
// view again. Drag events place the content from points saved at the start of the drag, while
// LateUpdate handles springing, coasting and measuring the drag velocity. ReportChanges compares
// the result with the last snapshot, updates the bars and raises the event. Cached bounds are
// valid only until the content moves, so UpdateBounds follows each position change.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Turns an overshoot into a smaller one that grows ever more slowly and stays below viewSize. With
// a view of 400, pulling 100 past the edge gives (1 - 1 / 1.1375) * 400, about 48. The sign
// follows the input.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
         (overStretching < 0 ? -1.f : 1.f);
}

// Critically damped spring step: returns the next position and updates velocity in place, so
// consecutive frames join smoothly. The polynomial in x approximates the exponential decay and
// stays stable for long frames.
float SmoothDamp(float current, float target, float* velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * deltaTime;
  float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float temp = (*velocity + omega * change) * deltaTime;
  *velocity = (*velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // A step that would pass the target lands on it instead and ends with zero velocity, so the
  // spring doesn't swing to the other side.
  if ((originalTo - current > 0) == (output > originalTo)) {
    output = originalTo;
    *velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0;
  }
  return output;
}

}  // namespace

// Dropping the snapshot keeps the old content's position out of the drag velocity, and makes the
// first report for the new content silent.
void ScrollRect::SetContent(RectTransform* content) {
  content_ = content;
  hasPrev_ = false;
}

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.Get()) return v;
  return gameObject() ? RectTransform::Of(gameObject()) : nullptr;
}

void ScrollRect::SetViewport(RectTransform* viewport) { viewport_ = viewport; }

// The token belongs to the old bar, so it has to be removed before hBar_ is replaced. An inactive
// scroll view stores only the bar; OnEnable calls this again to subscribe.
void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
  if (Scrollbar* old = hBar_.Get(); old && hToken_) old->onValueChanged.Remove(hToken_);
  hBar_ = bar;
  hToken_ = 0;
  if (bar && IsActiveAndEnabled())
    hToken_ = bar->onValueChanged.Add([this](float v) { SetHorizontalNormalizedPosition(v); });
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
  if (Scrollbar* old = vBar_.Get(); old && vToken_) old->onValueChanged.Remove(vToken_);
  vBar_ = bar;
  vToken_ = 0;
  if (bar && IsActiveAndEnabled())
    vToken_ = bar->onValueChanged.Add([this](float v) { SetVerticalNormalizedPosition(v); });
}

// Refreshes both cached bounds. Returns false, leaving them as they were, when the content, its
// parent or the view is missing or the parent's scale is zero on an axis, since the conversion
// divides by it.
bool ScrollRect::UpdateBounds() {
  RectTransform* content = content_.Get();
  RectTransform* view = viewport();
  RectTransform* parent = content ? content->parent() : nullptr;
  if (!content || !view || !parent) return false;
  Rect c = content->RectInParent();
  // The viewport in the content parent's units (the same frame when the parent is the viewport).
  Rect vs = view->ScreenRect(), ps = parent->ScreenRect();
  Vector2 scale = parent->LossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  view_bounds_.min = {(vs.x - ps.x) / scale.x, (vs.y - ps.y) / scale.y};
  view_bounds_.max = view_bounds_.min + Vector2{vs.w / scale.x, vs.h / scale.y};
  content_bounds_.min = {c.x, c.y};
  content_bounds_.max = {c.x + c.w, c.y + c.h};
  // Content smaller than the view behaves as if it filled the view, anchored at its pivot.
  Vector2 pivot = content->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // Example: content 100 to 200 in a view of 300 with pivot 0.5 has an excess of 200, so it
    // becomes 0 to 300. Afterwards the content is never meaningfully smaller than the view, so a
    // gap can open at only one end.
    float excess = At(view_bounds_.size(), axis) - At(content_bounds_.size(), axis);
    if (excess <= 0) continue;
    float lo = At(content_bounds_.min, axis) - excess * At(pivot, axis);
    At(content_bounds_.min, axis) = lo;
    At(content_bounds_.max, axis) = lo + At(view_bounds_.size(), axis);
  }
  return true;
}

// Returns the correction to add after a trial move by delta; pass zero to test the present
// position. With content 20 to 520 over a view 0 to 300, the start has a gap of 20 and the result
// is -20. Disabled axes and unrestricted movement give zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{};
  if (movementType_ == MovementType::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal_ : !vertical_) continue;
    float min = At(content_bounds_.min, axis) + At(delta, axis);
    float max = At(content_bounds_.max, axis) + At(delta, axis);
    float maxOffset = At(view_bounds_.max, axis) - max;
    float minOffset = At(view_bounds_.min, axis) - min;
    // The small tolerance keeps rounding noise from counting as an overshoot and restarting the
    // spring.
    if (minOffset < -0.001f) {
      At(offset, axis) = minOffset;
    } else if (maxOffset > 0.001f) {
      At(offset, axis) = maxOffset;
    }
  }
  return offset;
}

// Disabled axes keep their current coordinate whatever the caller asks for. The bounds are
// refreshed after the write because callers go on to use them.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = content_.Get();
  if (!content) return;
  Vector2 current = content->anchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position == current) return;
  content->SetAnchoredPosition(position);
  UpdateBounds();
}

// Converts a screen point to the frame used by the bounds. The parent stays put while the content
// moves, so the difference between two such points is the pointer's travel in content units.
bool ScrollRect::PointerInParent(Vector2 screen, Vector2* local) const {
  RectTransform* content = content_.Get();
  RectTransform* parent = content ? content->parent() : nullptr;
  if (!parent) return false;
  Rect ps = parent->ScreenRect();
  Vector2 scale = parent->LossyScale();
  if (scale.x == 0 || scale.y == 0) return false;
  *local = {(screen.x - ps.x) / scale.x, (screen.y - ps.y) / scale.y};
  return true;
}

float ScrollRect::horizontalNormalizedPosition() const {
  // Reading the position refreshes the cached bounds, which a const method can't do without the
  // cast.
  auto* self = const_cast<ScrollRect*>(this);
  if (!self->UpdateBounds()) return 0;
  float hidden = content_bounds_.size().x - view_bounds_.size().x;
  // Nothing is hidden, so there is no range to divide by; the answer is just one end or the other.
  if (hidden <= 0) return view_bounds_.min.x > content_bounds_.min.x ? 1.f : 0.f;
  return (view_bounds_.min.x - content_bounds_.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
  auto* self = const_cast<ScrollRect*>(this);
  if (!self->UpdateBounds()) return 0;
  float hidden = content_bounds_.size().y - view_bounds_.size().y;
  if (hidden <= 0) return content_bounds_.max.y > view_bounds_.max.y ? 1.f : 0.f;
  // 1 with the content's top at the view's top, 0 with its bottom at the view's bottom.
  return (content_bounds_.max.y - view_bounds_.max.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalized(v.x, 0);
  SetNormalized(v.y, 1);
}

// Moves one axis so that the given fraction of the hidden length lies before the view, or below it
// for the vertical axis. The value isn't clamped, and the horizontal and vertical switches aren't
// consulted. The event isn't raised here; a later ReportChanges notices the move.
void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* content = content_.Get();
  if (!content || !std::isfinite(value) || !UpdateBounds()) return;
  float hidden = At(content_bounds_.size(), axis) - At(view_bounds_.size(), axis);
  float shift;
  if (axis == 0) {
    shift = (view_bounds_.min.x - value * hidden) - content_bounds_.min.x;
  } else {
    // Example: content -100 to 500 over a view 0 to 300 hides 300. Value 1 gives 300 + 300 - 500 =
    // 100, which brings the content's top to 0.
    shift = (view_bounds_.max.y + value * hidden) - content_bounds_.max.y;
  }
  if (std::abs(shift) <= 0.01f) return;
  Vector2 position = content->anchoredPosition();
  At(position, axis) += shift;
  content->SetAnchoredPosition(position);
  UpdateBounds();
}

// Stops a fling that is still coasting, so its velocity doesn't carry into the new gesture.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (!IsActiveAndEnabled() || !UpdateBounds()) return;
  if (!PointerInParent(eventData.position, &pointerStart_)) return;
  // OnDrag measures from these two start points rather than adding up small steps, so errors don't
  // accumulate and rubber banding is undone exactly when the pointer returns.
  contentStart_ = content_->anchoredPosition();
  dragging_ = true;
  lastMoveTime_ = Time::unscaledTime();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || !IsActiveAndEnabled()) return;
  Vector2 local;
  if (!PointerInParent(eventData.position, &local) || !UpdateBounds()) return;
  Vector2 position = contentStart_ + (local - pointerStart_);
  Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  // The position is first brought fully back to the edge; elastic movement then lets a damped part
  // of the overshoot through. A pull of 100 past the start gives offset -100, and subtracting the
  // negative rubber value leaves the content about 48 past it in a view of 400.
  position = position + offset;
  if (movementType_ == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view_bounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view_bounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  // Frames only run while the pointer moves: a finger that rested before lifting has no fling left,
  // as if the per-frame velocity blend had kept running.
  // One nominal frame is the release itself.
  double rested = Time::unscaledTime() - lastMoveTime_ - 1.0 / 60;
  // The rate of 10 per second matches the blend factor in LateUpdate. Resting 0.2 seconds beyond
  // the nominal frame leaves exp(-2), about 14 percent, of the velocity.
  if (rested > 0) velocity_ = velocity_ * static_cast<float>(std::exp(-10.0 * rested));
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!IsActiveAndEnabled() || !content_ || !UpdateBounds()) return;
  // A wheel step away from the user shows what is above (or to the left): the content moves down.
  Vector2 delta{0, eventData.scrollDelta};
  if (!vertical_ && horizontal_) delta = {eventData.scrollDelta, 0};
  // Makes the next LateUpdate use a three times slower spring, so that wheel steps past an elastic
  // edge aren't pulled back abruptly.
  scrolling_ = true;
  Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
  if (movementType_ == MovementType::Clamped)
    position = position + CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.Get();
  if (!content || !UpdateBounds()) return;
  float dt = static_cast<float>(Time::unscaledDeltaTime());
  Vector2 offset = CalculateOffset({});
  if (dt > 0) {
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
      Vector2 position = content->anchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        // An axis past its edge springs back even with inertia off. The fling velocity feeds the
        // spring, so the content runs on a little before returning.
        if (movementType_ == MovementType::Elastic && At(offset, axis) != 0) {
          float speed = At(velocity_, axis);
          float smoothTime = scrolling_ ? elasticity_ * 3 : elasticity_;
          At(position, axis) =
              SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), &speed, smoothTime, dt);
          if (std::abs(speed) < 1) speed = 0;
          At(velocity_, axis) = speed;
        } else if (inertia_) {
          // Raising the rate to the frame time makes the decay independent of frame rate: 0.135
          // keeps about 97 percent per frame at 60 frames per second.
          At(velocity_, axis) *= std::pow(decelerationRate_, dt);
          // Exponential decay never reaches zero, so slow motion is cut off here; otherwise
          // UpdateAnimating would go on reporting movement.
          if (std::abs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
          At(position, axis) += At(velocity_, axis) * dt;
        } else {
          At(velocity_, axis) = 0;
        }
      }
      if (movementType_ == MovementType::Clamped) {
        offset = CalculateOffset(position - content->anchoredPosition());
        position = position + offset;
      }
      SetContentAnchoredPosition(position);
    }
    // Must run before ReportChanges, which overwrites prevPosition_. At 60 frames per second, a
    // move of 10 units is 600 units per second, and the blend of one sixth raises a velocity of 0
    // to 100.
    if (dragging_ && inertia_ && hasPrev_) {
      Vector2 moved = content->anchoredPosition() - prevPosition_;
      Vector2 newVelocity = moved * (1 / dt);
      float t = std::min(1.f, dt * 10);
      velocity_ = velocity_ + (newVelocity - velocity_) * t;
      if (moved != Vector2{}) lastMoveTime_ = Time::unscaledTime();
    }
  }
  ReportChanges(offset);
  scrolling_ = false;
  // The offset is computed afresh because the content may have moved since the first one.
  UpdateAnimating(CalculateOffset({}));
}

void ScrollRect::ReportChanges(Vector2 offset) {
  RectTransform* content = content_.Get();
  if (!content) return;
  if (hasPrev_ && view_bounds_ == prevViewBounds_ && content_bounds_ == prevContentBounds_ &&
      content->anchoredPosition() == prevPosition_) {
    return;
  }
  UpdateScrollbars(offset);
  // The first report after a reset sets up the bars and the snapshot without raising the event.
  // The snapshot is stored before the event, so a listener that moves the content is picked up by
  // a later report.
  bool first = !hasPrev_;
  prevViewBounds_ = view_bounds_;
  prevContentBounds_ = content_bounds_;
  prevPosition_ = content->anchoredPosition();
  hasPrev_ = true;
  if (!first) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::UpdateAnimating(Vector2 offset) {
  // A held drag doesn't count as movement. A remaining offset counts only for elastic movement,
  // where the spring still has work to do.
  bool moving = !dragging_ &&
                (velocity_ != Vector2{} || (movementType_ == MovementType::Elastic && offset != Vector2{}));
  if (auto* ui = UiSystem::Of(this)) ui->SetAnimating(this, moving);
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  auto update = [&](Scrollbar* bar, int axis, ScrollbarVisibility visibility) {
    if (!bar) return;
    float contentSize = At(content_bounds_.size(), axis);
    float viewSize = At(view_bounds_.size(), axis);
    // Overshoot shrinks the handle: a view of 300 over content of 600 gives 0.5, and 60 past the
    // edge gives 0.4.
    float size =
        contentSize > 0 ? std::clamp((viewSize - std::abs(At(offset, axis))) / contentSize, 0.f, 1.f) : 1.f;
    bar->SetSize(size);
    // Notifying here would call the listener added by the bar setters and write the position back
    // into the content.
    bar->SetValueWithoutNotify(axis == 0 ? horizontalNormalizedPosition() : verticalNormalizedPosition());
    if (visibility == ScrollbarVisibility::AutoHide)
      bar->gameObject()->SetActive(contentSize > viewSize + 0.01f);
  };
  update(hBar_.Get(), 0, hVisibility_);
  update(vBar_.Get(), 1, vVisibility_);
}

void ScrollRect::OnLayoutApplied() {
  RectTransform* content = content_.Get();
  if (!content || !UpdateBounds()) return;
  Vector2 offset = CalculateOffset({});
  // A list that shrank under a clamped view snaps back at once; an elastic one springs back.
  if (movementType_ == MovementType::Clamped && offset != Vector2{}) {
    // The offset is cleared after the snap so that the bars aren't sized for an overshoot that no
    // longer exists.
    SetContentAnchoredPosition(content->anchoredPosition() + offset);
    offset = {};
  }
  ReportChanges(offset);
  UpdateAnimating(offset);
}

void ScrollRect::OnEnable() {
  if (auto* ui = UiSystem::Of(this)) ui->AddLayoutListener(this);
  // Passing each bar to its own setter subscribes to it, as the setters skip that step while the
  // view is inactive.
  SetHorizontalScrollbar(hBar_.Get());
  SetVerticalScrollbar(vBar_.Get());
  hasPrev_ = false;
}

void ScrollRect::OnDisable() {
  if (auto* ui = UiSystem::Of(this)) {
    ui->RemoveLayoutListener(this);
    ui->SetAnimating(this, false);
  }
  if (Scrollbar* bar = hBar_.Get(); bar && hToken_) bar->onValueChanged.Remove(hToken_);
  if (Scrollbar* bar = vBar_.Get(); bar && vToken_) bar->onValueChanged.Remove(vToken_);
  hToken_ = vToken_ = 0;
  // Later OnDrag calls are ignored until a new drag begins, even if the view is enabled again in
  // mid-gesture.
  dragging_ = false;
  velocity_ = {};
}

}  // namespace engine
