// The board and its number pad as the player sees them, and a small scene that shows a real level on
// them (--scene board) for screenshots and scripted checks.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Marvolt::Sudoku::Board {
class SudokuManager;
}

namespace scene {

// Builds, under parent (a canvas or a full-canvas container), "BoardBack", "Board" with its nine boxes
// (the 81 cells are created when the board starts), "Numbers" with its nine keys and "NumberDrag" over
// them, and keeps them placed for portrait (pad as a row under the board) and landscape (board on the
// left, pad as a 3 x 3 block on the right). Call inside Scene::Build.
Marvolt::Sudoku::Board::SudokuManager* BuildBoard(engine::Scene& scene, engine::GameObject* parent);

// A canvas with the board, the services it talks to, and Easy level 0 loaded once the board is up.
// Keys for looking at it: P pauses and resumes; the board's own keys (arrows, digits, N, H, Delete) play.
void BuildBoardDemoScene(engine::Scene& scene);

}  // namespace scene
