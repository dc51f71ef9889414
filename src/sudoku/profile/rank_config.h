// One row of the rank table: to reach `rank` the player also needs `modeWins` wins at `mode`.
#pragma once

#include "sudoku/profile/game_modes.h"
#include "sudoku/profile/ranks.h"

namespace Marvolt::Sudoku::Profile {

class RankConfig {
 public:
  Ranks rank = Ranks::_unknown;
  GameModes mode = GameModes::Easy;
  // 0: no condition on wins.
  int modeWins = 0;

  friend bool operator==(const RankConfig&, const RankConfig&) = default;
};

}  // namespace Marvolt::Sudoku::Profile
