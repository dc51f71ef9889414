// Keeps a cell's notes grid at three rows of three square notes, whatever size the cell has.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

namespace Marvolt::Sudoku::Board {

class Hint : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

 private:
  engine::Weak<engine::RectTransform> parent_;
  engine::Weak<engine::GridLayoutGroup> grid_;
};

}  // namespace Marvolt::Sudoku::Board
