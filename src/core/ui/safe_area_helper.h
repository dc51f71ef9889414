// Fits its rectangle into the display's safe area once, when the scene starts (later rotations are
// not followed). With y down, the safe area's top-left is the anchor minimum.
#pragma once

#include "engine/core/component.h"

namespace Marvolt::Core::UI {

class SafeAreaHelper : public engine::Component {
 public:
  void Start() override;
};

}  // namespace Marvolt::Core::UI
