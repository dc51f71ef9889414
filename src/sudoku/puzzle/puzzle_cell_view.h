// One of the 25 cells over a picture puzzle: covered in its difficulty's colour with a lock, with a
// half ring while its sudoku is in progress, clear once solved.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "sudoku/puzzle/puzzle_cell.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Image;
}  // namespace engine

namespace Marvolt::Sudoku::Puzzle {

class PuzzleView;

class PuzzleCellView : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Image> _image;
  engine::Weak<engine::Button> _button;
  // The ring (values 0-100 as its fill) and the container shown while the cell is in progress.
  engine::Weak<engine::Image> _progress;
  engine::Weak<engine::GameObject> _progressContainer;
  engine::Weak<engine::Graphic> _lock;

  engine::Event<PuzzleCellView*> OnClick;

  const PuzzleCell& Cell() const { return _cell; }
  int Idx() const { return _idx; }
  // The ring's value: 50 with a saved game, else 0.
  float Progress() const { return progress_; }

  // Draws the cell of the screen's event from the profile.
  void Init(const PuzzleCell& cell, int idx, bool isDifficulty, PuzzleView* puzzleView);

  void Start() override;
  void OnDestroy() override;

 private:
  void OnButton();

  PuzzleCell _cell;
  int _idx = 0;
  float progress_ = 0;
  bool wired_ = false;
};

}  // namespace Marvolt::Sudoku::Puzzle
