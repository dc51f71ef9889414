// Haptics on a button's clicks.
#include "common/haptics_button.h"

#include "engine/ui/button.h"

namespace Marvolt::Common {

void HapticsButton::Awake() {
  _button = GetComponent<engine::Button>();
  if (auto* button = _button.Get()) clickToken_ = button->onClick.Add([this] { DoHaptics(); });
}

void HapticsButton::OnDestroy() {
  // A token of 0 means no handler was added. The button may also be gone before this component.
  if (auto* button = _button.Get(); button && clickToken_) button->onClick.Remove(clickToken_);
  clickToken_ = 0;
}

void HapticsButton::DoHaptics() {
  // Without a controller the click simply has no haptics.
  if (auto* controller = HapticsController::Instance) controller->PlayHaptic(_hapticsType);
}

}  // namespace Marvolt::Common
