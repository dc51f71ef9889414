// Keeps a cell's notes grid at three rows of three square notes, whatever size the cell has. It
// follows each layout pass, so that a new cell size is settled within the frame that laid it out
// (an idle engine runs no later frame to catch up in).
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui_system.h"

namespace engine {
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

namespace Marvolt::Sudoku::Board {

class Hint : public engine::Component, public engine::ILayoutListener {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLayoutApplied() override;

 private:
  void Fit();

  engine::Weak<engine::RectTransform> parent_;
  engine::Weak<engine::GridLayoutGroup> grid_;
};

}  // namespace Marvolt::Sudoku::Board
