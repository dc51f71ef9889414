// Places its rectangle as prepared for the current orientation: anchors, anchored position and pivot.
#pragma once

#include "core/ui/rect_transform_data.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class RectTransform;
}

namespace Marvolt::Core::UI {

class UICore;

class PanelMover : public engine::Component {
 public:
  // Scene values.
  RectTransformData _horizontalOrientationPosition;
  RectTransformData _verticalOrientationPosition;

  // Applies the data of the current orientation; nothing while it is unknown.
  void OrientationChangeHandler();
  // Editing commands: copy the rectangle's current values into one orientation's data.
  void ImportHorizontalSettings();
  void ImportVerticalSettings();

  void Awake() override;
  void OnDestroy() override;

 private:
  void Apply(const RectTransformData& data);
  RectTransformData Current() const;

  engine::Weak<UICore> core_;
  engine::Weak<engine::RectTransform> rect_;
};

}  // namespace Marvolt::Core::UI
