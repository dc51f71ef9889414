// The shipped picture-puzzle configuration: the covered-cell colours and the events known at release,
// each with 25 cells whose difficulty grows from the picture's edge to its centre.
#pragma once

#include <string>

namespace contentgen {

class PuzzleEvents {
 public:
  // GameModes number of cell index 0..24 (row-major 5 x 5): the outer ring Easy, the inner ring Medium,
  // the centre Hard; with the harder-puzzles setting Hard, Expert and Zorva.
  static int ModeOf(int cell, bool difficult);

  // The compact JSON document ({"colorEasy",...,"puzzles":[...]}).
  static std::string Json();
};

}  // namespace contentgen
