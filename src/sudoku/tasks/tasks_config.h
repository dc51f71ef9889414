// The daily configuration: for each month, which prepared level is the puzzle of each day and which
// picture is the month's cup. Read from "/dailyConfig.json" or the text resource "dailyConfig".
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/backend/web_config.h"
#include "sudoku/tasks/month_config.h"

namespace Marvolt::Sudoku::Tasks {

class TasksConfig : public Core::Backend::WebConfig {
 public:
  // Ascending calendar order; the last one is the latest configured month.
  std::vector<MonthConfig> months;

  // The distinct years of months, in order of first appearance.
  std::vector<int> GetYears() const;

  // The document of a JSON text by the general serializer's rules (missing members keep their defaults,
  // unknown ones are ignored); nullptr for a null or blank text. Throws engine::FormatException naming
  // the member that does not convert.
  static std::shared_ptr<TasksConfig> FromJson(std::string_view text);
  // Throws engine::FormatException when a month or day lies outside the calendar (month 1-12, year
  // 1-9999, day 1-31) or a level number is negative: the screens build dates from these.
  void Validate() const;
};

}  // namespace Marvolt::Sudoku::Tasks
