// A surface over the number pad: pressing, or sliding a finger across it, sends the digit of the column
// under the finger, each digit once per entry into its column.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"

namespace engine {
class RectTransform;
}

namespace Marvolt::Sudoku::Board {

class NumberDragHandler : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
 public:
  // Scene value; the surface's own rectangle when unset. Nine equal columns, 1 on the left.
  engine::Weak<engine::RectTransform> rt;
  // The digit last sent in this press; -1 when none.
  int currentNumber = -1;

  // The digit under a drawable-pixel point, or -1 outside the surface.
  int NumberAt(engine::Vector2 screenPoint) const;

  void Awake() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 private:
  void Track(engine::Vector2 screenPoint);
};

}  // namespace Marvolt::Sudoku::Board
