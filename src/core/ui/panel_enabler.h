// Shows its object in one orientation and hides it in the other.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Marvolt::Core::UI {

class UICore;

class PanelEnabler : public engine::Component {
 public:
  // Scene values.
  bool _horizontalEnabled = true;
  bool _verticalEnabled = true;

  // Applies the value of the current orientation; nothing while it is unknown.
  void OrientationChangeHandler();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Weak<UICore> core_;
};

}  // namespace Marvolt::Core::UI
