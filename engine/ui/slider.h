// A value between a minimum and a maximum, set by pressing or dragging along the slider; a fill
// rectangle and a handle follow the value. Main thread.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Event<float> onValueChanged;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  float value() const { return value_; }
  // Clamped (and rounded for whole numbers); raises onValueChanged when it changes.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);

  RectTransform* fillRect() const { return fill_.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* handleRect() const { return handle_.Get(); }
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  int axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
  }
  // Whether the value grows against the axis's direction (right to left; bottom to top with y down).
  bool reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::BottomToTop;
  }

  float minValue_ = 0, maxValue_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  Weak<RectTransform> fill_, handle_;
  Vector2 offset_{};
};

}  // namespace engine
