// One 3x3 box of the board: the container of its nine cells.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace Marvolt::Sudoku::Board {

class Block;

class Box : public engine::Component {
 public:
  // The cells under the box, in creation order (ascending index).
  std::vector<Block*> Blocks;

  // Refills Blocks from the box's children.
  void Init();
};

}  // namespace Marvolt::Sudoku::Board
