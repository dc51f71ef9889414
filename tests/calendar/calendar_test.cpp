// The calendar tab in the whole game scene: the month grid, which days can be pressed, navigation, the
// paths from a day into a game (start, continue, replay, harder puzzles), the cup's look, the cup
// dialog after the month's last challenge, and the daily card of the home tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/language_switch.h"
#include "common/localization.h"
#include "core/backend/offline_msg.h"
#include "engine/core/debug.h"
#include "engine/platform/display.h"
#include "engine/platform/reachability.h"
#include "engine/services/localization_package.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game_screen/game_screen_fixture.h"
#include "sudoku/board/block.h"
#include "sudoku/board/board_theme.h"
#include "sudoku/tasks/day.h"
#include "sudoku/tasks/task_calendar_view.h"
#include "sudoku/tasks/task_cup_got_view.h"
#include "sudoku/tasks/task_restart_view.h"
#include "sudoku/tasks/tasks_config_extention.h"
#include "sudoku/ui/home_tab.h"
#include "sudoku/ui/home_view.h"

namespace {

using engine::DateTime;
using engine::LogType;
using Marvolt::Sudoku::Profile::GameModes;
using Marvolt::Sudoku::Profile::GameTypes;
using Marvolt::Sudoku::Tasks::Day;
using Marvolt::Sudoku::Tasks::TaskCalendarView;
using Marvolt::Sudoku::Tasks::TaskCupGotView;
using Marvolt::Sudoku::Tasks::TaskRestartView;
using Marvolt::Sudoku::Tasks::TasksConfig;
using Marvolt::Sudoku::Tasks::TasksConfigExtention;
using Marvolt::Sudoku::UI::HomeView;
using testing_support::LogRecorder;

// The test clock stands at 22 December 2026, 12:00 (a Tuesday).
const DateTime kToday(2026, 12, 22);

class CalendarTest : public game_screen_test::GameScreenTest {
 protected:
  CalendarTest() {
    player().IsEducated = true;
    calendar = engine.scene().FindObjectOfType<TaskCalendarView>(true);
    restart = engine.scene().FindObjectOfType<TaskRestartView>(true);
    cupGot = engine.scene().FindObjectOfType<TaskCupGotView>(true);
  }

  // As a tap on the tab bar's calendar tab.
  void OpenCalendar() {
    Find("CalendarTabButton")->GetComponent<engine::Toggle>()->SetIsOn(true);
    engine.StepFrames(3, 1.0 / 60);
  }
  // Visible buttons as (grid index, day number).
  std::vector<std::pair<int, int>> Shown() {
    std::vector<std::pair<int, int>> shown;
    const auto& days = calendar->Days();
    for (std::size_t i = 0; i < days.size(); ++i) {
      if (days[i]->IsVisible()) shown.emplace_back(static_cast<int>(i), days[i]->DT().Day());
    }
    return shown;
  }
  Day* ButtonOf(const DateTime& date) {
    for (Day* day : calendar->Days()) {
      if (day->IsVisible() && day->DT() == date) return day;
    }
    return nullptr;
  }
  bool IsDone(const DateTime& date) {
    const auto& done = player().TasksDone;
    return std::find(done.begin(), done.end(), date) != done.end();
  }
  // Puts every missing digit of the current game on the board, the last one as a player does.
  void SolveCurrentGame() {
    int last = -1;
    for (int i = 0; i < 81; ++i) {
      auto* b = board().blocks[static_cast<std::size_t>(i)];
      if (b->canEdit && b->num != b->andNum) last = i;
    }
    ASSERT_GE(last, 0);
    for (int i = 0; i < 81; ++i) {
      auto* b = board().blocks[static_cast<std::size_t>(i)];
      if (i != last && b->canEdit) b->num = b->andNum;
    }
    Enter(last, board().blocks[static_cast<std::size_t>(last)]->andNum);
  }

