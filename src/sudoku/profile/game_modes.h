// The five difficulties; a difficulty indexes level folders, statistics records, colours and names.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Marvolt::Sudoku::Profile {

enum class GameModes : int { Easy = 0, Medium = 1, Hard = 2, Expert = 3, Zorva = 4 };

inline constexpr std::array<std::string_view, 5> kGameModesNames = {"Easy", "Medium", "Hard", "Expert",
                                                                    "Zorva"};

// The value's name ("Hard"), or its number as text when it has none, as an enumeration prints.
inline std::string ToString(GameModes mode) {
  auto value = static_cast<int>(mode);
  if (value >= 0 && value < static_cast<int>(kGameModesNames.size()))
    return std::string(kGameModesNames[value]);
  return std::to_string(value);
}

}  // namespace Marvolt::Sudoku::Profile
