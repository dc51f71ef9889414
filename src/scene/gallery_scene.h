// The widget gallery: every UI widget in its states on one scrolling page in the Paper theme, laid
// out in two columns in portrait and four in landscape. Used to look at the widgets and to drive them
// by script.
#pragma once

#include "engine/core/scene.h"

namespace scene {

// Builds the gallery into the scene (call it inside Scene::Build or as a registered scene builder).
// The display's renderer should be attached first, so that the first orientation is the screen's.
void BuildGalleryScene(engine::Scene& scene);

}  // namespace scene
