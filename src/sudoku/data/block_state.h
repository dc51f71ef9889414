// One cell as it was before an undoable action: its index, digit and notes.
#pragma once

#include <array>

namespace Marvolt::Sudoku::Data {

class BlockState {
 public:
  // Cell index 0 to 80.
  int index = 0;
  // The cell's num before the action.
  int value = 0;
  std::array<bool, 9> hintValue{};

  friend bool operator==(const BlockState&, const BlockState&) = default;
};

}  // namespace Marvolt::Sudoku::Data
