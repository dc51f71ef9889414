// A cell's look follows the profile: solved keys, saved games and the harder-puzzles setting.
#include "sudoku/puzzle/puzzle_cell_view.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/text/composite_format.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "sudoku/game_manager.h"
#include "sudoku/puzzle/puzzle_view.h"

namespace Marvolt::Sudoku::Puzzle {

// Draws a cell from the profile and passes its clicks on. Init looks up one key among the solved
// cells and the saved games, then sets the button, cover, ring and lock from the two answers. It
// is a snapshot, so Init has to run again once the profile changes. A press reaches the listeners
// of OnClick with this view as the argument.
void PuzzleCellView::Init(const PuzzleCell& cell, int idx, bool isDifficulty, PuzzleView* puzzleView) {
  _cell = cell;
  _idx = idx;
  const PuzzleConfig* puzzle = puzzleView ? puzzleView->Puzzle() : nullptr;
  const PuzzleListConfig* config = puzzleView ? puzzleView->Config() : nullptr;
  // The cell and index are already stored here, but without an event the widgets keep their
  // previous look.
  if (!puzzle || !config) return;
  // Code "cats" and index 7 give "cats_7", the form under which both collections are searched.
  const std::string key = engine::Format("{0}_{1}", puzzle->code, idx);
  const auto& player = GameManager::Player();
  const auto& done = player.GamesPuzzleCellDone;
  const bool isDone = std::find(done.begin(), done.end(), key) != done.end();

  if (auto* b = _button.Get()) b->SetInteractable(!isDone);
  const engine::Color color = config->CellColor(isDifficulty ? cell.gameMode_Difficult : cell.gameMode);
  if (auto* image = _image.Get()) image->SetColor(isDone ? engine::Color{0, 0, 0, 0} : color);

  auto saved = player.GamesPuzzleCell.find(key);
  // An entry with an empty value counts as no saved game. With one, 50 / 100 fills half the ring.
  progress_ = saved != player.GamesPuzzleCell.end() && saved->second ? 50.0f : 0.0f;
  if (auto* ring = _progress.Get()) ring->SetFillAmount(progress_ / 100);
  // A solved cell hides the ring even if a saved game is still recorded for it.
  if (auto* container = _progressContainer.Get()) container->SetActive(!isDone && progress_ > 0);

  if (auto* lock = _lock.Get()) {
    lock->gameObject()->SetActive(!isDone);
    // Grey on blue and cyan cells, where white would fade into the colour.
    lock->SetColor(color.b > 0.5f ? engine::Color{0.3f, 0.3f, 0.3f, 1} : engine::Color{1, 1, 1, 1});
  }
}

void PuzzleCellView::OnButton() { OnClick.Invoke(this); }

void PuzzleCellView::Start() {
  if (auto* b = _button.Get()) {
    b->onClick.Add(this, &PuzzleCellView::OnButton);
    wired_ = true;
  }
}

void PuzzleCellView::OnDestroy() {
  if (auto* b = _button.Get(); b && wired_) b->onClick.Remove(this, &PuzzleCellView::OnButton);
}

}  // namespace Marvolt::Sudoku::Puzzle
