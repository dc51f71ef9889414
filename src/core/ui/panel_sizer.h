// Sizes its rectangle (size delta) as prepared for the current orientation.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"

namespace engine {
class RectTransform;
}

namespace Marvolt::Core::UI {

class UICore;

class PanelSizer : public engine::Component {
 public:
  // Scene values.
  engine::Vector2 _horizontalOrientationSize;
  engine::Vector2 _verticalOrientationSize;

  // Applies the size of the current orientation; nothing while it is unknown.
  void OrientationChangeHandler();
  // Editing commands: copy the rectangle's current size delta into one orientation's data.
  void ImportHorizontalSettings();
  void ImportVerticalSettings();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Weak<UICore> core_;
  engine::Weak<engine::RectTransform> rect_;
};

}  // namespace Marvolt::Core::UI
