// Scales its rectangle as prepared for the current orientation.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/vector3.h"

namespace engine {
class RectTransform;
}

namespace Marvolt::Core::UI {

class UICore;

class PanelScaler : public engine::Component {
 public:
  // Scene values.
  engine::Vector3 _horizontalOrientationScale = engine::Vector3::one();
  engine::Vector3 _verticalOrientationScale = engine::Vector3::one();

  // Applies the scale of the current orientation; nothing while it is unknown.
  void OrientationChangeHandler();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Weak<UICore> core_;
  engine::Weak<engine::RectTransform> rect_;
};

}  // namespace Marvolt::Core::UI
