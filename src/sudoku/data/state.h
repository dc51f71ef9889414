// One undo step: the cell the action was applied to, then the other cells whose notes it cleared, in the
// order they were recorded. Undo steps live in memory only.
#pragma once

#include <span>
#include <vector>

#include "sudoku/data/block_state.h"

namespace Marvolt::Sudoku::Data {

class State {
 public:
  std::vector<BlockState> blockStates;

  // Appends a cell with a copy of the first nine notes of hintValue, so later changes to the caller's
  // notes do not reach the step. Throws ArgumentException when fewer than nine notes are given.
  void AddBlockState(int index, int value, std::span<const bool> hintValue);
};

}  // namespace Marvolt::Sudoku::Data
