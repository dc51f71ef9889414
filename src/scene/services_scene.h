// The services over the game scene: the advertising controller with its overlays (interstitial,
// rewarded video, banner), the hint button's rewarded video, the rate dialog with the review sheet,
// and the local reminders; wired to the board controller.
#pragma once

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

namespace Marvolt::Sudoku::Board {
class SudokuManager;
}
namespace Marvolt::Sudoku::UI {
class ThemeManager;
}

namespace scene {

// Main thread, inside Scene::Build, after the controllers, the game screen and the theme chooser
// exist. `canvas` is the game's canvas; `hintButton` the game screen's hint action.
void BuildServices(engine::Scene& scene, engine::GameObject* canvas,
                   Marvolt::Sudoku::Board::SudokuManager* board, engine::Button* hintButton,
                   Marvolt::Sudoku::UI::ThemeManager* themes);

// The game scene with the rate dialog open at once, for looking at its panels.
void BuildRateDemoScene(engine::Scene& scene);

}  // namespace scene
