// The theme chooser as the player sees it (a dialog card of theme swatches over a dimmed screen), and a
// small scene that shows it over a themed backdrop.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Marvolt::Sudoku::UI {
class ThemeManager;
}

namespace scene {

// Builds the chooser under the canvas, hidden, with the ThemeManager on its root object "ThemeChooser"
// and the themes of assets/themes/themes.json (a file that cannot be read is logged and leaves the
// manager without themes). Other screens add their widgets to the manager's lists. Main thread.
Marvolt::Sudoku::UI::ThemeManager* BuildThemeChooser(engine::Scene& scene, engine::GameObject* canvas);

// A canvas with a themed backdrop (title, a board, a theme button that opens the chooser) and the chooser.
void BuildThemeDemoScene(engine::Scene& scene);

}  // namespace scene
