// The tutorial overlay built in code: seven illustrated pages in a horizontal pager, indicator
// circles, Skip and Next. Hidden until Education::Show().
#pragma once

#include "engine/core/scene.h"

namespace engine {
class GameObject;
}

namespace Marvolt::Sudoku::UI {
class Education;
}

namespace scene {

// Builds the overlay over `canvas` (stretched over it, as its last child) and returns its component.
Marvolt::Sudoku::UI::Education* BuildEducation(engine::Scene& scene, engine::GameObject* canvas);

// The tutorial alone over a plain canvas, opened at once; for looking at the pages and driving them.
void BuildEducationDemoScene(engine::Scene& scene);

}  // namespace scene
