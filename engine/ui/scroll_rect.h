// A scroll view: content larger than its viewport moves by dragging and the wheel, keeps moving with
// inertia after a fling (slowing by the deceleration rate per second), and springs back (elastic) or
// stops (clamped) at the edges. The viewport clips its children with a RectMask2D. Scroll bars show
// and set the position. Normalized positions follow Unity: horizontal 0 = left edge shown, vertical
// 1 = top edge shown, 0 = bottom. The content must be a child of the viewport. Main thread.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_system.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler,
                         public ILayoutListener {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  enum class ScrollbarVisibility { Permanent, AutoHide };

  // Raised with the normalized position whenever the content moved or the bounds changed.
  Event<Vector2> onValueChanged;

  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* content);
  // The clipping rectangle; the scroll view's own rectangle when unset.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* viewport);
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType type) { movementType_ = type; }
  // Seconds the elastic spring takes to bring the content back.
  float elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  // Fraction of the velocity kept after one second.
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
  // Units per wheel step.
  float scrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float units) { scrollSensitivity_ = units; }

  Scrollbar* horizontalScrollbar() const { return hBar_.Get(); }
  Scrollbar* verticalScrollbar() const { return vBar_.Get(); }
  void SetHorizontalScrollbar(Scrollbar* bar);
  void SetVerticalScrollbar(Scrollbar* bar);
  ScrollbarVisibility verticalScrollbarVisibility() const { return vVisibility_; }
  void SetVerticalScrollbarVisibility(ScrollbarVisibility v) { vVisibility_ = v; }
  ScrollbarVisibility horizontalScrollbarVisibility() const { return hVisibility_; }
  void SetHorizontalScrollbarVisibility(ScrollbarVisibility v) { hVisibility_ = v; }

  // Units per second.
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  Vector2 normalizedPosition() const {
    return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
  }
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;
  void OnLayoutApplied() override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    friend bool operator==(const Bounds&, const Bounds&) = default;
  };

  // Bounds in the content parent's units, from its top-left corner.
  bool UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalized(float value, int axis);
  bool PointerInParent(Vector2 screen, Vector2* local) const;
  void UpdateScrollbars(Vector2 offset);
  void ReportChanges(Vector2 offset);
  void UpdateAnimating(Vector2 offset);

  Weak<RectTransform> content_, viewport_;
  Weak<Scrollbar> hBar_, vBar_;
  Event<float>::Token hToken_ = 0, vToken_ = 0;
  bool horizontal_ = true, vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 60;
  ScrollbarVisibility hVisibility_ = ScrollbarVisibility::Permanent;
  ScrollbarVisibility vVisibility_ = ScrollbarVisibility::Permanent;

  Vector2 velocity_{};
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStart_{}, contentStart_{};
  Bounds content_bounds_{}, view_bounds_{};
  Bounds prevContentBounds_{}, prevViewBounds_{};
  Vector2 prevPosition_{};
  double lastMoveTime_ = 0;
  bool hasPrev_ = false;
};

}  // namespace engine
