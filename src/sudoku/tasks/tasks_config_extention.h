// Lookups of the daily configuration by date: the month and the day's challenge.
#pragma once

#include "engine/text/date_time.h"
#include "sudoku/tasks/day_config.h"
#include "sudoku/tasks/month_config.h"
#include "sudoku/tasks/tasks_config.h"

namespace Marvolt::Sudoku::Tasks {

class TasksConfigExtention {
 public:
  // The first month whose year and month are those of dt (its day and time play no part), or nullptr.
  static MonthConfig* GetMonth(TasksConfig& config, const engine::DateTime& dt);
  static const MonthConfig* GetMonth(const TasksConfig& config, const engine::DateTime& dt);
  // The first day of GetMonth's month whose day is dt's day; nullptr when either is missing.
  static DayConfig* GetDay(TasksConfig& config, const engine::DateTime& dt);
  static const DayConfig* GetDay(const TasksConfig& config, const engine::DateTime& dt);
};

}  // namespace Marvolt::Sudoku::Tasks
