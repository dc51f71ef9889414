// The statistics tab: the eleven texts of a difficulty, the tabs and the reset.
#include <filesystem>

#include "core/game_core.h"
#include "engine/core/game_object.h"
#include "engine/platform/file_system.h"
#include "engine/ui/toggle.h"
#include "progress_fixture.h"

namespace progress_test {
namespace {

using Marvolt::Sudoku::UI::StatisticModeSlide;

// Checks the statistics texts first as plain functions of a mode record, then on the slides of the
// real tab. The slides hold the texts of their last refresh, so a changed record shows after the
// tab is opened again or the slide's Init is called. The reset is followed from the button through
// the record in memory and the labels to the saved profile.
TEST(StatisticTexts, WinRatioAveragesAndTimes) {
  struct Case {
    int started, wins, pts;
    double winSeconds;
    const char* ratio;
    const char* ptsAvg;
    const char* timeAvg;
  } cases[] = {
      {0, 0, 0, 0, "0%", "0", "00:00:00"},
      {3, 2, 250, 600, "66.67%", "83", "00:05:00"},
      {20, 1, 0, 61, "05.00%", "0", "00:01:01"},
      {3, 3, 0, 3 * 3600 + 3, "100.00%", "0", "01:00:01"},
      {4, 0, 250, 0, "0%", "62", "00:00:00"},
      // Two wins of 25 h each: whole days are not shown by the average.
      {2, 2, 0, 2 * 25 * 3600, "100.00%", "0", "01:00:00"},
  };
  for (const auto& c : cases) {
    Mode m;
    m.Started = c.started;
    m.Wins = c.wins;
    m.PtsTotal = c.pts;
    m.TimeWins = engine::TimeSpan::FromSeconds(c.winSeconds);
    // Without a win the text is a bare "0%", even when games were started. Otherwise it has two
    // decimals and at least two digits before the point: 1 of 20 gives "05.00%".
    EXPECT_EQ(StatisticModeSlide::WinRatioText(m), c.ratio) << c.started << "/" << c.wins;
    // Points are averaged over started games, not won ones, and the fraction is dropped: 250 / 3
    // gives 83 and 250 / 4 gives 62.
    EXPECT_EQ(StatisticModeSlide::PtsAvgText(m), c.ptsAvg) << c.pts << "/" << c.started;
    // Time is averaged over wins: 600 s in 2 wins gives five minutes. With no wins the result is
    // zero time and nothing is divided.
    EXPECT_EQ(StatisticModeSlide::TimeAvgText(m), c.timeAvg) << c.winSeconds;
  }
}

// Opens the statistics tab and reads its slides by difficulty. The tests change the profile's
// records directly and use the tab's own toggles and buttons to bring the changes on screen.
class StatisticsTabTest : public ProgressTest {
 protected:
  // Needs another tab to be chosen beforehand: Flip inverts the toggle, so with this tab already
  // on it would ask for off.
  void OpenTab() {
    Flip("StatisticsTabButton");
    engine.Step();
  }
  StatisticModeSlide* Slide(GameModes m) {
    auto& s = statistics();
    // The order must follow the values of GameModes, Easy = 0 to Zorva = 4, because the mode is
    // used as the index.
    StatisticModeSlide* slides[] = {s._easyStat, s._mediumStat, s._hardStat, s._expertStat, s._zorvaStat};
    return slides[static_cast<int>(m)];
  }
  // Takes a pointer to the slide's member, so that one loop can check many parameters of the same
  // slide.
  std::string Shown(GameModes m, Marvolt::Sudoku::UI::StatisticParameter* StatisticModeSlide::*field) {
    return (Slide(m)->*field)->Value();
  }
};

TEST_F(StatisticsTabTest, NeverPlayedDifficultyShowsZeros) {
  OpenTab();
  // These eight are plain numbers and share the text "0"; the ratio and the two times have their
  // own zero forms and are checked after the loop.
  for (auto field : {&StatisticModeSlide::_ptsTotal, &StatisticModeSlide::_gamesStarted,
                     &StatisticModeSlide::_gamesWins, &StatisticModeSlide::_winsWoErrors,
                     &StatisticModeSlide::_ptsBest, &StatisticModeSlide::_ptsAvg,
                     &StatisticModeSlide::_winsSeriesCurr, &StatisticModeSlide::_winsSeriesBest}) {
    EXPECT_EQ(Shown(GameModes::Zorva, field), "0");
  }
  EXPECT_EQ(Shown(GameModes::Zorva, &StatisticModeSlide::_winRatio), "0%");
  EXPECT_EQ(Shown(GameModes::Zorva, &StatisticModeSlide::_timeBest), "00:00:00");
  EXPECT_EQ(Shown(GameModes::Zorva, &StatisticModeSlide::_timeAvg), "00:00:00");
}

TEST_F(StatisticsTabTest, ShowingTheTabRefreshesEveryDifficulty) {
  // The first opening fills the slides from the untouched records. The values set afterwards can
  // therefore reach the labels only through a later refresh.
  OpenTab();
  Mode& hard = mode(GameModes::Hard);
  hard.Started = 4;
  hard.Wins = 3;
  hard.PtsTotal = 250;
  hard.PtsGameBest = 120;
  hard.TimeBest = engine::TimeSpan(0, 3, 7);
  hard.TimeWins = engine::TimeSpan(0, 12, 0);
  hard.WinsSeries_Curr = 2;
  hard.WinsSeries_Best = 3;
  // Leaving for the home tab is needed so that the next OpenTab really turns the statistics toggle
  // on and causes a new showing.
  Flip("HomeTabButton");
  OpenTab();
  // 250 points / 4 started = 62, 3 wins / 4 started = 75 %, and 12 minutes / 3 wins = 4 minutes.
  EXPECT_EQ(Shown(GameModes::Hard, &StatisticModeSlide::_ptsAvg), "62");
  EXPECT_EQ(Shown(GameModes::Hard, &StatisticModeSlide::_winRatio), "75.00%");
  EXPECT_EQ(Shown(GameModes::Hard, &StatisticModeSlide::_timeBest), "00:03:07");
  EXPECT_EQ(Shown(GameModes::Hard, &StatisticModeSlide::_timeAvg), "00:04:00");
  EXPECT_EQ(Shown(GameModes::Hard, &StatisticModeSlide::_ptsBest), "120");
  EXPECT_EQ(Shown(GameModes::Hard, &StatisticModeSlide::_winsSeriesBest), "3");
}

TEST_F(StatisticsTabTest, TabsSwitchSlidesOnlyWhenTurnedOn) {
  OpenTab();
  // The first showing opens the difficulty of the regular game.
  EXPECT_TRUE(Slide(GameModes::Easy)->gameObject()->activeSelf());
  Flip("Statistics/Tabs/HardTab");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Slide(static_cast<GameModes>(i))->gameObject()->activeSelf(), i == 2) << i;
  }
  // Calls the handler as for a tab that is being turned off. It must ignore this, or the slide of
  // the tab just left could replace the chosen one.
  statistics().OnTab(false, GameModes::Zorva);
  EXPECT_TRUE(Slide(GameModes::Hard)->gameObject()->activeSelf());
  EXPECT_FALSE(Slide(GameModes::Zorva)->gameObject()->activeSelf());
  // A tap on the tab already chosen keeps it.
  Flip("Statistics/Tabs/HardTab");
  EXPECT_TRUE(statistics()._hardTab->isOn());
  EXPECT_TRUE(Slide(GameModes::Hard)->gameObject()->activeSelf());
}

