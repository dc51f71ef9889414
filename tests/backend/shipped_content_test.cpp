// The fallback configurations that ship with the game: every day of the calendar has a challenge that
// exists, the current picture-puzzle event is open, and both files are what the generator makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/file_system.h"
#include "engine/platform/resources.h"
#include "engine/render/picture_codec.h"
#include "engine/services/localization_package.h"
#include "engine/text/culture.h"
#include "engine/text/date_time.h"
#include "sudoku/puzzle/puzzle_list_config.h"
#include "sudoku/tasks/tasks_config.h"
#include "sudoku/tasks/tasks_config_extention.h"
#include "support/test_engine.h"
#include "tools/contentgen/daily_calendar.h"
#include "tools/contentgen/puzzle_events.h"
#include "tools/cupgen/cup_design.h"
#include "tools/cupgen/cup_painter.h"
#include "tools/picturegen/picture_design.h"
#include "tools/picturegen/picture_painter.h"

namespace {

using engine::DateTime;
using engine::Resources;
using Marvolt::Sudoku::Profile::GameModes;
using Marvolt::Sudoku::Profile::ToString;
using Marvolt::Sudoku::Puzzle::PuzzleListConfig;
using Marvolt::Sudoku::Tasks::TasksConfig;
using Marvolt::Sudoku::Tasks::TasksConfigExtention;

// A level is looked up as a resource whose name joins the mode's text and the number, for example
// level 17 of a mode as "<mode>/Level_17". A negative number is refused before the lookup, so no
// name such as "Level_-1" is ever asked for.
bool LevelExists(GameModes mode, int level) {
  return level >= 0 && Resources::Exists(ToString(mode) + "/Level_" + std::to_string(level));
}

TEST(ShippedContentTest, TheDailyCalendarHasOneExistingLevelForEveryDayOfItsRange) {
  testing_support::TestEngine engine;
  // The configuration is loaded through Resources, as text, and parsed here. Validate comes before
  // the walk over the months because DaysInMonth below needs a real year and month.
  auto config = TasksConfig::FromJson(Resources::LoadText("dailyConfig"));
  ASSERT_TRUE(config);
  ASSERT_NO_THROW(config->Validate());

  int previous = 0;
  std::set<std::string> cups;
  for (const auto& month : config->months) {
    // Counting months from year zero makes the order check one comparison across year ends:
    // December 2025 gives 2025 * 12 + 12 = 24312 and January 2026 gives 24313. A repeated month
    // gives the same index and fails the strict comparison.
    int index = month.year * 12 + month.month;
    EXPECT_GT(index, previous) << month.ToString() << ": months ascend without repeats";
    previous = index;
    // Only the number of entries is compared here, with leap years counted: February 2028 needs
    // 29. Whether each date really has its own entry is settled by the GetDay lookups further
    // down.
    EXPECT_EQ(month.days.size(), static_cast<std::size_t>(DateTime::DaysInMonth(month.year, month.month)))
        << month.ToString();
    EXPECT_TRUE(Resources::Exists(month.cupUri)) << month.cupUri;
    cups.insert(month.cupUri);
  }
  // The set drops repeats, so the same month of different years may share a cup picture, while a
  // thirteenth picture or a missing one fails.
  EXPECT_EQ(cups.size(), 12u) << "one cup for each month of the year";

  // A level comes back only after every other level of its difficulty was a daily challenge.
  std::map<GameModes, std::vector<int>> uses;
  std::map<GameModes, std::set<int>> modesOfWeekdays;
  int days = 0;
  // Both ends belong to the range. Three years of 365 days and the leap year 2028 with 366 give
  // the 1461 days expected after the loop.
  for (DateTime date(2025, 1, 1); date <= DateTime(2028, 12, 31); date = date.AddDays(1), ++days) {
    SCOPED_TRACE(date.ToString("yyyy-MM-dd", engine::Culture::Invariant()));
    // Adding 0.99 of a day moves the time to 23:45:36 of the same date. The lookup must ignore the
    // time of day, so late in the evening the player still gets that date's challenge.
    auto* day = TasksConfigExtention::GetDay(*config, date.AddDays(0.99));
    ASSERT_NE(day, nullptr);
    EXPECT_TRUE(LevelExists(day->mode, day->level));
    // The harder-puzzles setting changes the mode but keeps the level number, so the same number
    // has to exist under the stepped-up mode as well.
    EXPECT_TRUE(LevelExists(day->ModeGet(true), day->level)) << "also with the harder-puzzles setting";
    auto& levels = uses[day->mode];
    // Searching from the back finds the latest use of the level. With earlier uses 4, 7, 9 and
    // level 7 today, the reverse position is 1, and adding one tells that it was used two
    // challenges of this mode ago. In a full rotation of N levels the result is exactly N, the
    // smallest value accepted.
    auto last = std::find(levels.rbegin(), levels.rend(), day->level);
    if (last != levels.rend()) {
      EXPECT_GE(last - levels.rbegin() + 1, contentgen::DailyCalendar::kLevelsPerMode)
          << "level " << day->level << " of " << ToString(day->mode) << " came back too soon";
    }
    // The level is recorded after the search. Recorded before it, each level would find itself at
    // distance one and the check would fail.
    levels.push_back(day->level);
    modesOfWeekdays[day->mode].insert(static_cast<int>(date.DayOfWeek()));
  }
  EXPECT_EQ(days, 1461);
  EXPECT_EQ(modesOfWeekdays.size(), 5u) << "every difficulty has its days";
  // The days just before and just after the calendar must give no month, so the range ends exactly
  // where the loop above does.
  EXPECT_EQ(TasksConfigExtention::GetMonth(*config, DateTime(2024, 12, 31)), nullptr);
  EXPECT_EQ(TasksConfigExtention::GetMonth(*config, DateTime(2029, 1, 1)), nullptr);
}

TEST(ShippedContentTest, TheCurrentPictureEventIsOpenWithExistingLevelsAndEveryLanguage) {
  testing_support::TestEngine engine;
  auto config = PuzzleListConfig::FromJson(Resources::LoadText("puzzleConfig"));
  ASSERT_TRUE(config);
  ASSERT_NO_THROW(config->Validate());

  // A fixed noon stands in for the clock, so the result does not depend on the day the test is
  // run.
  const DateTime today(2026, 12, 23, 12, 0, 0);
  // The lambda is called on the spot and returns the first event whose range, both ends included,
  // holds the date. The pointer refers into config->puzzles and is good only while config lives
  // and its list is not changed.
  const auto* open = [&]() -> const Marvolt::Sudoku::Puzzle::PuzzleConfig* {
    for (const auto& puzzle : config->puzzles) {
      if (puzzle.dateBegin <= today && today <= puzzle.dateEnd) return &puzzle;
    }
    return nullptr;
  }();
  ASSERT_NE(open, nullptr);

  std::set<std::string> languages;
  // The expected languages come from the phrase files: a file "xx.json" stands for the language
  // "xx". Adding a phrase file therefore makes this test demand a title in that language from
  // every event.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(ZORVA_ASSETS_DIR) + "/phrases")) {
    if (entry.path().extension() == ".json") languages.insert(entry.path().stem().string());
  }
  // Without this check an empty folder would make the expected set empty, and events without any
  // title would compare equal to it.
  ASSERT_FALSE(languages.empty());
  for (const auto& puzzle : config->puzzles) {
    SCOPED_TRACE(puzzle.ToString());
    EXPECT_FALSE(puzzle.spriteUri.empty());
    EXPECT_LT(puzzle.dateBegin, puzzle.dateEnd);
    std::set<std::string> titled;
    for (const auto& loc : puzzle.title.locs) titled.insert(loc.locale);
    // Comparing whole sets fails both for a language without a title and for a title in a language
    // that has no phrase file.
    EXPECT_EQ(titled, languages);
    for (const auto& cell : puzzle.cells) {
      EXPECT_TRUE(LevelExists(cell.gameMode, cell.gameLevel));
      EXPECT_TRUE(LevelExists(cell.gameMode_Difficult, cell.gameLevel_Difficult));
      // The modes are compared by their numeric values and must differ, so the highest mode can't
      // be the normal mode of a cell: nothing would be left above it for the harder setting.
      EXPECT_GT(static_cast<int>(cell.gameMode_Difficult), static_cast<int>(cell.gameMode));
    }
  }
}

