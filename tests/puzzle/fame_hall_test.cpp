// The hall of fame in the whole game scene: year blocks newest first with a later year appended, the
// twelve cups of a year in their won or not-won look, month names that follow the language, a cup that
// opens the calendar, and one award per completed picture puzzle that is still configured.
#include "sudoku/tasks/fame_hall.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/language_switch.h"
#include "engine/core/game_object.h"
#include "engine/services/localization_package.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "game_screen/game_screen_fixture.h"
#include "sudoku/puzzle/puzzle_controller.h"
#include "sudoku/tasks/cup.h"
#include "sudoku/tasks/cups_year.h"
#include "sudoku/tasks/task_calendar_view.h"
#include "sudoku/ui/home_view.h"

namespace {

using engine::DateTime;
using Marvolt::Sudoku::Tasks::Cup;
using Marvolt::Sudoku::Tasks::CupsYear;
using Marvolt::Sudoku::Tasks::FameHall;
using Marvolt::Sudoku::Tasks::MonthConfig;
using Marvolt::Sudoku::Tasks::TaskCalendarView;
using Marvolt::Sudoku::Tasks::TasksConfig;
using Marvolt::Sudoku::UI::HomeView;

// Drives the hall of fame through the header's button and reads back the blocks and cups that it
// built. Configured months come from the calendar's configuration, won cups and completed puzzles
// from the player, and all of these must be set before the hall is opened. Year blocks are kept
// from one opening to the next and brought up to date, whereas awards are rebuilt, which is why
// the tests close and reopen the hall after a change.
std::shared_ptr<TasksConfig> Months(const std::vector<std::pair<int, int>>& yearMonths) {
  auto config = std::make_shared<TasksConfig>();
  for (auto [year, month] : yearMonths) {
    MonthConfig& entry = config->months.emplace_back();
    entry.year = year;
    entry.month = month;
    // Months below ten get a leading zero: month 5 gives "Cups/cup_05".
    entry.cupUri = "Cups/cup_" + std::string(month < 10 ? "0" : "") + std::to_string(month);
  }
  return config;
}

// Holds the hall and the calendar of the running scene and offers readers for what the hall has
// built. They go through the placement's children, so they report the order on screen.
class FameHallTest : public game_screen_test::GameScreenTest {
 protected:
  FameHallTest() {
    player().IsEducated = true;
    hall = FameHall::instance;
    calendar = engine.scene().FindObjectOfType<TaskCalendarView>(true);
  }
  // The localization package is shared by the whole process, so a German test would otherwise
  // leave its language to the tests after it. The destructor also runs when an assertion has ended
  // a test early.
  ~FameHallTest() override { engine::LocalizationPackage::Instance().SetCurrentLanguage("English"); }

  void Open() {
    Press("Header/FameHall");
    engine.StepFrames(2, 1.0 / 60);
  }
  void Close() { Press("FameHall/Card/Close"); }
  // The years of the blocks in their order on the cups tab.
  std::vector<int> BlockYears() {
    std::vector<int> years;
    engine::GameObject* placement = hall->_cupsYearPlacement.Get();
    for (std::size_t i = 0; i < placement->ChildCount(); ++i) {
      // Children without a CupsYear component are not year blocks and are passed over.
      if (auto* block = placement->Child(i)->GetComponent<CupsYear>()) years.push_back(block->_year);
    }
    return years;
  }
  // Throws if the hall has built no block for the year, which fails the test at this point.
  CupsYear* Block(int year) { return hall->CupsYearInstances().at(year); }
  std::vector<Cup*> Awards() {
    std::vector<Cup*> awards;
    engine::GameObject* content = hall->_awardsContent.Get();
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
      engine::GameObject* child = content->Child(i);
      // Awards from an earlier opening may still hang under the content while they wait for their
      // removal; counting them would give too many.
      if (!child->IsDestroying()) awards.push_back(child->GetComponent<Cup>());
    }
    return awards;
  }

  FameHall* hall = nullptr;
  TaskCalendarView* calendar = nullptr;
};

