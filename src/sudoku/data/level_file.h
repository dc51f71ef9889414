// Level files: text resources "Easy/Level_0" ... "Zorva/Level_N", each one game record in JSON, read the
// way a plain-record reader fills public fields: a key present replaces its field, an absent key keeps the
// construction value, and `time` is never read, so a level always starts at zero time.
#pragma once

#include <string>
#include <string_view>

#include "sudoku/data/data_game.h"
#include "sudoku/profile/game_modes.h"

namespace Marvolt::Sudoku::Data {

class LevelFile {
 public:
  // The resource name: the difficulty's folder, "/Level_" and the level number in decimal ("Hard/Level_37").
  static std::string ResourceName(Profile::GameModes mode, int level);

  // Reads the level from the application's text resources (main thread). A level that does not exist
  // throws ArgumentException; one that is invalid throws FormatException (see Parse). Both name the level.
  static DataGame Load(Profile::GameModes mode, int level);

  // Reads a level file's text; `name` names the level in error messages. Throws FormatException naming the
  // level when the text does not parse, is not an object, a key has the wrong kind of value, there are more
  // than 81 cells, or a cell has fewer than nine notes (notes beyond nine are dropped). Fewer than 81 cells
  // are kept as they are: the board leaves its remaining cells untouched.
  static DataGame Parse(std::string_view text, std::string_view name);
};

}  // namespace Marvolt::Sudoku::Data
