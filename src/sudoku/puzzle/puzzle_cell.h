// The sudoku behind one cell of a picture puzzle: the level played with the harder-puzzles setting off
// and the one played with it on.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "sudoku/profile/game_modes.h"

namespace Marvolt::Sudoku::Puzzle {

class PuzzleCell {
 public:
  Profile::GameModes gameMode = Profile::GameModes::Easy;
  int gameLevel = 0;
  Profile::GameModes gameMode_Difficult = Profile::GameModes::Easy;
  int gameLevel_Difficult = 0;

  // Reads a cell object; missing members keep their defaults. Throws engine::FormatException naming
  // the member that does not convert.
  void Read(const nlohmann::ordered_json& object);
};

}  // namespace Marvolt::Sudoku::Puzzle
