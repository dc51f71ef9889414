// The daily configuration's root: reading, validation and the list of years.
#include "sudoku/tasks/tasks_config.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "core/data/json_reader.h"
#include "engine/core/exception.h"

namespace Marvolt::Sudoku::Tasks {
namespace {
using Core::Data::JsonReader;

// Builds the whole daily configuration from JSON text, checks its numbers and lists its years.
// FromJson creates one MonthConfig per element and lets it read itself. It does not call Validate,
// so a caller that builds dates from the result must do so first.
constexpr std::array<std::string_view, 1> kMembers = {"months"};
}  // namespace

std::vector<int> TasksConfig::GetYears() const {
  std::vector<int> years;
  for (const auto& month : months) {
    // Months 12.2023, 1.2024 and 2.2024 give 2023, 2024: a year already listed is skipped and the
    // order is kept.
    if (std::find(years.begin(), years.end(), month.year) == years.end()) years.push_back(month.year);
  }
  return years;
}

std::shared_ptr<TasksConfig> TasksConfig::FromJson(std::string_view text) {
  JsonReader::Value root = JsonReader::Parse(text);
  // Separates a document with no content, which gives no configuration, from an empty object,
  // which gives one without months.
  if (root.is_null()) return nullptr;
  auto config = std::make_shared<TasksConfig>();
  JsonReader::Members(root, kMembers, [&](std::size_t, const JsonReader::Value& value) {
    config->months.clear();
    JsonReader::Elements(value, [&](std::size_t, const JsonReader::Value& element) {
      config->months.emplace_back().Read(element);
    });
  });
  return config;
}

void TasksConfig::Validate() const {
  for (std::size_t m = 0; m < months.size(); ++m) {
    const MonthConfig& month = months[m];
    // The path leads to the faulty entry, counted from 0: a day 32 at the start of the fourth
    // month reads "months[3].days[0].day: 32 is not a day of a month". The first bad value ends
    // the check.
    std::string where = "months[" + std::to_string(m) + "]";
    if (month.month < 1 || month.month > 12) {
      throw engine::FormatException(where + ".month: " + std::to_string(month.month) + " is not a month");
    }
    if (month.year < 1 || month.year > 9999) {
      throw engine::FormatException(where + ".year: " + std::to_string(month.year) + " is not a year");
    }
    for (std::size_t d = 0; d < month.days.size(); ++d) {
      const DayConfig& day = month.days[d];
      std::string at = where + ".days[" + std::to_string(d) + "]";
      if (day.day < 1 || day.day > 31) {
        throw engine::FormatException(at + ".day: " + std::to_string(day.day) + " is not a day of a month");
      }
      if (day.level < 0)
        throw engine::FormatException(at + ".level: " + std::to_string(day.level) + " is negative");
    }
  }
}

}  // namespace Marvolt::Sudoku::Tasks
