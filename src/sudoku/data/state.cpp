// Recording the cells of an undo step.
#include "sudoku/data/state.h"

#include <algorithm>
#include <string>

#include "engine/core/exception.h"

namespace Marvolt::Sudoku::Data {

// The size is checked before blockStates is touched, so a refused call leaves the step as it was.
// The caller's order is kept, which puts the acted-on cell first if it is added first.
void State::AddBlockState(int index, int value, std::span<const bool> hintValue) {
  BlockState state;
  if (hintValue.size() < state.hintValue.size()) {
    throw engine::ArgumentException("AddBlockState needs nine notes, got " +
                                    std::to_string(hintValue.size()));
  }
  state.index = index;
  state.value = value;
  std::copy_n(hintValue.begin(), state.hintValue.size(), state.hintValue.begin());
  blockStates.push_back(state);
}

}  // namespace Marvolt::Sudoku::Data
