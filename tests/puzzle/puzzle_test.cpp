// The picture puzzles in the whole game scene: which event the home block shows, the countdown's texts,
// the cells' looks, a press on a cell before and after the event's end, the prize after the last cell
// and the way back to the puzzle screen after a cell's game.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/localization.h"
#include "engine/core/clock.h"
#include "engine/services/localization_package.h"
#include "engine/text/composite_format.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tweens.h"
#include "game_screen/game_screen_fixture.h"
#include "sudoku/backend/puzzle_config_downloader.h"
#include "sudoku/data/data_game.h"
#include "sudoku/data/level_file.h"
#include "sudoku/puzzle/puzzle_cell_view.h"
#include "sudoku/puzzle/puzzle_controller.h"
#include "sudoku/puzzle/puzzle_got_view.h"
#include "sudoku/puzzle/puzzle_timer.h"
#include "sudoku/puzzle/puzzle_view.h"
#include "sudoku/ui/home_view.h"
#include "sudoku/ui/instant_panel.h"
#include "sudoku/ui/level_complete_view.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using Marvolt::Sudoku::GameManager;
using Marvolt::Sudoku::Profile::GameModes;
using Marvolt::Sudoku::Profile::GameTypes;
using Marvolt::Sudoku::Puzzle::PuzzleCellView;
using Marvolt::Sudoku::Puzzle::PuzzleConfig;
using Marvolt::Sudoku::Puzzle::PuzzleController;
using Marvolt::Sudoku::Puzzle::PuzzleGotView;
using Marvolt::Sudoku::Puzzle::PuzzleListConfig;
using Marvolt::Sudoku::Puzzle::PuzzleTimer;
using Marvolt::Sudoku::Puzzle::PuzzleView;

// The tests' local time: the engine's zone is UTC.
const DateTime kNow(2026, 12, 22, 12, 0, 0);

// An event of 25 cells: cell i is level i of Easy to Expert in turn, level 100 + i one step harder.
PuzzleConfig Event(const std::string& code, DateTime begin, DateTime end) {
  PuzzleConfig event;
  event.code = code;
  // The code is part of both titles, so a title on screen tells which event was chosen and in
  // which language.
  event.title.locs = {{code + " title", "en-US"}, {code + " Titel", "de-DE"}};
  event.spriteUri = "Puzzles/winter_lights_2026";
  event.dateBegin = begin;
  event.dateEnd = end;
  for (int i = 0; i < PuzzleConfig::c_cellsCount; ++i) {
    auto& cell = event.cells.emplace_back();
    // The mode repeats every four cells. Cell 5 has 5 % 4 = 1, Medium at level 5; its harder
    // variant is Hard at level 105. The + 1 stays in range because the remainder is at most 3,
    // which gives Zorva.
    cell.gameMode = static_cast<GameModes>(i % 4);
    cell.gameLevel = i;
    cell.gameMode_Difficult = static_cast<GameModes>(i % 4 + 1);
    cell.gameLevel_Difficult = 100 + i;
  }
  return event;
}

// Runs the puzzle controller, its screen and the prize view inside the game scene. Tests either
// replace the events through UseEvents or rely on the shipped configuration, and move time with
// the engine's manual clock. Screens are opened by pressing the real buttons.
class PuzzleTest : public game_screen_test::GameScreenTest {
 protected:
  PuzzleTest() {
    player().IsEducated = true;
    controller = PuzzleController::instance;
    view = engine.scene().FindObjectOfType<PuzzleView>(true);
    got = engine.scene().FindObjectOfType<PuzzleGotView>(true);
  }
  // Puts the shared localization package back to English for the tests that follow, also after an
  // early failure.
  ~PuzzleTest() override { engine::LocalizationPackage::Instance().SetCurrentLanguage("English"); }

