// Number pad wiring.
#include "sudoku/board/numbers.h"

#include "engine/core/exception.h"
#include "engine/text/composite_format.h"
#include "engine/ui/button.h"
#include "sudoku/board/board_number.h"
#include "sudoku/board/sudoku_manager.h"

namespace Marvolt::Sudoku::Board {

// Connects the pad's keys to the board: Start gives each assigned key a click handler that reaches
// SudokuManager::SetNumber through OnClick. Get maps a digit to its key, which may be null, so
// callers check the result.
void Numbers::OnClick(int number) {
  if (SudokuManager::intance) SudokuManager::intance->SetNumber(number);
}

BoardNumber* Numbers::Get(int n) const {
  switch (n) {
    case 1: return _1;
    case 2: return _2;
    case 3: return _3;
    case 4: return _4;
    case 5: return _5;
    case 6: return _6;
    case 7: return _7;
    case 8: return _8;
    case 9: return _9;
    default: throw engine::ArgumentException(engine::Format("Unknown button {0}", n));
  }
}

void Numbers::SetIsShowBg(bool value) {
  for (int n = 1; n <= 9; ++n) {
    if (auto* key = Get(n)) key->SetIsShowBg(value);
  }
}

void Numbers::Start() {
  for (int n = 1; n <= 9; ++n) {
    BoardNumber* key = Get(n);
    if (!key) continue;
    // n is captured by value; a reference would dangle once the loop ends.
    if (auto* button = key->_button.Get()) button->onClick.Add([this, n] { OnClick(n); });
  }
}

}  // namespace Marvolt::Sudoku::Board