TEST_F(FameHallTest, YearsAreListedNewestFirstAndALaterYearIsAppended) {
  EXPECT_TRUE(Find("Header/FameHall")->activeInHierarchy()) << "the header shows the trophy at home";
  calendar->SetConfig(Months({{2023, 1}, {2023, 2}, {2023, 3}, {2024, 5}}));
  // A won cup is stored as the last day of its month, the same date that the cup carries in DT.
  player().TaskMonthCups = {DateTime(2023, 1, 31)};
  Open();
  ASSERT_TRUE(hall->IsShown());
  // The configuration lists 2023 first, so the order 2024, 2023 comes from the hall's own sorting.
  EXPECT_EQ(BlockYears(), (std::vector<int>{2024, 2023}));
  EXPECT_TRUE(hall->_cups.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(hall->_awards.Get()->gameObject()->activeSelf());

  const auto& cups = Block(2023)->Cups();
  // The checks below index up to 11, so a wrong size has to stop the test here.
  ASSERT_EQ(cups.size(), 12u);
  EXPECT_EQ(TextOf(Block(2023)->_captionText), "2023");
  for (std::size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    // Months 1 to 3 of 2023 are in the configuration. The other nine still get a cup with a date
    // and a title, but no picture.
    const bool configured = i < 3;
    EXPECT_EQ(cups[i]->DT,
              DateTime(2023, static_cast<int>(i) + 1, DateTime::DaysInMonth(2023, static_cast<int>(i) + 1)));
    EXPECT_EQ(cups[i]->_image.Get()->enabled(), configured) << "only configured months have a picture";
    const engine::Color won{1, 1, 1, 1};
    // January is won and plain white. A month that is configured but not won has the same disabled
    // colour as one that is not configured.
    EXPECT_EQ(cups[i]->_image.Get()->color(), i == 0 ? won : cups[i]->_disableColor);
  }
  EXPECT_EQ(TextOf(cups[0]->_title), "January");
  EXPECT_EQ(TextOf(cups[11]->_title), "December");

  // A cup won meanwhile, a new year and a language switch show at the next opening.
  Close();
  player().TaskMonthCups.push_back(DateTime(2023, 2, 28));
  calendar->SetConfig(Months({{2023, 2}, {2024, 5}, {2025, 1}}));
  Marvolt::Common::LanguageSwitch::instance->OnLanguage(true, "German");
  Open();
  // 2025 goes to the end although it is the newest, because the existing blocks keep their places.
  // 2023 stays even though two of its months have left the configuration.
  EXPECT_EQ(BlockYears(), (std::vector<int>{2024, 2023, 2025}));
  EXPECT_EQ(Block(2023)->Cups()[1]->_image.Get()->color(), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(TextOf(Block(2023)->Cups()[0]->_title), "Januar");
  EXPECT_EQ(TextOf(Block(2025)->Cups()[2]->_title), "März");
}

TEST_F(FameHallTest, AMonthCupOpensTheCalendarAtItsMonth) {
  calendar->SetConfig(Months({{2026, 10}, {2026, 11}, {2026, 12}}));
  Open();
  // Cups are indexed from zero, so 9 is October.
  Cup* october = Block(2026)->Cups()[9];
  october->_button.Get()->Press();
  engine.Step();
  EXPECT_FALSE(hall->IsShown());
  EXPECT_TRUE(ui->_homeView->IsShow());
  EXPECT_EQ(ui->_homeView->CurrentTab(), HomeView::Tabs::Calendar);
  // The cup's own date is 31 October, while the calendar names its current month by the first day.
  EXPECT_EQ(calendar->CurrMonth(), DateTime(2026, 10, 1));
}

TEST_F(FameHallTest, EveryCompletedPuzzleStillConfiguredHasAnAwardThatCannotBePressed) {
  Open();
  Find("FameHall/Card/Tabs/AwardsTab")->GetComponent<engine::Toggle>()->SetIsOn(true);
  engine.Step();
  EXPECT_TRUE(hall->_awards.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(hall->_cups.Get()->gameObject()->activeSelf());
  // No puzzle is completed on this profile yet, so the hint for an empty tab must be visible.
  EXPECT_TRUE(Awards().empty());
  EXPECT_TRUE(hall->_awardsEmpty.Get()->activeSelf()) << "an empty tab says how to earn an award";

  Close();
  // Completed in another order than the configuration's, and one event that is no longer configured.
  player().GamesPuzzleDone = {"frozen_fjord_2027", "gone_2025", "winter_lights_2026"};
  Open();
  engine.Step();
  std::vector<Cup*> awards = Awards();
  // Three codes are stored as completed, but "gone_2025" has no configuration to take a title or
  // picture from and is left out.
  ASSERT_EQ(awards.size(), 2u);
  EXPECT_EQ(TextOf(awards[0]->_title), "Winter Lights") << "in the configuration's order";
  EXPECT_EQ(TextOf(awards[1]->_title), "Frozen Fjord");
  for (Cup* award : awards) {
    EXPECT_FALSE(award->_button.Get()->interactable());
    EXPECT_TRUE(award->_image.Get()->enabled()) << "the built-in picture is shown";
  }
  EXPECT_FALSE(hall->_awardsEmpty.Get()->activeSelf());
  EXPECT_TRUE(hall->_awards.Get()->gameObject()->activeSelf()) << "the tab stays as it was";

  // Awards are built afresh at every opening.
  Close();
  player().GamesPuzzleDone = {"winter_lights_2026"};
  Open();
  engine.Step();
  // One, not three: the two awards of the opening before are gone or marked for destruction, and
  // Awards() skips the latter.
  EXPECT_EQ(Awards().size(), 1u);
}

}  // namespace
