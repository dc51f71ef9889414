// The daily configuration's records: reading by the serializer's rules, validation, the lookups by
// date, the difficulty step-up and the month's text form.
#include "sudoku/tasks/tasks_config.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/exception.h"
#include "engine/text/date_time.h"
#include "sudoku/tasks/day_config.h"
#include "sudoku/tasks/month_config.h"
#include "sudoku/tasks/tasks_config_extention.h"
#include "support/test_engine.h"

namespace {

using engine::DateTime;
using Marvolt::Sudoku::Profile::GameModes;
using Marvolt::Sudoku::Tasks::DayConfig;
using Marvolt::Sudoku::Tasks::MonthConfig;
using Marvolt::Sudoku::Tasks::TasksConfig;
using Marvolt::Sudoku::Tasks::TasksConfigExtention;

TEST(TasksConfigTest, ReadsTheDocumentByTheSerializersRules) {
  auto config = TasksConfig::FromJson(R"({
    "months": [
      {"version": 2, "month": 5, "year": 2024, "cupUri": "https://cdn/cups/cup_2024_05.png", "extra": [1],
       "days": [{"day": 1, "mode": 3, "level": 17}, {"DAY": "2", "Mode": "Hard", "level": 4}]},
      {"month": 6, "year": 2024}
    ],
    "comment": "ignored"
  })");
  ASSERT_TRUE(config);
  ASSERT_EQ(config->months.size(), 2u);
  const MonthConfig& may = config->months[0];
  EXPECT_EQ(may.version, 2);
  EXPECT_EQ(may.month, 5);
  EXPECT_EQ(may.year, 2024);
  EXPECT_EQ(may.cupUri, "https://cdn/cups/cup_2024_05.png");
  EXPECT_FALSE(may.Cup.Valid()) << "the picture is never part of the file";
  ASSERT_EQ(may.days.size(), 2u);
  // The file gives the mode as the number 3, which is read as the enumeration's value; the second
  // day gives its mode by name.
  EXPECT_EQ(may.days[0].mode, GameModes::Expert);
  EXPECT_EQ(may.days[0].level, 17);
  EXPECT_EQ(may.days[1].day, 2) << "names match ignoring case, numbers also from text";
  EXPECT_EQ(may.days[1].mode, GameModes::Hard) << "an enumeration also by name";
  const MonthConfig& june = config->months[1];
  // Members left out of the file keep their defaults: version 0, an empty cupUri and no days. Such
  // a month still passes Validate below.
  EXPECT_EQ(june.version, 0);
  EXPECT_EQ(june.cupUri, "");
  EXPECT_TRUE(june.days.empty());
  EXPECT_NO_THROW(config->Validate());

  // Empty text and a JSON null give no configuration at all, so callers must check the pointer. An
  // empty object gives a configuration without months, and a null list is read like a missing one.
  EXPECT_EQ(TasksConfig::FromJson(""), nullptr);
  EXPECT_EQ(TasksConfig::FromJson("null"), nullptr);
  ASSERT_TRUE(TasksConfig::FromJson("{}"));
  EXPECT_TRUE(TasksConfig::FromJson("{}")->months.empty());
  EXPECT_TRUE(TasksConfig::FromJson(R"({"months": null})")->months.empty());
}

TEST(TasksConfigTest, BadMembersAndDatesOutsideTheCalendarAreRefusedWithTheirPath) {
  struct Case {
    const char* text;
    const char* path;
  };
  // These texts fail while they are being read, so FromJson itself throws. The path names the
  // exact member, with indexes counted from zero. For "[]" the expected path is empty, which any
  // message begins with, so only the type of the exception is tested.
  const Case unreadable[] = {
      {R"({"months": [{"days": [{"day": 1}, {"level": 1.5}]}]})", "months[0].days[1].level"},
      {R"({"months": [{"year": "soon"}]})", "months[0].year"},
      {R"({"months": [{"days": [{"mode": "Impossible"}]}]})", "months[0].days[0].mode"},
      {R"({"months": [null]})", "months[0]"},
      {R"({"months": {"month": 1}})", "months"},
      {R"({"months": [{"cupUri": {"a": 1}}]})", "months[0].cupUri"},
      {"[]", ""},
  };
  for (const Case& c : unreadable) {
    SCOPED_TRACE(c.text);
    try {
      TasksConfig::FromJson(c.text);
      ADD_FAILURE() << "read without an error";
    } catch (const engine::FormatException& e) {
      // Searching backwards from position 0 can match only at the very start, so this tests that
      // the message begins with the path.
      EXPECT_EQ(std::string(e.what()).rfind(c.path, 0), 0u) << e.what();
    }
  }

  // These texts can be read and give a configuration; the values are refused only by Validate.
  // Code that skips Validate would go on with a month 13 or a level -1.
  const Case invalid[] = {
      {R"({"months": [{"month": 0, "year": 2024}]})", "months[0].month"},
      {R"({"months": [{"month": 1, "year": 2024}, {"month": 13, "year": 2024}]})", "months[1].month"},
      {R"({"months": [{"month": 1, "year": 0}]})", "months[0].year"},
      {R"({"months": [{"month": 1, "year": 2024, "days": [{"day": 32}]}]})", "months[0].days[0].day"},
      {R"({"months": [{"month": 1, "year": 2024, "days": [{"day": 1, "level": -1}]}]})",
       "months[0].days[0].level"},
  };
  for (const Case& c : invalid) {
    SCOPED_TRACE(c.text);
    auto config = TasksConfig::FromJson(c.text);
    ASSERT_TRUE(config);
    try {
      config->Validate();
      ADD_FAILURE() << "accepted";
    } catch (const engine::FormatException& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.path, 0), 0u) << e.what();
    }
  }
}

