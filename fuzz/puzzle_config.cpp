// The puzzle configuration as the downloader reads it: parse, then the document's rules.
#include "engine/core/exception.h"
#include "engine/text/time_zone.h"
#include "fuzz_support.h"
#include "sudoku/puzzle/puzzle_list_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const engine::TimeZone zone = engine::TimeZone::Utc();
  try {
    if (auto config = Marvolt::Sudoku::Puzzle::PuzzleListConfig::FromJson(fuzzing::Text(data, size), zone)) {
      config->Validate();
    }
  } catch (const engine::FormatException&) {
  }
  return 0;
}
