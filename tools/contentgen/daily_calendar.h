// The shipped daily configuration: one prepared level per day over a range of months, the difficulty
// following the week (easy early, harder towards the weekend, the hardest on a month's last day), and
// the cup picture of the month of the year (twelve cups, drawn by tools/cupgen).
#pragma once

#include <string>
#include <vector>

namespace contentgen {

class DailyCalendar {
 public:
  static constexpr int kLevelsPerMode = 300;  // levels 0..299 ship in each difficulty's folder

  struct Cup {
    int year = 0;
    int month = 0;
    std::string resource;     // built-in picture name, "Cups/cup_01"
    std::string description;  // what the cup shows
  };

  // First and last month, both inclusive.
  DailyCalendar(int firstYear, int firstMonth, int lastYear, int lastMonth);
  // 2025-01 through 2028-12.
  static DailyCalendar Shipped();

  // GameModes number of a date: Monday and Tuesday Easy, Wednesday and Thursday Medium, Friday and
  // Saturday Hard, Sunday Expert; the last day of a month Zorva.
  static int ModeOf(int year, int month, int day);

  // The compact JSON document ({"months":[{"version","month","year","cupUri","days":[...]}]}).
  std::string Json() const;
  std::vector<Cup> Cups() const;

 private:
  int firstYear_, firstMonth_, lastYear_, lastMonth_;
};

}  // namespace contentgen