TEST(TasksConfigTest, LookupsByDateTakeTheFirstMatch) {
  auto config = TasksConfig::FromJson(R"({"months": [
    {"month": 3, "year": 2024, "cupUri": "first", "days": [{"day": 31, "level": 1}, {"day": 31, "level": 2}]},
    {"month": 3, "year": 2024, "cupUri": "second", "days": [{"day": 30, "level": 3}]},
    {"month": 3, "year": 2025, "cupUri": "next year", "days": [{"day": 1, "level": 4}]},
    {"month": 4, "year": 2024, "cupUri": "empty"}
  ]})");
  ASSERT_TRUE(config);
  struct Case {
    DateTime date;
    const char* cup;  // nullptr: no month
    int level;        // -1: no day
  };
  // The cases cover a match late in the day, a month without the wanted day, the same month of
  // another year, and dates with no month at all.
  const Case cases[] = {
      {DateTime(2024, 3, 31, 23, 59, 0), "first", 1},
      {DateTime(2024, 3, 1), "first", -1},
      {DateTime(2024, 3, 30), "first", -1},  // the second entry of March is never reached
      {DateTime(2025, 3, 1, 12, 0, 0), "next year", 4},
      {DateTime(2024, 4, 10), "empty", -1},
      {DateTime(2024, 5, 1), nullptr, -1},
      {DateTime(2023, 3, 31), nullptr, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.ToString());
    MonthConfig* month = TasksConfigExtention::GetMonth(*config, c.date);
    // GetDay looks only into the first month that matches. For 30 March 2024 that is the entry
    // "first", which has no day 30, so the result is null although "second" has one. Of two
    // entries for day 31 the earlier one, level 1, is taken.
    DayConfig* day = TasksConfigExtention::GetDay(*config, c.date);
    if (!c.cup) {
      EXPECT_EQ(month, nullptr);
    } else {
      ASSERT_NE(month, nullptr);
      EXPECT_EQ(month->cupUri, c.cup);
    }
    if (c.level < 0) {
      EXPECT_EQ(day, nullptr);
    } else {
      ASSERT_NE(day, nullptr);
      EXPECT_EQ(day->level, c.level);
    }
  }
  // The lookups hand out the records themselves: a screen stores the cup picture in place.
  const TasksConfig& readOnly = *config;
  // The addresses are compared, not the contents: a lookup on a constant configuration must also
  // return the element of the list and not a copy.
  EXPECT_EQ(TasksConfigExtention::GetMonth(readOnly, DateTime(2024, 4, 1)), &config->months[3]);
}

TEST(TasksConfigTest, YearsInOrderOfFirstAppearance) {
  auto config = TasksConfig::FromJson(
      R"({"months": [{"year": 2024, "month": 1}, {"year": 2023, "month": 2}, {"year": 2024, "month": 3}]})");
  // The years are neither sorted nor repeated: 2024 comes first because its month does, and its
  // second month adds nothing.
  EXPECT_EQ(config->GetYears(), (std::vector<int>{2024, 2023}));
  EXPECT_TRUE(TasksConfig().GetYears().empty());
}

TEST(TasksConfigTest, TheHarderPuzzlesSettingStepsTheDifficultyUp) {
  testing_support::LogRecorder log;
  // The step is two places up in the order of these rows and stops at the last: Easy becomes Hard,
  // while Expert has just one place left and Zorva stays as it is.
  const std::pair<GameModes, GameModes> steps[] = {{GameModes::Easy, GameModes::Hard},
                                                   {GameModes::Medium, GameModes::Expert},
                                                   {GameModes::Hard, GameModes::Zorva},
                                                   {GameModes::Expert, GameModes::Zorva},
                                                   {GameModes::Zorva, GameModes::Zorva}};
  for (auto [mode, harder] : steps) {
    DayConfig day;
    day.mode = mode;
    EXPECT_EQ(day.ModeGet(false), mode);
    EXPECT_EQ(day.ModeGet(true), harder);
  }
  EXPECT_EQ(log.Count(engine::LogType::Error, ""), 0);

  DayConfig odd;
  // The value 7 names no mode. It is returned unchanged whether the setting is on or off, and the
  // error is logged only when a step up is asked for.
  odd.mode = static_cast<GameModes>(7);
  EXPECT_EQ(odd.ModeGet(false), odd.mode);
  EXPECT_EQ(log.Count(engine::LogType::Error, ""), 0) << "the setting off never looks at the value";
  EXPECT_EQ(odd.ModeGet(true), odd.mode);
  EXPECT_EQ(log.Count(engine::LogType::Error, "Mode up not implemented for '7'"), 1);
}

TEST(TasksConfigTest, MonthTextForm) {
  MonthConfig month;
  month.year = 2024;
  month.month = 5;
  // Only the number of days goes into the text, so empty records are enough to give "(31)".
  month.days.resize(31);
  EXPECT_EQ(month.ToString(), "2024.5(31) no cupUri");
  month.cupUri = "Cups/cup_2024_05";
  month.days.clear();
  // The month is written without a leading zero, and the address takes the place of the words "no
  // cupUri".
  EXPECT_EQ(month.ToString(), "2024.5(0) Cups/cup_2024_05");
}

}  // namespace
