// The picture puzzles' screens and the hall of fame: the puzzle card of the home tab, the puzzle screen,
// the completed-picture dialog and the hall with its cups and awards. Built from the game scene's shared
// pieces (SceneKit) so that they look like every other screen.
#pragma once

#include "scene/scene_kit.h"

namespace engine {
class GameObject;
}
namespace Marvolt::Sudoku::Puzzle {
class PuzzleController;
class PuzzleGotView;
class PuzzleView;
}  // namespace Marvolt::Sudoku::Puzzle
namespace Marvolt::Sudoku::Tasks {
class FameHall;
class TaskCalendarView;
}  // namespace Marvolt::Sudoku::Tasks
namespace Marvolt::Sudoku::UI {
class HomeTab;
}

namespace scene {

// The puzzle card in the home tab's column at y from its top, in the place of standIn, which shows
// while no event is current.
Marvolt::Sudoku::Puzzle::PuzzleController* BuildPuzzleCard(const SceneKit& kit, engine::GameObject* column,
                                                           float y, Marvolt::Sudoku::UI::HomeTab* tab,
                                                           engine::GameObject* standIn);
// The puzzle screen over `canvas`, opened by the card.
Marvolt::Sudoku::Puzzle::PuzzleView* BuildPuzzleView(const SceneKit& kit, engine::GameObject* canvas,
                                                     Marvolt::Sudoku::Puzzle::PuzzleController* card);
// The completed-picture dialog; built after the win and cup dialogs, so that it comes over them.
Marvolt::Sudoku::Puzzle::PuzzleGotView* BuildPuzzleGotView(const SceneKit& kit, engine::GameObject* canvas);
// The hall of fame, opened by the header's trophy.
Marvolt::Sudoku::Tasks::FameHall* BuildFameHall(const SceneKit& kit, engine::GameObject* canvas,
                                                Marvolt::Sudoku::Tasks::TaskCalendarView* calendar);

}  // namespace scene
