// Day-by-day choice of the shipped daily challenges.
#include "tools/contentgen/daily_calendar.h"

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/text/date_time.h"

namespace contentgen {
namespace {

// Levels of a difficulty are taken in a stride through the folder, so consecutive days are far apart
// in the grader's ordering and no level repeats before all 300 were used (137 is prime to 300).
constexpr int kStride = 137;
// Away from the first levels regular play starts with, and apart from one difficulty to the next.
constexpr std::array<int, 5> kOffset = {150, 170, 190, 210, 230};

// What tools/cupgen draws for each month.
constexpr std::array<const char*, 12> kThemes = {
    "silver cup, a blue snowflake",          "rose cup with ear handles, a white heart",
    "emerald goblet, a yellow flower",       "sky-blue chalice, a white raindrop",
    "cream urn, a green clover",             "golden cup with grand handles, a red sun",
    "ocean-blue tulip, white waves",         "amber goblet, a brown sunflower",
    "copper chalice, a golden leaf",         "lilac urn, a yellow crescent moon",
    "steel chalice, a violet gem",           "golden cup with grand handles, a red star",
};

std::string CupResource(int month) {
  char name[16];
  std::snprintf(name, sizeof name, "Cups/cup_%02d", month);
  return name;
}

}  // namespace

DailyCalendar::DailyCalendar(int firstYear, int firstMonth, int lastYear, int lastMonth)
    : firstYear_(firstYear), firstMonth_(firstMonth), lastYear_(lastYear), lastMonth_(lastMonth) {}

DailyCalendar DailyCalendar::Shipped() { return DailyCalendar(2025, 1, 2028, 12); }

int DailyCalendar::ModeOf(int year, int month, int day) {
  if (day == engine::DateTime::DaysInMonth(year, month)) return 4;
  switch (engine::DateTime(year, month, day).DayOfWeek()) {
    case engine::DayOfWeek::Monday:
    case engine::DayOfWeek::Tuesday:
      return 0;
    case engine::DayOfWeek::Wednesday:
    case engine::DayOfWeek::Thursday:
      return 1;
    case engine::DayOfWeek::Friday:
    case engine::DayOfWeek::Saturday:
      return 2;
    case engine::DayOfWeek::Sunday:
      return 3;
  }
  return 0;
}

std::string DailyCalendar::Json() const {
  std::array<int, 5> used{};
  nlohmann::ordered_json months = nlohmann::ordered_json::array();
  for (int year = firstYear_, month = firstMonth_;
       year < lastYear_ || (year == lastYear_ && month <= lastMonth_);) {
    nlohmann::ordered_json days = nlohmann::ordered_json::array();
    for (int day = 1; day <= engine::DateTime::DaysInMonth(year, month); ++day) {
      int mode = ModeOf(year, month, day);
      int level = (kOffset[mode] + used[mode]++ * kStride) % kLevelsPerMode;
      days.push_back({{"day", day}, {"mode", mode}, {"level", level}});
    }
    months.push_back({{"version", 1},
                      {"month", month},
                      {"year", year},
                      {"cupUri", CupResource(month)},
                      {"days", days}});
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  nlohmann::ordered_json root;
  root["months"] = std::move(months);
  return root.dump();
}

std::vector<DailyCalendar::Cup> DailyCalendar::Cups() const {
  std::vector<Cup> cups;
  for (int year = firstYear_, month = firstMonth_;
       year < lastYear_ || (year == lastYear_ && month <= lastMonth_);) {
    cups.push_back({year, month, CupResource(month), kThemes[static_cast<std::size_t>(month - 1)]});
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return cups;
}

}  // namespace contentgen
