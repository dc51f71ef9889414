// A pressable widget: a click on it (press and release on it without a drag) raises onClick when it is
// interactable. Main thread.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  // Clicks the button in code, with the same checks as a click by the pointer.
  void Press();

  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
