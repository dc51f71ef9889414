// Plays a haptic impact of the chosen strength on every change of the toggle on the same object,
// whichever way it changes.
#pragma once

#include "common/haptics_controller.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Toggle;
}

namespace Marvolt::Common {

class HapticsToggle : public engine::Component {
 public:
  // Scene value.
  HapticsType _hapticsType = HapticsType::Soft;

  // The new value is ignored: turning on and turning off feel the same.
  void DoHaptics(bool isOn);

  // Finds the toggle; an object without one gets no haptics.
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Weak<engine::Toggle> _toggle;
};

}  // namespace Marvolt::Common