  TaskCalendarView* calendar = nullptr;
  TaskRestartView* restart = nullptr;
  TaskCupGotView* cupGot = nullptr;
};

TEST_F(CalendarTest, TheGridPutsEachMonthUnderItsWeekdaysMondayFirst) {
  struct Case {
    const char* name;
    DateTime month;
    int firstIndex;  // the grid cell of the 1st (Monday column 0)
    int rows;
  };
  const Case cases[] = {
      {"a month starting on a Monday", DateTime(2026, 6, 1), 0, 5},
      {"a month starting on a Sunday", DateTime(2026, 11, 1), 6, 6},
      {"February of a common year starting on a Monday", DateTime(2027, 2, 1), 0, 4},
      {"a 31-day month starting on a Saturday", DateTime(2026, 8, 1), 5, 6},
      {"a 31-day month starting on a Sunday", DateTime(2026, 3, 1), 6, 6},
  };
  OpenCalendar();
  ASSERT_EQ(calendar->Days().size(), 42u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calendar->Init(c.month);
    auto shown = Shown();
    const int length = DateTime::DaysInMonth(c.month.Year(), c.month.Month());
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(length));
    for (int d = 0; d < length; ++d) {
      EXPECT_EQ(shown[static_cast<std::size_t>(d)], std::make_pair(c.firstIndex + d, d + 1));
    }
    EXPECT_EQ(shown.back().first / 7 + 1, c.rows);
    EXPECT_EQ(calendar->Days()[static_cast<std::size_t>(c.firstIndex)]->DT(), c.month);
  }
}

TEST_F(CalendarTest, DaysCanBePressedUpToTodayAndTodayIsRinged) {
  OpenCalendar();
  EXPECT_EQ(calendar->CurrMonth(), DateTime(2026, 12, 1)) << "opens on the current month";
  EXPECT_EQ(calendar->_monthTitle->text(), "December 2026");
  for (Day* day : calendar->Days()) {
    if (!day->IsVisible()) {
      EXPECT_FALSE(day->_button->interactable());
      continue;
    }
    SCOPED_TRACE(day->DT().Day());
    EXPECT_EQ(day->_button->interactable(), day->DT() <= kToday);
    EXPECT_EQ(day->_todayMark->activeSelf(), day->DT() == kToday);
  }
  // Later months show their days, none of them pressable.
  Press("MonthNext");
  EXPECT_EQ(calendar->CurrMonth(), DateTime(2027, 1, 1));
  EXPECT_EQ(Shown().size(), 31u);
  for (Day* day : calendar->Days()) EXPECT_FALSE(day->_button->interactable());
}

TEST_F(CalendarTest, NavigationStopsAtJanuary2023) {
  OpenCalendar();
  auto* prev = calendar->_monthPrevButton.Get();
  calendar->Init(DateTime(2023, 2, 14));
  EXPECT_EQ(calendar->CurrMonth(), DateTime(2023, 2, 1));
  EXPECT_TRUE(prev->gameObject()->activeSelf()) << "from February 2023";
  Press("MonthPrev");
  EXPECT_EQ(calendar->CurrMonth(), DateTime(2023, 1, 1));
  EXPECT_FALSE(prev->gameObject()->activeSelf()) << "from January 2023";
  EXPECT_TRUE(calendar->_monthNextButton->gameObject()->activeSelf());
  // A month the configuration lacks shows the placeholder cup and can still be browsed.
  EXPECT_EQ(calendar->_monthTitle->text(), "January 2023");
  Press("MonthNext");
  EXPECT_TRUE(prev->gameObject()->activeSelf());
}

TEST_F(CalendarTest, OnlyTheStoredCupMakesAMonthWon) {
  OpenCalendar();
  const DateTime november(2026, 11, 1);
  for (int d = 1; d <= 30; ++d) player().TasksDone.push_back(DateTime(2026, 11, d));
  calendar->Init(november);
  EXPECT_FALSE(calendar->IsCupWon());
  EXPECT_EQ(calendar->_cupImage->color(), calendar->_cupDisableColor)
      << "every day solved, but no cup stored";
  EXPECT_TRUE(calendar->_descriptionText->activeSelf());
  EXPECT_EQ(calendar->_progressText->text(), "30 of 30 days solved");
  for (Day* day : calendar->Days()) {
    if (day->IsVisible()) {
      EXPECT_TRUE(day->_star->activeSelf());
    }
  }

  player().TaskMonthCups.push_back(DateTime(2026, 11, 30));
  calendar->Init(std::nullopt);
  EXPECT_TRUE(calendar->IsCupWon());
  EXPECT_EQ(calendar->_cupImage->color(), (engine::Color{1, 1, 1, 1}));
  EXPECT_FALSE(calendar->_descriptionText->activeSelf());
  EXPECT_EQ(calendar->_progressText->text(), "Cup won!");
  auto* month = TasksConfigExtention::GetMonth(*calendar->Config(), november);
  ASSERT_NE(month, nullptr);
  EXPECT_TRUE(month->Cup.Valid()) << "the month's built-in cup was loaded and kept on the month";
  EXPECT_TRUE(calendar->_cupImage->enabled());
}

