// One cell of a game record: the digit shown, whether the player may change it, its solution digit and
// its nine pencil notes.
#pragma once

#include <array>

namespace Marvolt::Sudoku::Data {

class DataBlock {
 public:
  // 0 empty, 1 to 9 a digit.
  int num = 0;
  // False for a given cell.
  bool canEdit = true;
  // The solution digit, 1 to 9.
  int andNum = 1;
  // Element k-1 is true when note k is shown.
  std::array<bool, 9> hintNum{};

  friend bool operator==(const DataBlock&, const DataBlock&) = default;
};

}  // namespace Marvolt::Sudoku::Data
