// A handle along a track showing a position (value 0..1) and a visible fraction (size 0..1); dragging
// the handle or pressing the track moves the value. Scroll views drive and follow it. Main thread.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

class Scrollbar final : public Selectable,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float size);
  // 0: continuous; otherwise the value snaps to this many steps.
  int numberOfSteps() const { return steps_; }
  void SetNumberOfSteps(int steps);
  Direction direction() const { return direction_; }
  void SetDirection(Direction direction);
  RectTransform* handleRect() const { return handle_.Get(); }
  void SetHandleRect(RectTransform* rect);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void DragTo(Vector2 screen);
  int axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
  }
  bool reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::BottomToTop;
  }

  float value_ = 0, size_ = 0.2f;
  int steps_ = 0;
  Direction direction_ = Direction::LeftToRight;
  Weak<RectTransform> handle_;
  float grab_ = 0;  // where along the handle it was grabbed, units from its leading edge
};

}  // namespace engine
