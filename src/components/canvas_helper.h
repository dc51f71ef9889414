// Blends the canvas scaler's width-or-height match with the screen's aspect: minMatch at or below
// minAspect, maxMatch at or above maxAspect, linear between.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasScaler;
}

class CanvasHelper : public engine::Component {
 public:
  // Scene values.
  float minAspect = 0.5f;
  float maxAspect = 0.75f;
  float minMatch = 0;
  float maxMatch = 1;
  // The scaler on this object, found when it starts.
  engine::Weak<engine::CanvasScaler> canvasScaler;

  float MatchFor(float aspect) const;
  void Apply();

  void Start() override;
  void Update() override { Apply(); }
};