  // The clock is not frozen by this: later Step and Run calls move it on from the given time.
  void SetClock(DateTime local) { engine.runtime().clock().SetManualLocal(local); }
  // The events as the live configuration, chosen afresh.
  void UseEvents(std::vector<PuzzleConfig> events) {
    auto config = std::make_shared<PuzzleListConfig>();
    config->puzzles = std::move(events);
    // The configuration must be in place before ReInit, which picks the current event from it.
    // Without ReInit the controller would keep its earlier choice.
    GameManager::instance->PuzzleConfigDownloader()->SetConfig(config);
    controller->ReInit();
  }
  void OpenScreen() {
    Press("HomeTab/Column/Puzzle");
    // Gives the screen time to open before a test looks at its cells.
    engine.Run(0.2);
  }
  PuzzleCellView& Cell(int i) { return *view->_cells[static_cast<std::size_t>(i)].Get(); }
  // The form under which the player stores a cell's saved game and its completion: event "press",
  // cell 5 gives "press_5".
  std::string CellKey(const std::string& code, int i) { return engine::Format("{0}_{1}", code, i); }
  bool CardShown() { return controller->gameObject()->activeSelf(); }
  // Fills the board with the solution: the game ends.
  void Solve() {
    // Goes past the normal input. The update comes after the loop so that it works on the
    // completely filled board.
    for (auto* block : board().blocks) block->num = block->andNum;
    board().UpdateAllBlockUI();
  }

  PuzzleController* controller = nullptr;
  PuzzleView* view = nullptr;
  PuzzleGotView* got = nullptr;
};

TEST_F(PuzzleTest, TheBlockShowsTheFirstOpenEventNotCompletedYet) {
  const DateTime later = kNow.AddDays(10);
  struct Case {
    const char* name;
    std::vector<PuzzleConfig> events;
    std::vector<std::string> done;
    const char* chosen;  // nullptr: none
  } cases[] = {
      {"a window that has not begun is skipped",
       {Event("soon", kNow.AddSeconds(1), later), Event("open", kNow.AddDays(-1), later)},
       {},
       "open"},
      {"an end equal to now is still open", {Event("ending", kNow.AddDays(-3), kNow)}, {}, "ending"},
      {"an end a second ago is closed",
       {Event("ended", kNow.AddDays(-3), kNow.AddSeconds(-1)), Event("open", kNow.AddDays(-1), later)},
       {},
       "open"},
      {"a begin equal to now is open", {Event("starting", kNow, later)}, {}, "starting"},
      {"of two open events the first",
       {Event("first", kNow.AddDays(-1), later), Event("second", kNow.AddDays(-2), later)},
       {},
       "first"},
      {"a completed event gives way to the next",
       {Event("first", kNow.AddDays(-1), later), Event("second", kNow.AddDays(-2), later)},
       {"first"},
       "second"},
      {"nothing open", {Event("ended", kNow.AddDays(-3), kNow.AddDays(-1))}, {}, nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetClock(kNow);
    // The completed codes and the clock are set before UseEvents, because the choice is made
    // inside that call and not at the next frame.
    player().GamesPuzzleDone = c.done;
    UseEvents(c.events);
    PuzzleConfig* chosen = controller->Puzzle();
    // With no event to show, Puzzle() is null and the emblem takes the block's place; the checks
    // further down would dereference the null.
    if (!c.chosen) {
      EXPECT_EQ(chosen, nullptr);
      EXPECT_FALSE(CardShown());
      EXPECT_TRUE(Find("HomeTab/Column/Emblem")->activeSelf()) << "the emblem stands in for the block";
      continue;
    }
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->code, c.chosen);
    EXPECT_TRUE(CardShown());
    EXPECT_FALSE(Find("HomeTab/Column/Emblem")->activeSelf());
    EXPECT_EQ(TextOf(controller->_title), std::string(c.chosen) + " title");
  }

  // The choice stays until the configuration is read again.
  SetClock(kNow);
  player().GamesPuzzleDone.clear();
  UseEvents({Event("first", kNow.AddDays(-1), later), Event("second", kNow.AddDays(-2), later)});
  ASSERT_EQ(controller->Puzzle()->code, "first");
  // Completing the current event does not change the choice by itself, so the prize and the way
  // back can still refer to it.
  player().GamesPuzzleDone.push_back("first");
  EXPECT_EQ(controller->Puzzle()->code, "first");
  controller->ReInit();
  EXPECT_EQ(controller->Puzzle()->code, "second");
  // Comparing addresses shows that the entry of the live configuration is returned, not a copy of
  // it.
  EXPECT_EQ(&controller->PuzzleConfigGet("first"), &controller->Config()->puzzles[0]);
  try {
    controller->PuzzleConfigGet("nowhere");
    // Reached only if the unknown code raised no exception, which would otherwise pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const engine::Exception& e) {
    EXPECT_STREQ(e.what(), "Not found puzzle 'nowhere'");
  }
}

