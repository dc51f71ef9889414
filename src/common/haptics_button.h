// Plays a haptic impact of the chosen strength on every click of the button on the same object.
#pragma once

#include "common/haptics_controller.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace Marvolt::Common {

class HapticsButton : public engine::Component {
 public:
  // Scene value.
  HapticsType _hapticsType = HapticsType::Soft;

  // HapticsController::Instance plays _hapticsType (nothing when there is no controller).
  void DoHaptics();

  // Finds the button; an object without one gets no haptics.
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Weak<engine::Button> _button;
  engine::Event<>::Token clickToken_ = 0;
};

}  // namespace Marvolt::Common