TEST(ShippedContentTest, PictureEventsFollowEachOtherThrough2028EachWithItsOwnPicture) {
  testing_support::TestEngine engine;
  auto config = PuzzleListConfig::FromJson(Resources::LoadText("puzzleConfig"));
  ASSERT_TRUE(config);
  ASSERT_GE(config->puzzles.size(), 2u);
  EXPECT_LE(config->puzzles.front().dateBegin, DateTime(2026, 12, 23));
  EXPECT_EQ(config->puzzles.back().dateEnd, DateTime(2028, 12, 31, 23, 59, 59));
  std::set<std::string> pictures;
  std::set<std::pair<int, int>> levels;
  for (std::size_t i = 0; i < config->puzzles.size(); ++i) {
    const auto& puzzle = config->puzzles[i];
    SCOPED_TRACE(puzzle.ToString());
    if (i + 1 < config->puzzles.size()) {
      // An event ends on its last second, not on the first moment of the next: an end at 23:59:59
      // plus one second is the midnight at which the following event must begin. Together with the
      // two checks above, the chain covers all the time from the first event to the end of 2028.
      EXPECT_EQ(puzzle.dateEnd.AddSeconds(1), config->puzzles[i + 1].dateBegin) << "one event at a time, no gap";
    }
    // The length is a fraction of days and misses the final second. An event from midnight to
    // 23:59:59 of its 21st day measures just under 21 and fails the lower bound, while one of 50
    // such days still passes the upper one.
    const double days = (puzzle.dateEnd - puzzle.dateBegin).TotalDays();
    EXPECT_GE(days, 21) << "a few weeks";
    EXPECT_LE(days, 50) << "a few weeks";
    EXPECT_EQ(puzzle.spriteUri, "Puzzles/" + puzzle.code);
    pictures.insert(puzzle.spriteUri);
    std::set<int> modes;
    for (const auto& cell : puzzle.cells) {
      // The normal and the harder modes of all cells go into one set, so a difficulty counts as
      // covered when either setting uses it.
      modes.insert(static_cast<int>(cell.gameMode));
      modes.insert(static_cast<int>(cell.gameMode_Difficult));
    }
    EXPECT_EQ(modes.size(), 5u) << "the cells span every difficulty";
  }
  EXPECT_EQ(pictures.size(), config->puzzles.size());

  // Every picture is the generator's: the current event's and the placeholder pixel for pixel, the
  // others by their size (painting them all would slow the sanitizer run for no further cover).
  std::vector<std::string> codes = contentgen::PuzzleEvents::Codes();
  // The sizes are asserted before the loop because it walks codes and designs by one shared index;
  // a shorter designs list would be read past its end.
  ASSERT_EQ(codes.size(), config->puzzles.size());
  const auto& designs = picturegen::PictureDesigns::Events();
  ASSERT_EQ(designs.size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    SCOPED_TRACE(codes[i]);
    EXPECT_EQ(designs[i].name, codes[i]) << "the pictures are drawn in the events' order";
    auto picture = engine::PictureCodec::Decode(Resources::LoadPictureBytes("Puzzles/" + codes[i]));
    EXPECT_EQ(picture.width, picturegen::PictureDesigns::c_size);
    EXPECT_EQ(picture.height, picturegen::PictureDesigns::c_size);
    // The first event is the one painted and compared in full; for the others the decoded width
    // and height are enough.
    if (i == 0) {
      EXPECT_EQ(picture.argb, picturegen::PicturePainter::Paint(designs[i], picture.width)) << "run: picturegen write";
    }
  }
  const auto& unknown = picturegen::PictureDesigns::Unknown();
  auto placeholder = engine::PictureCodec::Decode(Resources::LoadPictureBytes("Puzzles/" + unknown.name));
  EXPECT_EQ(placeholder.argb, picturegen::PicturePainter::Paint(unknown, placeholder.width)) << "run: picturegen write";
}