TEST_F(PuzzleTest, TheCountdownShowsDaysAndHoursThenTheClockInEveryLanguage) {
  struct Case {
    TimeSpan remaining;
    const char* english;
    const char* german;
  } cases[] = {
      {TimeSpan::FromHours(2 * 24 + 21), "2d 21h", "2 T. 21 Std."},
      {TimeSpan::FromDays(1) + TimeSpan::FromMinutes(1), "1d 0h", "1 T. 0 Std."},
      {TimeSpan::FromDays(1), "1d 0h", "1 T. 0 Std."},
      {TimeSpan::FromHours(23) + TimeSpan::FromMinutes(59), "23:59:00", "23:59:00"},
      {TimeSpan::FromHours(5) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(9.6), "05:03:09",
       "05:03:09"},
      {TimeSpan::FromSeconds(0.5), "00:00:00", "00:00:00"},
  };
  auto& package = engine::LocalizationPackage::Instance();
  for (const char* language : {"English", "German"}) {
    package.SetCurrentLanguage(language);
    // Looked up after the language switch, because Text inserts the words that it is given and
    // translates nothing itself.
    const std::string day = Marvolt::Common::Localization::Translate(std::string("puzzle_day_short"));
    const std::string hour = Marvolt::Common::Localization::Translate(std::string("puzzle_hour_short"));
    for (auto& c : cases) {
      // From exactly one day upwards the text has days and whole hours, so an extra minute is
      // lost: "1d 0h". Below that it is a clock, with fractions of a second cut off: 9.6 s shows
      // as 09 and 0.5 s as 00.
      EXPECT_EQ(PuzzleTimer::Text(c.remaining, day, hour),
                language == std::string("English") ? c.english : c.german)
          << language << " " << c.remaining.ToString();
    }
  }

  // The block's countdown follows the clock and the language, and hides the block at the end.
  package.SetCurrentLanguage("English");
  SetClock(kNow);
  UseEvents({Event("short", kNow.AddDays(-1), kNow.AddSeconds(3))});
  PuzzleTimer* timer = controller->_timer.Get();
  EXPECT_EQ(TextOf(timer->_label), "00:00:03");
  // Four steps of a quarter second take the remaining time from 3 s to 2 s.
  engine.Run(1.0, 0.25);
  EXPECT_EQ(TextOf(timer->_label), "00:00:02");
  package.SetCurrentLanguage("German");
  // Counts from the engine's current time and not from kNow, since the run above has moved the
  // clock by a second.
  UseEvents({Event("long", kNow.AddDays(-1), engine::Clock::Now().AddHours(50))});
  EXPECT_EQ(TextOf(controller->_timer.Get()->_label), "2 T. 2 Std.");
  package.SetCurrentLanguage("English");
  engine.Step();
  // The step also takes a little time, so the remaining 50 hours become just under 50 and the text
  // drops from 2 to 1 hour.
  EXPECT_EQ(TextOf(controller->_timer.Get()->_label), "2d 1h") << "a language change shows at the next frame";

  UseEvents({Event("short", kNow.AddDays(-1), engine::Clock::Now().AddSeconds(2))});
  int timeUps = 0;
  timer->OnTimeUp.Add([&] { ++timeUps; });
  engine.Run(3.0, 0.25);
  // At least once is enough here; the test does not fix how often the end is announced.
  EXPECT_GE(timeUps, 1);
  EXPECT_FALSE(CardShown()) << "the block hides when its event ends";
  // The pointer taken before the events were replaced is still good: the timer belongs to the
  // block and is started again for a new event.
  EXPECT_EQ(TextOf(timer->_label), "---");
}

