// One prepared placement of a rectangle: the values a layout component applies for an orientation.
#pragma once

#include "engine/render/geometry.h"

namespace Marvolt::Core::UI {

struct RectTransformData {
  engine::Vector2 anchoredPosition;
  engine::Vector2 anchorMin;
  engine::Vector2 anchorMax;
  engine::Vector2 pivot;
};

}  // namespace Marvolt::Core::UI
