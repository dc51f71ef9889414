// A scene for checking the template dialogs' looks: the game with an OK message and a yes / no
// question stacked over it.
#pragma once

#include "engine/core/scene.h"

namespace scene {

void BuildDialogDemoScene(engine::Scene& scene);

}  // namespace scene