TEST_F(PuzzleTest, CellsShowTheirColourLockRingOrThePicture) {
  SetClock(kNow);
  const std::string code = "cells";
  UseEvents({Event(code, kNow.AddDays(-1), kNow.AddDays(9))});
  // The second key has the right cell number but another event's code, so cell 1 must remain
  // covered.
  player().GamesPuzzleCellDone = {CellKey(code, 0), CellKey("other", 1)};
  // An entry for the cell is enough to count as a started game, even with an empty record.
  player().GamesPuzzleCell[CellKey(code, 2)] = std::make_unique<Marvolt::Sudoku::Data::DataGame>();
  OpenScreen();
  ASSERT_TRUE(view->IsShown());
  const PuzzleListConfig& config = *controller->Config();

  PuzzleCellView& solved = Cell(0);
  EXPECT_EQ(solved._image.Get()->color(), (engine::Color{0, 0, 0, 0})) << "the picture shows through";
  // A completed cell cannot be played again from the screen.
  EXPECT_FALSE(solved._button.Get()->interactable());
  EXPECT_FALSE(solved._lock.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(solved._progressContainer.Get()->activeSelf());

  PuzzleCellView& covered = Cell(1);  // Medium; another event's key does not count
  EXPECT_EQ(covered._image.Get()->color(), config.CellColor(GameModes::Medium));
  EXPECT_TRUE(covered._button.Get()->interactable());
  EXPECT_TRUE(covered._lock.Get()->gameObject()->activeSelf());
  EXPECT_EQ(covered._lock.Get()->color(), (engine::Color{1, 1, 1, 1}));
  // The ring belongs to a saved game; a cell without one shows its lock alone.
  EXPECT_FALSE(covered._progressContainer.Get()->activeSelf());

  PuzzleCellView& started = Cell(2);
  // Progress runs to 100, while the ring's fill runs to 1, so 50 has to arrive there as 0.5.
  EXPECT_FLOAT_EQ(started.Progress(), 50);
  EXPECT_FLOAT_EQ(started._progress.Get()->fillAmount(), 0.5f);
  EXPECT_TRUE(started._progressContainer.Get()->activeSelf());

  PuzzleCellView& blue = Cell(3);  // Expert: a grey lock on blue
  EXPECT_EQ(blue._image.Get()->color(), config.CellColor(GameModes::Expert));
  EXPECT_EQ(blue._lock.Get()->color(), (engine::Color{0.3f, 0.3f, 0.3f, 1}));

  // With harder puzzles every cell takes its difficult variant's colour.
  player().SetIsDifficulty(true);
  // The cells take their colours in Init, so the screen has to go through it again after the
  // setting has changed.
  view->Init();
  engine.Run(0.2);
  // One step harder for each: Medium becomes Hard, and Expert becomes Zorva. The completed cell
  // stays clear whatever the setting.
  EXPECT_EQ(Cell(1)._image.Get()->color(), config.CellColor(GameModes::Hard));
  EXPECT_EQ(Cell(3)._image.Get()->color(), config.CellColor(GameModes::Zorva));
  EXPECT_EQ(Cell(0)._image.Get()->color(), (engine::Color{0, 0, 0, 0}));
  player().SetIsDifficulty(false);
}

TEST_F(PuzzleTest, ACellStartsItsLevelAndASavedGameAtItsMistakeLimitRestarts) {
  SetClock(kNow);
  const std::string code = "press";
  UseEvents({Event(code, kNow.AddDays(-1), kNow.AddDays(9))});

  struct Case {
    const char* name;
    bool difficult;
    int cell;
    int savedErrors;  // -1: no saved game
    GameModes mode;
    int level;
    bool continued;
  } cases[] = {
      {"a fresh cell", false, 5, -1, GameModes::Medium, 5, false},
      {"a fresh cell with harder puzzles", true, 5, -1, GameModes::Hard, 105, false},
      {"a saved game below its limit continues", false, 6, 2, GameModes::Hard, 6, true},
      {"a saved game at its limit restarts", false, 7, 3, GameModes::Expert, 7, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    player().SetIsDifficulty(c.difficult);
    const std::string key = CellKey(code, c.cell);
    // The first two cases use the same cell, so a game kept from the first must not turn the
    // second into a continued one.
    player().GamesPuzzleCell.erase(key);
    if (c.savedErrors >= 0) {
      // The saved board is loaded from the same mode and level that the cell stands for, so a
      // continued game passes the level check below.
      auto saved = std::make_unique<Marvolt::Sudoku::Data::DataGame>(
          Marvolt::Sudoku::Data::LevelFile::Load(c.mode, c.level));
      // With a limit of 3, two mistakes leave the game playable and it continues; three have used
      // it up, and the cell starts over.
      saved->errors = c.savedErrors;
      saved->errorsMax = 3;
      saved->time = TimeSpan::FromSeconds(600);
      player().GamesPuzzleCell[key] = std::move(saved);
    }
    // The case before ended inside a game; the home tab has to be back before the puzzle block can
    // be pressed.
    ui->_homeView->Show(Marvolt::Sudoku::UI::HomeView::Tabs::Home);
    OpenScreen();
    Cell(c.cell)._button.Get()->Press();
    engine.Step();
    EXPECT_FALSE(view->IsShown());
    EXPECT_EQ(player().GameType, GameTypes::PuzzleCell);
    // An unset key turns into an empty text and fails the comparison, where reading it directly
    // would throw.
    EXPECT_EQ(player().GamePuzzleCellKeyCurr.value_or(""), key);
    EXPECT_EQ(player().ModePuzzle, c.mode);
    EXPECT_EQ(board().game_level, c.level);
    EXPECT_FALSE(player().IsPause());
    ASSERT_NE(record(), nullptr);
    // A restarted game counts its mistakes from zero; a continued one keeps the two it was saved
    // with.
    EXPECT_EQ(record()->errors, c.continued ? c.savedErrors : 0);
    // The ten saved minutes tell the two apart. The comparison is not for equality, since a
    // running game may already have added some time.
    EXPECT_EQ(record()->time >= TimeSpan::FromSeconds(600), c.continued);
  }
  player().SetIsDifficulty(false);
}

TEST_F(PuzzleTest, APressAfterTheEndOnlyShakesTheClosedLabel) {
  SetClock(kNow);
  UseEvents({Event("closing", kNow.AddDays(-1), kNow.AddSeconds(1))});
  OpenScreen();
  auto* closed = view->_eventClosedLabel.Get();
  EXPECT_FALSE(closed->gameObject()->activeSelf());
  // The event ends while its screen is open, so the label has to appear without reopening it.
  engine.Run(2.0, 0.25);
  EXPECT_TRUE(closed->gameObject()->activeSelf()) << "the countdown's end shows the label";

  // Taken before the first press, while the label is at rest, to compare with its place after the
  // shaking.
  const engine::Vector2 home = closed->rectTransform()->anchoredPosition();
  Cell(4)._button.Get()->Press();
  engine.Step();
  EXPECT_TRUE(view->IsShown());
  EXPECT_EQ(player().GameType, GameTypes::Regular) << "no game starts";
  EXPECT_FALSE(player().GamePuzzleCellKeyCurr.has_value());
  EXPECT_TRUE(engine::Tweens::IsTweening(closed->rectTransform()));
  // The label may be off its place at this moment. If the second shake took that as its starting
  // point, the label would end up shifted.
  Cell(4)._button.Get()->Press();  // a second press while shaking
  // Long enough for the shaking to finish, in small steps so that the movement is really played
  // through.
  engine.Run(1.2, 0.05);
  EXPECT_FALSE(engine::Tweens::IsTweening(closed->rectTransform()));
  EXPECT_EQ(closed->rectTransform()->anchoredPosition(), home) << "the label comes back to its place";
}

TEST_F(PuzzleTest, TheLastCellAddsTheCodeOnceAndThePrizeFollowsTheWinDialogByTwoSeconds) {
  // The shipped event of the day.
  const std::string code = "winter_lights_2026";
  // No clock or events are set in this test, so it depends on the scene's starting time lying
  // inside this event.
  ASSERT_EQ(controller->Puzzle()->code, code);
  // Cells 0 to 23 are marked as completed, which leaves cell 24 as the last one.
  for (int i = 0; i < 24; ++i) player().GamesPuzzleCellDone.push_back(CellKey(code, i));
  OpenScreen();
  Cell(24)._button.Get()->Press();
  // Lets the cell's game get going before the board is filled.
  engine.Run(1.0);
  Solve();
  auto* complete = ui->_levelCompleteView;
  double waited = 0;
  // The two seconds count from the dialog's appearance, so the test looks for that moment in steps
  // of 0.05 s. The limit of 5 s keeps a dialog that never opens from hanging the test.
  while (!Marvolt::Sudoku::UI::InstantPanel::IsShown(complete->_canvasGroup.Get()) && waited < 5) {
    engine.Step(0.05);
    waited += 0.05;
  }
  ASSERT_LT(waited, 5) << "the win dialog opens";
  // 1.9 s is just short of the delay; the further 0.2 s below makes 2.1 s and passes it.
  engine.Run(1.9, 0.05);
  EXPECT_FALSE(got->IsShown()) << "not before 2 s";
  engine.Run(0.2, 0.05);
  ASSERT_TRUE(got->IsShown());
  EXPECT_EQ(TextOf(got->_title), "Winter Lights");
  EXPECT_TRUE(got->_image.Get()->enabled()) << "the picture is shown";
  const auto& done = player().GamesPuzzleDone;
  // Counting the entries, not just finding one, shows that the completion was not recorded twice.
  EXPECT_EQ(std::count(done.begin(), done.end(), code), 1);

  // Continue leads home, where the next event (none is open yet) replaces the completed one only
  // after a new reading of the configuration.
  Press("LevelCompleteView/Card/Continue");
  EXPECT_TRUE(ui->_homeView->IsShow());
  EXPECT_FALSE(view->IsShown());
}

TEST_F(PuzzleTest, ACellsWinLeadsBackToThePuzzleScreenWithTheCellClear) {
  const std::string code = "winter_lights_2026";
  OpenScreen();
  Cell(0)._button.Get()->Press();
  engine.Run(1.0);
  Solve();
  // Leaves time for the win dialog to open, so that its Continue button can be pressed.
  engine.Run(1.5, 0.05);
  Press("LevelCompleteView/Card/Continue");
  engine.Run(0.2);
  EXPECT_TRUE(ui->_homeView->IsShow());
  ASSERT_TRUE(view->IsShown()) << "the puzzle screen over the home screen";
  // The screen has read the new completion while opening: the cell is clear without a call to Init
  // from the test.
  EXPECT_EQ(Cell(0)._image.Get()->color(), (engine::Color{0, 0, 0, 0}));
  EXPECT_TRUE(player().IsPause()) << "closing it keeps the home screen's pause";
  Press("PuzzleView/Card/Close");
  EXPECT_FALSE(view->IsShown());
  EXPECT_TRUE(player().IsPause());

  // The header's return button of a cell's game goes back to the puzzle screen as well.
  OpenScreen();
  // This game is left unfinished, so the way back does not depend on a win.
  Cell(1)._button.Get()->Press();
  engine.Run(0.5);
  Press("Header/Return");
  EXPECT_TRUE(view->IsShown());

  // Without a current event the return shows the home screen alone.
  Press("PuzzleView/Card/Close");
  // An empty list leaves the controller without an event, so ReturnToPuzzle has no puzzle to open
  // and must stop at the home screen.
  UseEvents({});
  ui->ReturnToPuzzle();
  engine.Step();
  EXPECT_TRUE(ui->_homeView->IsShow());
  EXPECT_FALSE(view->IsShown());
}

TEST_F(PuzzleTest, ADownloadedConfigurationIsChosenFromAfreshAndAMissingPictureOffersARetry) {
  SetClock(kNow);
  ASSERT_EQ(controller->Puzzle()->code, "winter_lights_2026");
  // As the downloader announces a new document.
  auto config = std::make_shared<PuzzleListConfig>();
  PuzzleConfig remote = Event("remote", kNow.AddDays(-1), kNow.AddDays(5));
  // This picture is not among the built-in ones and has to be fetched. The test counts on that
  // failing.
  remote.spriteUri = "http://127.0.0.1:9/pictures/remote.png";
  config->puzzles.push_back(remote);
  auto* downloader = GameManager::instance->PuzzleConfigDownloader();
  downloader->SetConfig(config);
  // ReInit is not called here, unlike in UseEvents: the new choice below must come from the
  // controller's reaction to this event.
  downloader->OnLoad.Invoke(config);
  ASSERT_NE(controller->Puzzle(), nullptr);
  EXPECT_EQ(controller->Puzzle()->code, "remote");
  EXPECT_EQ(TextOf(controller->_title), "remote title");

  // Offline, the screen shows the placeholder with the offline message; the cells still work.
  OpenScreen();
  EXPECT_TRUE(Find("PuzzleView/Card/Layout/PuzzleNoInternet")->activeSelf());
  EXPECT_TRUE(view->_image.Get()->enabled()) << "the placeholder stands in for the picture";
  // The image is switched on although the event has no picture of its own, so what it shows can
  // only be the placeholder.
  EXPECT_FALSE(controller->Puzzle()->sprite.Valid());
  Cell(0)._button.Get()->Press();
  engine.Step();
  // The press starts the cell's game under the downloaded event's code, without waiting for its
  // picture.
  EXPECT_EQ(player().GamePuzzleCellKeyCurr.value_or(""), "remote_0");
}

}  // namespace
