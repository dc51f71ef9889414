// The kind of the current game: a level of the chosen difficulty, a daily challenge or a puzzle cell.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Marvolt::Sudoku::Profile {

enum class GameTypes : int { Regular = 0, DailyTask = 1, PuzzleCell = 2 };

inline constexpr std::array<std::string_view, 3> kGameTypesNames = {"Regular", "DailyTask", "PuzzleCell"};

// The value's name, or its number as text when it has none.
inline std::string ToString(GameTypes type) {
  auto value = static_cast<int>(type);
  if (value >= 0 && value < static_cast<int>(kGameTypesNames.size()))
    return std::string(kGameTypesNames[value]);
  return std::to_string(value);
}

}  // namespace Marvolt::Sudoku::Profile