TEST_F(StatisticsTabTest, ResetClearsStatisticsButKeepsProgressAndRank) {
  // The reference is used again after the reset, so the reset has to clear this record in place
  // and not put a new one in the profile.
  Mode& medium = mode(GameModes::Medium);
  medium.Started = 9;
  medium.Completed = 7;
  medium.Wins = 7;
  medium.WinsWoErrors = 4;
  medium.PtsTotal = 5400;
  medium.PtsGameBest = 900;
  medium.WinsSeries_Curr = 3;
  medium.WinsSeries_Best = 5;
  medium.TimeBest = engine::TimeSpan(0, 4, 0);
  medium.TimeTotal = engine::TimeSpan(1, 0, 0);
  medium.TimeWins = engine::TimeSpan(0, 50, 0);
  medium.Level = 12;
  medium.LevelByTask = 3;
  medium.IsTryNextModeAsked = true;
  // A second difficulty with points shows that the reset touches Medium alone: the player's total
  // falls from 5500 to these 100.
  mode(GameModes::Easy).PtsTotal = 100;
  player().Rank = Ranks::Advanced;
  OpenTab();
  Flip("Statistics/Tabs/MediumTab");
  Press("MediumStat/Reset");

  EXPECT_EQ(medium.Started, 0);
  EXPECT_EQ(medium.Wins, 0);
  EXPECT_EQ(medium.WinsWoErrors, 0);
  EXPECT_EQ(medium.PtsTotal, 0);
  EXPECT_EQ(medium.PtsGameBest, 0);
  EXPECT_EQ(medium.WinsSeries_Curr, 0);
  EXPECT_EQ(medium.WinsSeries_Best, 0);
  EXPECT_EQ(medium.TimeBest, engine::TimeSpan::Zero());
  EXPECT_EQ(medium.TimeTotal, engine::TimeSpan::Zero());
  EXPECT_EQ(medium.TimeWins, engine::TimeSpan::Zero());
  EXPECT_EQ(medium.Completed, 7);
  EXPECT_EQ(medium.Level, 12);
  EXPECT_EQ(medium.LevelByTask, 3);
  EXPECT_TRUE(medium.IsTryNextModeAsked);
  // The rank stays although 100 points are below Advanced's threshold of 5000.
  EXPECT_EQ(player().Rank, Ranks::Advanced);
  EXPECT_EQ(player().Pts(), 100);
  EXPECT_EQ(mode(GameModes::Easy).PtsTotal, 100);
  EXPECT_EQ(Shown(GameModes::Medium, &StatisticModeSlide::_ptsTotal), "0");
  EXPECT_EQ(Shown(GameModes::Medium, &StatisticModeSlide::_winRatio), "0%");

  // The cleared record is on disk.
  auto text = engine::FileSystem::ReadAllText(Marvolt::Core::GameCore::FilePath_Profile());
  // Searches for the fields as one piece of text, so their order in the saved profile matters too.
  // Type 1 is Medium; Level, LevelByTask and Completed keep their values beside the zeros.
  EXPECT_NE(text.find("\"Type\":1,\"Level\":12,\"LevelByTask\":3,\"Started\":0,\"Completed\":7,\"Wins\":0"),
            std::string::npos)
      << text;

  // One won game of four minutes after the reset.
  medium.Started = 1;
  medium.Wins = 1;
  medium.TimeWins = engine::TimeSpan(0, 4, 0);
  // Refreshes this one slide from its record without leaving the tab.
  Slide(GameModes::Medium)->Init();
  EXPECT_EQ(Shown(GameModes::Medium, &StatisticModeSlide::_timeAvg), "00:04:00");
}

}  // namespace
}  // namespace progress_test
