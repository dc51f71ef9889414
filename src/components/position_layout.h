// Places a widget against its parent's edges and keeps it inside limits: each switch turns one rule
// on, its value gives the distance or the bound (parent units, from the parent's centre for bounds).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"

namespace engine {
class RectTransform;
}

class PositionLayout : public engine::Component {
 public:
  // Scene values.
  bool paddingLeft = false;
  float paddingLeftValue = 0;
  bool paddingRight = false;
  float paddingRightValue = 0;
  bool paddingTop = false;
  float paddingTopValue = 0;
  bool paddingBottom = false;
  float paddingBottomValue = 0;
  bool minLeft = false;
  float minLeftValue = 0;
  bool maxRight = false;
  float maxRightValue = 0;
  bool minBottom = false;
  float minBottomValue = 0;
  bool maxTop = false;
  float maxTopValue = 0;
  // The parent's rectangle, found when it starts.
  engine::Weak<engine::RectTransform> parentRt;

  // The position for a current position and a parent size. y grows upwards here, as the rules
  // name top and bottom; Apply converts to the engine's downward y.
  engine::Vector2 PositionFor(engine::Vector2 position, engine::Vector2 parentSize) const;
  void Apply();

  void Start() override;
  void Update() override { Apply(); }
  void LateUpdate() override;

 private:
  engine::Vector2 lastSize_{-1, -1};
};
