// Date lookups of the daily configuration.
#include "sudoku/tasks/tasks_config_extention.h"

namespace Marvolt::Sudoku::Tasks {

// Finds the month or day entry for a date by scanning the configuration's lists in order, so with
// duplicates the first match wins. GetDay builds on GetMonth and yields null when the month or the
// day is absent.
const MonthConfig* TasksConfigExtention::GetMonth(const TasksConfig& config, const engine::DateTime& dt) {
  for (const auto& month : config.months) {
    if (month.year == dt.Year() && month.month == dt.Month()) return &month;
  }
  return nullptr;
}

MonthConfig* TasksConfigExtention::GetMonth(TasksConfig& config, const engine::DateTime& dt) {
  // The const overload does the search; casting const away is sound because config came in as
  // non-const.
  return const_cast<MonthConfig*>(GetMonth(static_cast<const TasksConfig&>(config), dt));
}

const DayConfig* TasksConfigExtention::GetDay(const TasksConfig& config, const engine::DateTime& dt) {
  const MonthConfig* month = GetMonth(config, dt);
  if (!month) return nullptr;
  for (const auto& day : month->days) {
    if (day.day == dt.Day()) return &day;
  }
  return nullptr;
}

DayConfig* TasksConfigExtention::GetDay(TasksConfig& config, const engine::DateTime& dt) {
  return const_cast<DayConfig*>(GetDay(static_cast<const TasksConfig&>(config), dt));
}

}  // namespace Marvolt::Sudoku::Tasks
