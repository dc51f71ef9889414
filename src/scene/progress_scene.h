// The progress screens built in code: the statistics tab of the home screen, the ranks screen, the
// new-rank dialog and the leaderboard rating screen.
#pragma once

#include <vector>

namespace engine {
class GameObject;
class Graphic;
}  // namespace engine

namespace Marvolt::Sudoku::UI {
class MainUI;
class StatisticsView;
}  // namespace Marvolt::Sudoku::UI

namespace scene {

// The scene's graphics by the theme colour they are painted with, handed to the theme chooser.
struct ThemedGraphics {
  std::vector<engine::Graphic*>& background;
  std::vector<engine::Graphic*>& light;
  std::vector<engine::Graphic*>& basic;
  std::vector<engine::Graphic*>& accent;
  std::vector<engine::Graphic*>& text;
  std::vector<engine::Graphic*>& notes;
};

// The statistics tab, stretched over `parent` and hidden.
Marvolt::Sudoku::UI::StatisticsView* BuildStatisticsTab(engine::GameObject* parent, ThemedGraphics themed);

// The ranks screen, the new-rank dialog and the rating screen over `canvas`, handed to the game screen.
void BuildProgressScreens(engine::GameObject* canvas, Marvolt::Sudoku::UI::MainUI* ui, ThemedGraphics themed);

}  // namespace scene
