// Button clicks.
#include "engine/ui/button.h"

namespace engine {

// Pointer clicks go through Press, so both paths share the same checks.
void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
