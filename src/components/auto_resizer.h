// Scales a widget with the screen's width-to-height ratio while the layout is in one orientation,
// blending between two (ratio, scale) points; in the other orientation the widget keeps scale 1.
#pragma once

#include "core/ui/ui_core.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/vector3.h"

namespace engine {
class RectTransform;
}

class AutoResizer : public engine::Component {
 public:
  struct ResizeData {
    float ratio = 1;
    engine::Vector3 scale = engine::Vector3::one();
  };

  // Scene values.
  Marvolt::Core::UI::UICore::Orientations _orientation = Marvolt::Core::UI::UICore::Orientations::Vertical;
  ResizeData _minScale;
  ResizeData _maxScale;
  // When unset, this object's rectangle.
  engine::RectTransform* _rectTransform = nullptr;

  // The scale for a ratio while the layout is in `current`.
  engine::Vector3 ScaleFor(float ratio, Marvolt::Core::UI::UICore::Orientations current) const;
  void Apply(float ratio);

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Weak<Marvolt::Core::UI::UICore> core_;
  engine::Event<float>::Token token_ = 0;
};