TEST(ShippedContentTest, TheShippedFilesAreTheGeneratorsOutput) {
  testing_support::TestEngine engine;
  // The text is compared as a whole, so an edit by hand fails here even if it would parse to the
  // same calendar. Changes belong in the generator, whose output is then written again.
  EXPECT_EQ(Resources::LoadText("dailyConfig"), contentgen::DailyCalendar::Shipped().Json())
      << "run: contentgen write";
  EXPECT_EQ(Resources::LoadText("puzzleConfig"), contentgen::PuzzleEvents::Json()) << "run: contentgen write";
}

TEST(ShippedContentTest, TheTwelveCupsAreTheGeneratorsDistinctPictures) {
  testing_support::TestEngine engine;
  std::vector<std::vector<uint32_t>> cups;
  // The month designs are copied into a list of their own so that the placeholder can be appended
  // and go through the same checks.
  auto designs = std::vector<cupgen::CupDesign>(cupgen::CupDesigns::Months().begin(),
                                                cupgen::CupDesigns::Months().end());
  designs.push_back(cupgen::CupDesigns::Unknown());
  for (const auto& design : designs) {
    SCOPED_TRACE(design.name);
    auto picture = engine::PictureCodec::Decode(Resources::LoadPictureBytes("Cups/" + design.name));
    // The size is asserted, which ends the test on a mismatch. The pair comparison below relies on
    // that: it indexes two pictures with one counter and takes designs[a] as the design of
    // cups[a].
    ASSERT_EQ(picture.width, 512);
    ASSERT_EQ(picture.height, 512);
    EXPECT_EQ(picture.argb, cupgen::CupPainter::Paint(design, 512)) << "run: cupgen write";
    // The top 8 bits of a pixel are its alpha, and the first pixel is a corner of the picture,
    // where the cup must leave the background empty.
    EXPECT_EQ(picture.argb.front() >> 24, 0u) << "a transparent background";
    // The pixels are moved out, so this has to stay the last use of picture.argb in the loop.
    cups.push_back(std::move(picture.argb));
  }
  // Every cup differs from every other in a good part of its pixels, not by a shade.
  for (std::size_t a = 0; a < cups.size(); ++a) {
    for (std::size_t b = a + 1; b < cups.size(); ++b) {
      std::size_t differ = 0;
      for (std::size_t i = 0; i < cups[a].size(); ++i) differ += cups[a][i] != cups[b][i];
      // A picture has 512 * 512 = 262144 pixels, and a twentieth of that is 13107 after rounding
      // down, so two cups must differ in at least 13108 places. Any difference in a pixel's value
      // counts as one, however small.
      EXPECT_GT(differ, cups[a].size() / 20) << designs[a].name << " and " << designs[b].name;
    }
  }
}

TEST(ShippedContentTest, TheCultureTableIsWhatIcuGivesForEveryLanguage) {
  // A new ICU or a new language needs the table written again: build/culturegen write.
  const std::string shipped =
      engine::FileSystem::ReadAllText(std::string(ZORVA_ASSETS_DIR) + "/" + engine::LocalizationPackage::c_cultureTableFile);
  EXPECT_EQ(shipped, engine::Culture::ExportTable(engine::LocalizationPackage().FormattingCultures()));
}

}  // namespace