TEST_F(CalendarTest, AMonthWithABuiltInCupNeverMakesThePlaceholdersPicture) {
  OpenCalendar();
  auto* month = TasksConfigExtention::GetMonth(*calendar->Config(), calendar->CurrMonth());
  ASSERT_NE(month, nullptr);
  ASSERT_TRUE(month->Cup.Valid()) << "December's built-in cup";
  EXPECT_EQ(calendar->_cupImage->texture().data(), month->Cup.texture().data());
  calendar->Init(DateTime(2026, 11, 1));
  calendar->Init(DateTime(2026, 12, 1));
  EXPECT_EQ(calendar->_cupImage->texture().data(), month->Cup.texture().data()) << "the kept cup again";
  EXPECT_FALSE(calendar->_cupUnknownSprite.HasTexture());
}

TEST_F(CalendarTest, ASolvedDayAsksBeforeItIsPlayedAgain) {
  const DateTime day(2026, 12, 20);
  player().TasksDone.push_back(day);
  OpenCalendar();
  auto* home = ui->_homeView;
  ASSERT_NE(ButtonOf(day), nullptr);
  ButtonOf(day)->_button->Press();
  engine.Step();
  EXPECT_TRUE(restart->IsShown());
  EXPECT_TRUE(home->IsShow()) << "the home screen stays under the question";
  EXPECT_EQ(player().GameType, GameTypes::Regular) << "nothing loaded yet";
  EXPECT_TRUE(IsDone(day));

  // No: nothing changes.
  Press("TaskRestartView/Card/Close");
  EXPECT_FALSE(restart->IsShown());
  EXPECT_TRUE(IsDone(day));

  // Yes: the day is no longer solved and its challenge starts afresh.
  ButtonOf(day)->_button->Press();
  engine.Step();
  Press("TaskRestartView/Card/Yes");
  EXPECT_FALSE(restart->IsShown());
  EXPECT_FALSE(IsDone(day));
  EXPECT_EQ(player().GameType, GameTypes::DailyTask);
  EXPECT_EQ(player().TaskDateCurr, day);
  ASSERT_NE(record(), nullptr);
  EXPECT_EQ(record(), player().GamesDaily.at(day).get());
  const auto* config = TasksConfigExtention::GetDay(*calendar->Config(), day);
  EXPECT_EQ(record()->Level, config->level);
  EXPECT_FALSE(home->IsShow());
}

TEST_F(CalendarTest, AStartedDayContinuesWhereItWasLeft) {
  OpenCalendar();
  const DateTime day(2026, 12, 18);
  ButtonOf(day)->_button->Press();
  engine.Run(1.0);
  ASSERT_EQ(player().GameType, GameTypes::DailyTask);
  const int cell = OpenCell();
  ASSERT_GE(cell, 0);
  Enter(cell, board().blocks[static_cast<std::size_t>(cell)]->andNum);
  engine.Run(3.0);
  const auto time = record()->time;
  EXPECT_GT(time.TotalSeconds(), 1.0);

  // Back to the calendar: the day shows as started, and pressing it brings the same game back.
  ui->_homeView->Show(HomeView::Tabs::Calendar);
  engine.Step();
  Day* button = ButtonOf(day);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->_bg->color(), button->ColorStarted());
  EXPECT_NE(button->ColorStarted(), Marvolt::Sudoku::Board::BoardTheme().lightColor);
  player().GameType = GameTypes::Regular;
  button->_button->Press();
  engine.Step();
  EXPECT_EQ(player().GameType, GameTypes::DailyTask);
  EXPECT_EQ(record()->time, time) << "continued, not restarted";
  EXPECT_EQ(board().blocks[static_cast<std::size_t>(cell)]->num,
            board().blocks[static_cast<std::size_t>(cell)]->andNum);
  EXPECT_FALSE(ui->_homeView->IsShow());
}

