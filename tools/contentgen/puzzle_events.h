// The shipped picture-puzzle configuration: the covered-cell colours and one five-week event after
// another from December 2026 to the end of 2028, each with 25 cells whose difficulty grows from the
// picture's edge to its centre, and its picture among the built-in resources (drawn by picturegen).
#pragma once

#include <string>
#include <vector>

namespace contentgen {

class PuzzleEvents {
 public:
  // GameModes number of cell index 0..24 (row-major 5 x 5): the outer ring Easy and Medium by turns,
  // the inner ring Hard and Expert by turns, the centre Expert; one step harder with the harder-puzzles
  // setting.
  static int ModeOf(int cell, bool difficult);
  // The events' codes in calendar order; each names its picture "Puzzles/<code>".
  static std::vector<std::string> Codes();

  // The compact JSON document ({"colorEasy",...,"puzzles":[...]}).
  static std::string Json();
};

}  // namespace contentgen
