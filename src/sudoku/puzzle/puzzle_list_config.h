// The picture-puzzle configuration: the colours of covered cells per difficulty and the list of
// events. Read from "/puzzleConfig.json" or the text resource "puzzleConfig".
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/backend/web_config.h"
#include "engine/render/geometry.h"
#include "engine/text/time_zone.h"
#include "sudoku/profile/game_modes.h"
#include "sudoku/puzzle/puzzle_config.h"

namespace Marvolt::Sudoku::Puzzle {

// A colour of four 8-bit channels, as the file stores it ({"r", "g", "b", "a"}).
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Color32&, const Color32&) = default;
};

class PuzzleListConfig : public Core::Backend::WebConfig {
 public:
  Color32 colorEasy{0, 255, 0, 255};
  Color32 colorMedium{255, 235, 4, 255};
  Color32 colorHard{255, 0, 0, 255};
  Color32 colorExpert{0, 0, 255, 255};
  Color32 colorZorva{0, 255, 255, 255};
  // In the order events are considered: the first open, uncompleted one is shown.
  std::vector<PuzzleConfig> puzzles;

  // The covered-cell colour of a difficulty, channels 0-1. Throws engine::ArgumentException whose
  // message is the value for one outside the five difficulties.
  engine::Color CellColor(Profile::GameModes gameMode) const;

  // The document of a JSON text by the general serializer's rules (missing members keep their defaults,
  // unknown ones are ignored); dates with an offset are read as local time of zone (the engine's zone
  // without one). nullptr for a null or blank text. Throws engine::FormatException naming the member
  // that does not convert.
  static std::shared_ptr<PuzzleListConfig> FromJson(std::string_view text);
  static std::shared_ptr<PuzzleListConfig> FromJson(std::string_view text, const engine::TimeZone& zone);
  // Throws engine::FormatException when an event breaks the rules the screens rely on: a non-empty code
  // that is unique and not the beginning of another code, exactly 25 cells, a title with an entry.
  void Validate() const;
};

}  // namespace Marvolt::Sudoku::Puzzle
