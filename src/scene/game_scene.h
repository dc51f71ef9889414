// The game's scene: builds every screen's widget tree and sets every scene value.
#pragma once

#include "engine/core/scene.h"

namespace scene {

void BuildGameScene(engine::Scene& scene);

}  // namespace scene
