// Level files: any text gives a game record or a FormatException, and a record never holds more than
// a board's 81 cells.
#include "engine/core/exception.h"
#include "fuzz_support.h"
#include "sudoku/data/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Marvolt::Sudoku::Data;
  try {
    DataGame game = LevelFile::Parse(fuzzing::Text(data, size), "Fuzz/Level_0");
    fuzzing::Require(game.blocks.size() <= static_cast<std::size_t>(DataGame::c_blocksCount));
  } catch (const engine::FormatException&) {
  }
  return 0;
}
