// Notes grid sizing.
#include "sudoku/board/hint.h"

#include "engine/core/game_object.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"

namespace Marvolt::Sudoku::Board {

// Sizes the notes grid from its parent's width. Awake finds both widgets, and Fit then runs on
// enabling and after layout passes for as long as the component is enabled.
void Hint::Awake() {
  if (auto* own = gameObject()->GetComponent<engine::RectTransform>()) parent_ = own->parent();
  grid_ = gameObject()->GetComponent<engine::GridLayoutGroup>();
}

void Hint::OnEnable() {
  if (auto* ui = engine::UiSystem::Of(this)) ui->AddLayoutListener(this);
  Fit();
}

void Hint::OnDisable() {
  if (auto* ui = engine::UiSystem::Of(this)) ui->RemoveLayoutListener(this);
}

void Hint::OnLayoutApplied() { Fit(); }

void Hint::Fit() {
  auto* parent = parent_.Get();
  auto* grid = grid_.Get();
  if (!parent || !grid || !parent->HasLayout()) return;
  // A third of the width serves both sides: a parent 90 wide gives notes of 30 by 30.
  const float side = parent->size().x / 3;
  const engine::Vector2 cell{side, side};
  // Only a real change re-runs the layout, so an idle board stays idle.
  if (!(grid->cellSize() == cell)) grid->SetCellSize(cell);
}

}  // namespace Marvolt::Sudoku::Board
