// One picture-puzzle event: its code, localized title, picture, date window and the 25 cells' levels.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/backend/sprite.h"
#include "core/backend/web_config_item.h"
#include "core/localization/text_localization.h"
#include "engine/text/date_time.h"
#include "engine/text/time_zone.h"
#include "sudoku/puzzle/puzzle_cell.h"

namespace Marvolt::Sudoku::Puzzle {

class PuzzleConfig : public Core::Backend::WebConfigItem {
 public:
  static constexpr int c_cellsCount = 25;

  PuzzleConfig() { cells.reserve(c_cellsCount); }

  // The event's identifier: the profile keys of its cells are "{code}_{index}".
  std::string code;
  Core::Localization::TextLocalization title;
  // A web address, or the name of a built-in picture (the sprite loader tells them apart).
  std::string spriteUri;
  // The loaded picture, shared by the screens; never part of the file.
  Core::Backend::Sprite sprite;
  // Open from dateBegin to dateEnd, both inclusive, compared as they stand with the local time.
  engine::DateTime dateBegin = engine::DateTime::MinValue();
  engine::DateTime dateEnd = engine::DateTime::MinValue();
  std::vector<PuzzleCell> cells;

  // The code.
  std::string ToString() const { return code; }

  // Reads an event object; dates with an offset are read as local time of zone. Missing members keep
  // their defaults. Throws engine::FormatException naming the member that does not convert.
  void Read(const nlohmann::ordered_json& object, const engine::TimeZone& zone);
};

}  // namespace Marvolt::Sudoku::Puzzle
