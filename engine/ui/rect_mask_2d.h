// Clips the children of its object to its rectangle, for painting and for the pointer (a scroll view's
// viewport). Main thread.
#pragma once

#include "engine/core/component.h"

namespace engine {

class RectMask2D final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
