// Winning a daily challenge or a picture-puzzle cell: the bookkeeping of the profile, the events and
// the order of the dialogs; and a valid grid that is not the stored solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "board_fixture.h"
#include "engine/text/composite_format.h"
#include "sudoku/tasks/day_config.h"
#include "sudoku/tasks/month_config.h"
#include "sudoku/tasks/tasks_config.h"

namespace board_test {
namespace {

using engine::DateTime;
using Marvolt::Sudoku::Tasks::DayConfig;
using Marvolt::Sudoku::Tasks::MonthConfig;
using Marvolt::Sudoku::Tasks::TasksConfig;

// Plays wins through to their last dialog and checks what they leave in the profile, the event log
// and the order of the dialogs. The fixture counts the board's dialog events and supplies a month
// of daily tasks that all use one level. PlayDay and PlayPuzzleCell load a game, drop the loading
// events and fill in the solution, which marks the record completed at once. The rest happens over
// engine time, so each test must then run the engine past the delays it wants to observe: 0.45 s
// of ripple, 0.7 s to the win dialog and 2 s more to a cup or prize.
constexpr const char* kPuzzle = "winter_lights_2026";

int Count(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<int>(std::count(names.begin(), names.end(), name));
}

class BoardCompletionTest : public BoardTest {
 protected:
  BoardCompletionTest() {
    player().IsEducated = true;
    // Keeps the completion interstitial and the rate prompt out of the sequences: no test here
    // comes near 1000 wins.
    SetParams({{"IsAdsOnLevelComplete", "false"}, {"rateDialogLaunchGames", "1000"}});
    board->OnShowLevelCompleteView.Add([this] { ++winViews; });
    board->OnShowTaskCupGotView.Add([this] { ++cupViews; });
    board->OnInitTaskCupGotView.Add([this](DateTime m) { cupMonths.push_back(m); });
    board->OnShowPuzzleGotView.Add([this](const std::string& code) { prizeCodes.push_back(code); });
    // November 2026: every day is Easy level 0, which is the level the tests play.
    config = std::make_shared<TasksConfig>();
    MonthConfig november;
    november.year = 2026;
    november.month = 11;
    // The days go in by ascending number with no gaps, because PlayDay finds a day at index Day()
    // - 1.
    for (int d = 1; d <= 30; ++d) {
      DayConfig day;
      day.day = d;
      day.mode = GameModes::Easy;
      day.level = 0;
      november.days.push_back(day);
    }
    config->months.push_back(november);
    // The lambda hands out the fixture's own object, so a test that edits config changes what the
    // board sees on its next call.
    board->tasksConfig = [this] { return config.get(); };
  }

  // Fills the board with the solution, one second on the clock, and lets the sequence start.
  void FillBoard() {
    // Writing num directly skips SetNumber, so no points, mistakes or undo steps arise. The time
    // must be set before the update, since a record with zero time is not accepted as finished.
    for (int i = 0; i < 81; ++i) cell(i).num = cell(i).andNum;
    record().time = engine::TimeSpan::FromSeconds(42);
    board->UpdateAllBlockUI();
    ASSERT_TRUE(record().isCompleted);
  }

  void PlayDay(DateTime day) {
    player().TaskDateCurr = day;
    board->Load_ByTask(day, config->months[0].days[static_cast<std::size_t>(day.Day() - 1)]);
    engine.Run(1.0);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(player().GamesDaily.find(day), player().GamesDaily.end()) << "the day's record is saved";
    engine::Analytics::ClearRecorded();
    FillBoard();
  }

  void PlayPuzzleCell(int idx) {
    board->Load_ByPuzzle(kPuzzle, idx, GameModes::Easy, 0);
    engine.Run(1.0);
    engine::Analytics::ClearRecorded();
    FillBoard();
  }

  bool IsDone(DateTime d) const {
    auto& done = GameManager::Player().TasksDone;
    return std::find(done.begin(), done.end(), d) != done.end();
  }