TEST_F(CalendarTest, TheHarderPuzzlesSwitchStepsTheDayUp) {
  // Today's challenge is configured Easy.
  const auto* config = TasksConfigExtention::GetDay(*calendar->Config(), kToday);
  ASSERT_NE(config, nullptr);
  ASSERT_EQ(config->mode, GameModes::Easy);
  player().SetIsDifficulty(true);
  OpenCalendar();
  ButtonOf(kToday)->_button->Press();
  engine.Run(1.0);
  EXPECT_EQ(player().ModeDaily, GameModes::Hard);
  EXPECT_EQ(record()->Mode, GameModes::Hard);
  EXPECT_EQ(player().ModeGet(GameModes::Hard).LevelByTask, config->level);

  // Continued with the switch on: still Hard.
  player().ModeDaily = GameModes::Easy;
  calendar->OpenTask(kToday);
  EXPECT_EQ(player().ModeDaily, GameModes::Hard);
  EXPECT_EQ(player().ModeGet(GameModes::Hard).LevelByTask, config->level);
}

// The error a press raises (the engine logs and reports it when the press comes from input).
template <class F>
std::string ErrorOf(F&& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST_F(CalendarTest, ADayWithoutAChallengeOpensNothing) {
  OpenCalendar();
  calendar->Init(DateTime(2024, 12, 1));
  EXPECT_EQ(ErrorOf([&] { ButtonOf(DateTime(2024, 12, 5))->_button->Press(); }),
            "Not found day config for 12/05/2024 00:00:00");
  engine.Step();
  EXPECT_TRUE(ui->_homeView->IsShow());
  EXPECT_EQ(player().GameType, GameTypes::Regular);
  EXPECT_TRUE(player().GamesDaily.empty()) << "no empty game is left behind";

  // A solved day whose challenge is gone keeps its star when the replay is answered.
  const DateTime gone(2024, 12, 6);
  player().TasksDone.push_back(gone);
  calendar->OpenTask(gone);
  ASSERT_TRUE(restart->IsShown());
  EXPECT_NE(ErrorOf([&] { restart->_yesButton->Press(); }), "");
  EXPECT_TRUE(IsDone(gone));
}

TEST_F(CalendarTest, TheMonthsLastChallengeWinsTheCupAndShowsItsDialog) {
  const DateTime last(2026, 11, 30);
  for (int d = 1; d < 30; ++d) player().TasksDone.push_back(DateTime(2026, 11, d));
  OpenCalendar();
  calendar->Init(last);
  ButtonOf(last)->_button->Press();
  engine.Run(1.0);
  ASSERT_EQ(player().TaskDateCurr, last);
  SolveCurrentGame();
  engine.Run(3.0);
  EXPECT_FALSE(cupGot->IsShown()) << "the level-complete dialog comes first";
  engine.Run(3.0);
  ASSERT_TRUE(cupGot->IsShown());
  EXPECT_EQ(cupGot->_monthTitle->text(), "November 2026");
  EXPECT_TRUE(cupGot->_cupImage->enabled()) << "the month's cup is shown";
  ASSERT_EQ(player().TaskMonthCups.size(), 1u);
  EXPECT_EQ(player().TaskMonthCups[0], last);
  if (const char* dir = std::getenv("ZORVA_SCREENSHOTS")) {
    engine::Display::Current().renderer()->SaveScreenshot(std::string(dir) + "/cup_dialog.png");
  }
  Press("TaskCupGotView/Card/Ok");
  EXPECT_FALSE(cupGot->IsShown());

  // The calendar shows the month won.
  ui->_homeView->Show(HomeView::Tabs::Calendar);
  engine.Step();
  calendar->Init(last);
  EXPECT_TRUE(calendar->IsCupWon());
}

TEST_F(CalendarTest, AConfigurationEndingBeforeThisMonthIsReportedAndAMissingCupOffersARetry) {
  LogRecorder log;
  calendar->SetConfig(TasksConfig::FromJson(
      R"({"months":[{"version":2,"month":11,"year":2026,"cupUri":"http://127.0.0.1:9/cups/nov.png","days":[]}]})"));
  OpenCalendar();
  EXPECT_EQ(log.Count(LogType::Exception, "Daily config doesn't contain data for Dec-02026 and further"), 1);
  // The calendar still draws when shown.
  EXPECT_EQ(calendar->_monthTitle->text(), "December 2026");
  EXPECT_EQ(Shown().size(), 31u);

  // Offline, November's cup cannot arrive: the placeholder with the offline message and its retry.
  calendar->Init(DateTime(2026, 11, 1));
  auto* offline = calendar->_noInternet.Get();
  ASSERT_NE(offline, nullptr);
  EXPECT_TRUE(offline->gameObject()->activeSelf());
  EXPECT_EQ(calendar->_cupImage->texture().data(), calendar->_cupUnknownSprite.texture().data());
  Press("NoInternet/Retry");
  EXPECT_TRUE(offline->gameObject()->activeSelf()) << "still offline: shown again by the retry";
  EXPECT_EQ(calendar->CurrMonth(), DateTime(2026, 11, 1));
  // A month without a configured cup shows the placeholder, but needs no network for it.
  calendar->Init(DateTime(2026, 12, 1));
  EXPECT_TRUE(offline->gameObject()->activeSelf()) << "the placeholder stays";
  engine::Reachability::Override(true);
  calendar->Init(std::nullopt);
  EXPECT_FALSE(offline->gameObject()->activeSelf());
  engine::Reachability::Override(false);
}

TEST_F(CalendarTest, TheDailyCardPlaysContinuesOrOpensTheCalendar) {
  auto* tab = ui->_homeView->_home;
  auto title = [&] { return tab->_dailyTaskPlayButtonTitle->text(); };
  tab->Init();
  EXPECT_EQ(tab->_dailyTaskLabel->text(), "December 22");
  EXPECT_EQ(title(), "Play");

  Press("HomeTab/Column/Daily/Play");
  engine.Run(1.0);
  EXPECT_EQ(player().GameType, GameTypes::DailyTask);
  EXPECT_EQ(player().TaskDateCurr, kToday);
  EXPECT_FALSE(ui->_homeView->IsShow());

  ui->_homeView->Show(HomeView::Tabs::Home);
  EXPECT_EQ(title(), "Continue");

  player().TasksDone.push_back(kToday);
  tab->Init();
  EXPECT_EQ(title(), "Done");
  Press("HomeTab/Column/Daily/Play");
  EXPECT_TRUE(ui->_homeView->IsShow());
  EXPECT_EQ(ui->_homeView->CurrentTab(), HomeView::Tabs::Calendar);
}

TEST_F(CalendarTest, TextsFollowTheInterfaceLanguage) {
  auto* language = Marvolt::Common::LanguageSwitch::instance;
  ASSERT_NE(language, nullptr);
  OpenCalendar();
  calendar->Init(DateTime(2026, 12, 1));
  language->OnLanguage(true, "Russian");
  EXPECT_EQ(calendar->_monthTitle->text(), "Декабрь 2026") << "redrawn at the switch";
  EXPECT_EQ(calendar->_weekdays[0]->text(), "Пн");
  auto* description = calendar->_descriptionText->GetComponent<engine::Text>();
  EXPECT_EQ(description->text(),
            Marvolt::Common::Localization::Translate(std::string("calendar_cup_description")));
  EXPECT_NE(description->text(), "Solve every daily challenge of the month to win its cup");
  EXPECT_EQ(Find("TaskRestartView/Card/Title")->GetComponent<engine::Text>()->text(), "Сыграть ещё раз?");
  language->OnLanguage(true, "Turkish");
  calendar->Init(DateTime(2026, 8, 1));
  EXPECT_EQ(calendar->_monthTitle->text(), "Ağustos 2026");
  language->OnLanguage(true, "English");
}

}  // namespace
