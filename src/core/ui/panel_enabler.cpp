// Per-orientation visibility.
#include "core/ui/panel_enabler.h"

#include "core/ui/ui_core.h"
#include "engine/core/game_object.h"

namespace Marvolt::Core::UI {

// Turns its own object on or off by the orientation that UICore reports. Awake() subscribes and
// then applies the current orientation itself, since no event may be due. The subscription stays
// while the object is hidden, because the same event has to show it again.
void PanelEnabler::Awake() {
  core_ = UICore::curr;
  if (!core_) return;
  core_->OnOrientationChange.Add(this, &PanelEnabler::OrientationChangeHandler);
  OrientationChangeHandler();
}

void PanelEnabler::OnDestroy() {
  if (core_) core_->OnOrientationChange.Remove(this, &PanelEnabler::OrientationChangeHandler);
  core_.Reset();
}

void PanelEnabler::OrientationChangeHandler() {
  if (!core_) return;
  switch (core_->Orientation()) {
    case UICore::Orientations::Horizontal:
      gameObject()->SetActive(_horizontalEnabled);
      break;
    case UICore::Orientations::Vertical:
      gameObject()->SetActive(_verticalEnabled);
      break;
    case UICore::Orientations::_unknown:
      break;
  }
}

}  // namespace Marvolt::Core::UI
