// One day's challenge of the daily configuration: the day of the month and the level played on it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "sudoku/profile/game_modes.h"

namespace Marvolt::Sudoku::Tasks {

class DayConfig {
 public:
  int day = 0;  // 1-31
  Profile::GameModes mode = Profile::GameModes::Easy;
  int level = 0;  // level number within mode's folder

  // The difficulty actually played: mode, or its step up when the harder-puzzles setting is on. A mode
  // outside the enumeration is logged as an error and returned unchanged.
  Profile::GameModes ModeGet(bool isDifficulty) const;

  // Reads a day object ("day", "mode", "level"); missing members keep their defaults. Throws
  // engine::FormatException naming the member that does not convert.
  void Read(const nlohmann::ordered_json& object);
};

}  // namespace Marvolt::Sudoku::Tasks
