// Haptics on a toggle's changes.
#include "common/haptics_toggle.h"

#include "engine/ui/toggle.h"

namespace Marvolt::Common {

void HapticsToggle::Awake() {
  _toggle = GetComponent<engine::Toggle>();
  if (auto* toggle = _toggle.Get()) toggle->onValueChanged.Add(this, &HapticsToggle::DoHaptics);
}

void HapticsToggle::OnDestroy() {
  // The same object and method pair that Awake gave to Add identifies the handler, so no token is
  // kept; when the toggle no longer resolves there is nothing to detach from.
  if (auto* toggle = _toggle.Get()) toggle->onValueChanged.Remove(this, &HapticsToggle::DoHaptics);
}

void HapticsToggle::DoHaptics(bool /*isOn*/) {
  if (auto* controller = HapticsController::Instance) controller->PlayHaptic(_hapticsType);
}

}  // namespace Marvolt::Common
