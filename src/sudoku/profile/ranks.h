// The ladder of ranks reached by points and wins; a rank's name is also the analytics event sent when
// the player reaches it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Marvolt::Sudoku::Profile {

enum class Ranks : int {
  _unknown = 0,
  Beginner = 1,
  Advanced = 2,
  Experienced = 3,
  Professional = 4,
  Expert = 5,
  Master = 6,
  GrandMaster = 7,
  Zorva = 8,
};

inline constexpr std::array<std::string_view, 9> kRanksNames = {"_unknown",    "Beginner",     "Advanced",
                                                                "Experienced", "Professional", "Expert",
                                                                "Master",      "GrandMaster",  "Zorva"};

// The value's name ("Master"), or its number as text when it has none.
inline std::string ToString(Ranks rank) {
  auto value = static_cast<int>(rank);
  if (value >= 0 && value < static_cast<int>(kRanksNames.size())) return std::string(kRanksNames[value]);
  return std::to_string(value);
}

}  // namespace Marvolt::Sudoku::Profile
