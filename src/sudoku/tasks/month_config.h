// One month of the daily configuration: its cup picture (address and version) and its days' challenges.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "core/backend/sprite.h"
#include "core/backend/web_config_item.h"
#include "sudoku/tasks/day_config.h"

namespace Marvolt::Sudoku::Tasks {

class MonthConfig : public Core::Backend::WebConfigItem {
 public:
  int month = 0;  // 1-12
  int year = 0;
  // A web address, or the name of a built-in picture (the sprite loader tells them apart).
  std::string cupUri;
  // The loaded cup picture, shared by every screen that shows the month; never part of the file.
  Core::Backend::Sprite Cup;
  std::vector<DayConfig> days;

  // "{0}.{1}({2}) {3}" of year, month, the number of days and cupUri, with "no cupUri" behind an empty
  // address: "2024.5(31) no cupUri".
  std::string ToString() const;

  // Reads a month object; missing members keep their defaults. Throws engine::FormatException naming
  // the member that does not convert.
  void Read(const nlohmann::ordered_json& object);
};

}  // namespace Marvolt::Sudoku::Tasks