  std::shared_ptr<TasksConfig> config;
  int winViews = 0, cupViews = 0;
  std::vector<DateTime> cupMonths;
  std::vector<std::string> prizeCodes;
};

TEST_F(BoardCompletionTest, TheLastOpenDayOfAMonthEarnsTheCupOnceAndAReplayDoesNotAddItAgain) {
  const DateTime last(2026, 11, 30);
  // Days 1 to 29 are solved beforehand, so day 30 is the one that closes the month.
  for (int d = 1; d < 30; ++d) player().TasksDone.push_back(DateTime(2026, 11, d));
  PlayDay(last);

  engine.Run(1.0, 0.05);  // ripple (0.45 s) and most of the 0.7 s wait
  EXPECT_EQ(winViews, 0) << "the win dialog waits 0.7 s after the statistics";
  // The number in win_1 counts wins, as the second game below sends win_2. The general event comes
  // first, then the day's, then the cup's.
  EXPECT_EQ(Events(), (std::vector<std::string>{"win_1", "daily_20261130_win", "daily_202611_cup_open"}));
  EXPECT_TRUE(IsDone(last));
  EXPECT_FALSE(player().TaskDateCurr.has_value()) << "a solved day is no longer the current one";
  EXPECT_EQ(player().GamesDaily.count(last), 0u) << "the day's record leaves its slot";
  ASSERT_EQ(player().TaskMonthCups.size(), 1u);
  EXPECT_EQ(player().TaskMonthCups[0], last) << "a cup is stored as the month's last day";
  EXPECT_EQ(cupMonths, std::vector<DateTime>{last});

  // The win dialog is due at 0.45 + 0.7 = 1.15 s and the cup at 3.15 s. The checks fall at 1.3 s,
  // at 3.1 s just before the cup, and at 3.5 s just after it.
  engine.Run(0.3, 0.05);
  EXPECT_EQ(winViews, 1);
  EXPECT_EQ(cupViews, 0) << "the cup dialog comes 2 s after the win dialog";
  engine.Run(1.8, 0.05);
  EXPECT_EQ(cupViews, 0);
  engine.Run(0.4, 0.05);
  EXPECT_EQ(cupViews, 1);
  EXPECT_TRUE(prizeCodes.empty());

  // A second win of a day of the same month: counted as a win, no new cup.
  const auto doneBefore = player().TasksDone.size();
  PlayDay(DateTime(2026, 11, 15));
  // Five seconds reach well past 3.15 s, so a second cup dialog would have shown by now.
  engine.Run(5.0, 0.05);
  EXPECT_EQ(Events(), (std::vector<std::string>{"win_2", "daily_20261115_win"}));
  EXPECT_EQ(player().TasksDone.size(), doneBefore);
  EXPECT_EQ(player().TaskMonthCups.size(), 1u);
  EXPECT_EQ(cupMonths.size(), 1u);
  EXPECT_EQ(winViews, 2);
  EXPECT_EQ(cupViews, 1);
  EXPECT_EQ(player().GamesDaily.count(DateTime(2026, 11, 15)), 0u) << "a replayed day's record is removed too";
  EXPECT_EQ(player().ModeGet(GameModes::Easy).Wins, 2);
}

TEST_F(BoardCompletionTest, DailyBookkeepingByTheDaysConfiguration) {
  struct Case {
    const char* name;
    int day;
    int doneBefore;      // days 1..doneBefore of November are solved already
    bool harderSwitch;   // the difficulty switch turned on after the game was loaded
    bool removeFromConfig;
    // Whether the day is expected to enter TasksDone. When it does not, the win is still sent, but
    // the current date and the day's record stay.
    bool marked;
    bool cup;
    const char* winEvent;
  } cases[] = {
      {"an ordinary day", 3, 2, false, false, true, false, "daily_20261103_win"},
      {"the last day with one other day open", 30, 28, false, false, true, false, "daily_20261130_win"},
      {"the switch changed meanwhile", 30, 29, true, false, false, false, "daily_20261130_win"},
      {"the day is not configured", 30, 29, false, true, false, false, "daily_20261130_win"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One fixture serves all the cases, so whatever an earlier case left in the profile and the
    // counters is cleared by hand.
    player().TasksDone.clear();
    player().TaskMonthCups.clear();
    player().GamesDaily.clear();
    player().SetIsDifficulty(false);
    cupViews = 0;
    cupMonths.clear();
    // A copy of the list, put back after the run, because the next case indexes the days again and
    // needs all 30.
    auto saved = config->months[0].days;
    for (int d = 1; d <= c.doneBefore; ++d) player().TasksDone.push_back(DateTime(2026, 11, d));
    const DateTime day(2026, 11, c.day);
    player().TaskDateCurr = day;
    board->Load_ByTask(day, config->months[0].days[static_cast<std::size_t>(c.day - 1)]);
    engine.Run(1.0);
    engine::Analytics::ClearRecorded();
    // Both changes come after loading and before the win, so the game was started from a valid day
    // that no longer matches when it ends.
    if (c.harderSwitch) player().SetIsDifficulty(true);
    if (c.removeFromConfig) config->months[0].days.erase(config->months[0].days.begin() + (c.day - 1));
    FillBoard();
    // Four seconds pass the 3.15 s at which a cup dialog would open, so a count of 0 means that
    // none is coming.
    engine.Run(4.0, 0.05);
    config->months[0].days = saved;

    auto events = Events();
    EXPECT_EQ(Count(events, c.winEvent), 1) << "every daily win is sent";
    EXPECT_EQ(Count(events, "daily_202611_cup_open"), c.cup ? 1 : 0);
    EXPECT_EQ(IsDone(day), c.marked);
    // An ordinary day 3 with two days solved gives 2 + 1 = 3; an unmatched day 30 stays at 29.
    EXPECT_EQ(player().TasksDone.size(), static_cast<std::size_t>(c.doneBefore + (c.marked ? 1 : 0)));
    EXPECT_EQ(player().TaskDateCurr.has_value(), !c.marked);
    EXPECT_EQ(player().GamesDaily.count(day), c.marked ? 0u : 1u) << "an unmatched day keeps its record";
    EXPECT_EQ(player().TaskMonthCups.size(), c.cup ? 1u : 0u);
    EXPECT_EQ(cupViews, c.cup ? 1 : 0);
  }
  player().SetIsDifficulty(false);
}

TEST_F(BoardCompletionTest, TheTwentyFifthCellOfAPuzzleCompletesItAndOpensThePrizeOnce) {
  struct Case {
    const char* name;
    int doneBefore;  // cells 0..doneBefore-1 solved already
    int played;
    bool completes;
  } cases[] = {
      {"the 24th cell", 23, 23, false},
      {"the 25th cell", 24, 24, true},
      {"a solved cell played again", 25, 3, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& done = player().GamesPuzzleCellDone;
    done.clear();
    // Keys join the puzzle code and the cell index, as in winter_lights_2026_0. With the foreign
    // key added, the 24th-cell case ends with 23 + 1 + 1 = 25 entries and must still not complete,
    // so the length of the list alone cannot decide it.
    for (int i = 0; i < c.doneBefore; ++i) done.push_back(engine::Format("{0}_{1}", kPuzzle, i));
    // Another puzzle's cells never count towards this one.
    done.push_back("autumn_2026_0");
    // With all 25 cells solved beforehand the puzzle is already listed as done, and the replay
    // must neither list it again nor open the prize again.
    const bool wasDone = c.doneBefore == 25;
    player().GamesPuzzleDone.clear();
    if (wasDone) player().GamesPuzzleDone.push_back(kPuzzle);
    prizeCodes.clear();
    winViews = 0;

    PlayPuzzleCell(c.played);
    const std::string key = engine::Format("{0}_{1}", kPuzzle, c.played);
    engine.Run(3.0, 0.05);  // 0.45 s ripple, 0.7 s to the win dialog, 2 s more to the prize
    EXPECT_EQ(player().GamesPuzzleCell.count(key), 0u) << "the cell's record has left its slot";
    EXPECT_EQ(winViews, 1);
    EXPECT_TRUE(prizeCodes.empty()) << "not before 2 s after the win dialog";
    // The prize is due at 3.15 s: the checks above ran at 3.0 s, those below run at 4.0 s.
    engine.Run(1.0, 0.05);

    auto events = Events();
    // The 0 in the event is not the cell index: it is the same for cells 23, 24 and 3.
    EXPECT_EQ(Count(events, "puzzle_winter_lights_2026_0_win"), 1);
    EXPECT_EQ(Count(events, "puzzle_winter_lights_2026_prize_open"), c.completes ? 1 : 0);
    EXPECT_EQ(prizeCodes, c.completes ? std::vector<std::string>{kPuzzle} : std::vector<std::string>{});
    const auto& puzzles = player().GamesPuzzleDone;
    EXPECT_EQ(std::count(puzzles.begin(), puzzles.end(), kPuzzle), (c.completes || wasDone) ? 1 : 0);
    EXPECT_EQ(std::count(done.begin(), done.end(), key), 1) << "a cell is listed once";
    EXPECT_EQ(player().TaskMonthCups.size(), 0u);
  }
}

// Every digit of the solved grid relabelled (1 to 2, ..., 9 to 1) is still a valid grid, with no cell
// equal to the stored solution: completion looks at conflicts only.
TEST_F(BoardCompletionTest, AValidGridOtherThanTheSolutionCompletesAndAFirstWinSetsTheBests) {
  // Checking against the stored solution is switched off, as every digit entered here differs from
  // it.
  player().IsAutoCheckMistakes = false;
  board->Load_RegularContinue(GameModes::Easy, 0);
  engine.Run(1.0);
  for (int i = 0; i < 81; ++i) cell(i).num = cell(i).andNum % 9 + 1;
  // A loop of its own, because conflicts can be judged only once all cells are relabelled; halfway
  // through, new digits would meet old ones. Swapping digits one for one keeps those in a row,
  // column or box distinct.
  for (int i = 0; i < 81; ++i) ASSERT_TRUE(cell(i).IsRightInput()) << i;
  int differing = 0;
  for (int i = 0; i < 81; ++i) differing += cell(i).num != cell(i).andNum;
  EXPECT_EQ(differing, 81);
  EXPECT_TRUE(board->IsGameCompleted());
  // Points and time go in before the update that ends the game, so that they count in the
  // statistics: 70 points plus the bonus of 100 make 170.
  record().pts = 70;
  record().time = engine::TimeSpan::FromSeconds(95);
  board->UpdateAllBlockUI();
  EXPECT_TRUE(record().isCompleted);
  engine.Run(2.0, 0.05);

  const auto& m = player().ModeGet(GameModes::Easy);
  EXPECT_EQ(m.Wins, 1);
  EXPECT_EQ(m.Completed, 1);
  EXPECT_EQ(m.TimeBest, engine::TimeSpan::FromSeconds(95));
  EXPECT_EQ(m.TimeTotal, engine::TimeSpan::FromSeconds(95));
  EXPECT_EQ(m.TimeWins, engine::TimeSpan::FromSeconds(95));
  EXPECT_EQ(player().GameLastTime, engine::TimeSpan::FromSeconds(95));
  EXPECT_EQ(m.WinsSeries_Curr, 1);
  EXPECT_EQ(m.WinsSeries_Best, 1);
  EXPECT_EQ(m.WinsWoErrors, 1);
  EXPECT_EQ(m.PtsTotal, 170);
  EXPECT_EQ(m.PtsGameBest, 170) << "the game's points with the 100 bonus";
  EXPECT_EQ(winViews, 1);
}

TEST_F(BoardCompletionTest, ASlowerSecondWinKeepsTheBestTimeAndAWinWithErrorsIsNotCountedClean) {
  struct Case {
    int seconds, errors, pts;
    // Expected values after the case, carried over from the cases before it. The second game
    // scores 10 + 100 = 110 and takes 130 s, so 150 points and 100 s remain the bests; the third
    // beats both with 300 and 80 s.
    int bestSeconds, woErrors, ptsBest;
  } cases[] = {
      {100, 0, 50, 100, 1, 150},
      {130, 1, 10, 100, 1, 150},
      {80, 0, 200, 80, 2, 300},
  };
  int wins = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    // Each load must yield a record that is not completed yet, since a finished one does not end
    // again and Wins would stay behind.
    board->Load_RegularContinue(GameModes::Easy, 0);
    engine.Run(1.0);
    for (int i = 0; i < 81; ++i) cell(i).num = cell(i).andNum;
    record().pts = c.pts;
    record().errors = c.errors;
    record().time = engine::TimeSpan::FromSeconds(c.seconds);
    board->UpdateAllBlockUI();
    engine.Run(2.0, 0.05);
    ++wins;
    const auto& m = player().ModeGet(GameModes::Easy);
    EXPECT_EQ(m.Wins, wins);
    EXPECT_EQ(m.TimeBest, engine::TimeSpan::FromSeconds(c.bestSeconds));
    EXPECT_EQ(m.WinsWoErrors, c.woErrors);
    EXPECT_EQ(m.PtsGameBest, c.ptsBest);
    // The series grows with each win, including the one with an error; GameLastTime follows the
    // latest game even when it is slower.
    EXPECT_EQ(m.WinsSeries_Best, wins);
    EXPECT_EQ(player().GameLastTime, engine::TimeSpan::FromSeconds(c.seconds));
  }
}

}  // namespace
}  // namespace board_test
