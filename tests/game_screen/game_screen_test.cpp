// The game screen: its label texts, the clock, the home screen's first new game, pause and resume,
// the difficulty chooser's locks and the lose dialog.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/game_core.h"
#include "engine/text/time_span.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game_screen_fixture.h"
#include "sudoku/ui/lose_view.h"
#include "sudoku/ui/new_game_mode_button.h"
#include "sudoku/ui/new_game_view.h"
#include "sudoku/ui/pause_game_view.h"
#include "sudoku/ui/width_layout.h"

namespace game_screen_test {
namespace {

using Marvolt::Sudoku::Data::DataGame;

// Checks the game screen at two levels. The plain tests pass hand-made records, built by this
// helper, to the label formatters and the width rule and need no engine. The fixture tests start a
// game in the full scene, press its widgets, run frames of chosen length and compare the saved
// record, the pause state and the labels, which have to agree. The last test repeats the setup on
// a wide screen to check the layout.
DataGame Game(int errors, int errorsMax, int pts, double seconds) {
  DataGame g;
  g.errors = errors;
  g.errorsMax = errorsMax;
  g.pts = pts;
  g.time = engine::TimeSpan::FromSeconds(seconds);
  return g;
}

TEST(GameLabels, ErrorsText) {
  struct Case {
    std::string word;
    int errors, max;
    const char* expected;
  } cases[] = {
      {"", 1, 3, "Errors: 1/3"},
      {"Errors", 0, 3, "Errors: 0/3"},
      {"Fehler", 3, 4, "Fehler: 3/4"},
  };
  for (const auto& c : cases) {
    DataGame g = Game(c.errors, c.max, 0, 0);
    EXPECT_EQ(MainUI::ErrorsText(c.word, &g), c.expected) << c.word;
  }
  // Without a game the label is blank, not "0/0".
  EXPECT_EQ(MainUI::ErrorsText("Errors", nullptr), "");
}

TEST(GameLabels, ScoreText) {
  struct Case {
    std::string word;
    bool autoCheck;
    bool hasGame;
    int pts;
    const char* expected;
  } cases[] = {
      {"Score", true, true, 120, "Score: 120"},
      {"", true, true, 0, "Score: 0"},
      {"Score", false, true, 120, "Score: ---"},
      {"Punkte", false, false, 0, "Punkte: ---"},
      {"Score", true, false, 0, ""},
  };
  for (const auto& c : cases) {
    DataGame g = Game(0, 3, c.pts, 0);
    EXPECT_EQ(MainUI::ScoreText(c.word, c.autoCheck, c.hasGame ? &g : nullptr), c.expected)
        << c.word << " " << c.autoCheck << " " << c.hasGame;
  }
}

TEST(GameLabels, TimeText) {
  struct Case {
    double seconds;
    const char* expected;
  } cases[] = {
      {0, "00:00:00"},
      {7 * 60 + 42, "00:07:42"},
      {3 * 3600 + 5, "03:00:05"},
      {86400 + 2 * 3600 + 3 * 60 + 4, "1.02:03:04"},
  };
  for (const auto& c : cases) {
    DataGame g = Game(0, 3, 0, c.seconds);
    EXPECT_EQ(MainUI::TimeText(&g), c.expected) << c.seconds;
  }
  EXPECT_EQ(MainUI::TimeText(nullptr), "");
}

TEST(WidthLayoutRule, WidthFor) {
  struct Case {
    bool padding;
    float paddingValue;
    bool maxWidth;
    float maxValue;
    float parent, current, expected;
  } cases[] = {
      {true, 15, false, 0, 1080, 500, 1050},
      {true, 15, true, 1000, 1080, 500, 1000},
      {false, 15, true, 400, 1080, 500, 400},
      {false, 0, false, 0, 1080, 500, 500},
  };
  for (const auto& c : cases) {
    Marvolt::Sudoku::UI::WidthLayout w;
    w.padding = c.padding;
    w.paddingValue = c.paddingValue;
    w.maxWidth = c.maxWidth;
    w.maxWidthValue = c.maxValue;
    EXPECT_FLOAT_EQ(w.WidthFor(c.parent, c.current), c.expected);
  }
}

TEST_F(GameScreenTest, StartsOnTheHomeScreenPaused) {
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(ui->_homeView, nullptr);
  EXPECT_TRUE(ui->_homeView->IsShow());
  EXPECT_EQ(ui->_homeView->CurrentTab(), Marvolt::Sudoku::UI::HomeView::Tabs::Home);
  // The home screen counts as a pause, which keeps the clock from running behind it.
  EXPECT_TRUE(player().IsPause());
  EXPECT_EQ(ui->_header->Mode(), Marvolt::Sudoku::UI::Header::Modes::Default);
  // A fresh profile has nothing to continue.
  EXPECT_FALSE(Find("HomeTab/Column/Continue")->activeSelf());
  EXPECT_FALSE(Find("Header/Return")->activeSelf());
  EXPECT_TRUE(Find("Header/Rank")->activeSelf());
}

// With no game played yet, the button starts one directly; the chooser only comes with a second
// new game.
TEST_F(GameScreenTest, NewGameOnAFreshProfileStartsEasyLevelZero) {
  StartFirstGame();
  ASSERT_NE(record(), nullptr);
  EXPECT_EQ(record()->Mode, GameModes::Easy);
  EXPECT_EQ(record()->Level, 0);
  EXPECT_FALSE(player().IsPause());
  EXPECT_FALSE(ui->_homeView->IsShow());
  EXPECT_EQ(ui->_header->Mode(), Marvolt::Sudoku::UI::Header::Modes::InGame);
  EXPECT_TRUE(Find("Header/Return")->activeSelf());
  EXPECT_TRUE(Find("Header/Pause")->activeSelf());
  EXPECT_FALSE(Find("Header/Rank")->activeSelf());
  EXPECT_EQ(TextOf(ui->_modeLabel), "Easy");
  EXPECT_EQ(TextOf(ui->_errorsLabel), "Errors: 0/3");
  EXPECT_EQ(TextOf(ui->_ptsLabel), "Score: 0");
}

TEST_F(GameScreenTest, ClockCountsUnpausedSecondsAndSaves) {
  StartFirstGame();
  // At most one second per frame, and one per second of play however the frames fall.
  struct Case {
    // The bounds leave a second of play for the fraction of a second in progress when a run starts
    // or ends. The long frames are exact: 10 seconds in frames of 2 make 5 frames, each worth one
    // second at most, so exactly 5 are added.
    double frame, total, min, max;
  } cases[] = {{1.0 / 60, 6.0, 5, 6}, {0.25, 5.0, 4, 5}, {2.0, 10.0, 5, 5}};
  for (const auto& c : cases) {
    // The cases share one game, so each measures only what it added itself.
    const double before = record()->time.TotalSeconds();
    engine.Run(c.total, c.frame);
    const double added = record()->time.TotalSeconds() - before;
    EXPECT_GE(added, c.min) << c.frame;
    EXPECT_LE(added, c.max) << c.frame;
    EXPECT_EQ(TextOf(ui->_timeLabel), MainUI::TimeText(record()));
  }

  ui->PauseGame();
  const double paused = record()->time.TotalSeconds();
  // Ten frames of a full second would each tick a running clock.
  engine.StepFrames(10, 1.0);
  EXPECT_EQ(record()->time.TotalSeconds(), paused);

  // The profile on disk has the clock's last tick.
  std::ifstream file(Marvolt::Core::GameCore::FilePath_Profile());
  ASSERT_TRUE(file.good());
  std::stringstream text;
  text << file.rdbuf();
  // Searches the raw file for the time as text, so the test does not depend on the layout of the
  // profile.
  EXPECT_NE(text.str().find(record()->time.ToString()), std::string::npos) << record()->time.ToString();

  ui->ResumeGame();
  // Two frames of a second leave room for at least one tick, even if the first only picks the
  // clock up again.
  engine.StepFrames(2, 1.0);
  EXPECT_GT(record()->time.TotalSeconds(), paused);
}

TEST_F(GameScreenTest, ASleepingLoopWakesForEverySecondOfTheClockAndNotWhilePaused) {
  StartFirstGame();
  engine.Run(1.0);
  // As the main loop does: sleep until the engine says something is due, then step.
  auto sleepAndStep = [&] {
    // Infinity means that nothing is scheduled. No step is taken then, and the caller sees the
    // infinity as the result.
    double due = engine.runtime().SecondsUntilDue();
    // Steps slightly past the due time so that rounding cannot leave it just ahead: due in 0.4
    // steps 0.401 seconds. The lower limit of one frame keeps something due at once from giving a
    // step of almost nothing.
    if (!std::isinf(due)) engine.Step(std::max(due, 1.0 / 60) + 0.001);
    return due;
  };
  const double before = record()->time.TotalSeconds();
  // No sleep may be longer than a second, or the clock would skip a tick. An infinite wait fails
  // here as well.
  for (int i = 0; i < 20; ++i) ASSERT_LE(sleepAndStep(), 1.001) << "the clock must wake the loop";
  // Other things can wake the loop between ticks, so twenty steps need not make twenty seconds.
  EXPECT_GE(record()->time.TotalSeconds() - before, 4) << "the clock ticked while the loop slept";

  ui->PauseGame();
  // Animations still running after the pause may ask for more frames; they get up to 60 steps to
  // finish before the loop has to fall silent.
  for (int i = 0; i < 60 && !std::isinf(sleepAndStep()); ++i) {
  }
  EXPECT_TRUE(std::isinf(engine.runtime().SecondsUntilDue())) << "a paused game sleeps for good";
}

TEST_F(GameScreenTest, PauseCoversTheBoardAndATapResumes) {
  StartFirstGame();
  engine::GameObject* overlay = Find("Game/PauseView");
  EXPECT_FALSE(overlay->activeSelf());
  Press("Header/Pause");
  EXPECT_TRUE(player().IsPause());
  EXPECT_TRUE(overlay->activeSelf());
  // The covers get time to come up before all cells are checked.
  engine.Run(0.5);
  for (auto* b : board().blocks) ASSERT_TRUE(b->upperBg->enabled()) << "a cell is not covered";

  // The overlay itself is the button, so a tap anywhere on it resumes.
  Press("Game/PauseView");
  EXPECT_FALSE(player().IsPause());
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(GameScreenTest, PauseRestartStartsTheLevelAfresh) {
  StartFirstGame();
  const int cell = OpenCell();
  Enter(cell, WrongDigit(cell));
  // The mistake has to be on record first, or the zero after the restart would prove nothing.
  ASSERT_EQ(record()->errors, 1);
  Press("Header/Pause");
  Press("Game/PauseView/Card/Restart");
  engine.Run(1.0);
  EXPECT_FALSE(player().IsPause());
  EXPECT_EQ(record()->errors, 0);
  // Restart keeps the level, unlike a new game, and empties the cell that was filled.
  EXPECT_EQ(record()->Level, 0);
  EXPECT_EQ(board().blocks[static_cast<std::size_t>(cell)]->num, 0);
}

TEST_F(GameScreenTest, ReturnShowsHomeWithContinueNamingTheGame) {
  StartFirstGame();
  // Puts some seconds on the clock, so that Continue has a time other than zero to show.
  engine.StepFrames(3, 1.0);
  Press("Header/Return");
  EXPECT_TRUE(ui->_homeView->IsShow());
  EXPECT_TRUE(player().IsPause());
  EXPECT_TRUE(Find("HomeTab/Column/Continue")->activeSelf());
  auto* details = Find("Continue/Details")->GetComponent<engine::Text>();
  EXPECT_EQ(details->text(), "Easy · " + record()->time.ToString());

  const double time = record()->time.TotalSeconds();
  Press("HomeTab/Column/Continue");
  EXPECT_FALSE(ui->_homeView->IsShow());
  EXPECT_FALSE(player().IsPause());
  // The game goes on where it was: the first frame after the pause may tick once.
  EXPECT_GE(record()->time.TotalSeconds(), time);
  EXPECT_LE(record()->time.TotalSeconds(), time + 1);
}

TEST_F(GameScreenTest, SecondNewGameOpensTheChooserWithLocks) {
  StartFirstGame();
  Press("Header/Return");
  Press("HomeTab/Column/NewGame");
  auto* chooser = ui->_newGameView;
  // Gives the chooser time to open.
  engine.Run(0.6);
  EXPECT_TRUE(chooser->IsVisible());
  struct Case {
    int mode;
    bool locked;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, true}};
  for (const auto& c : cases) {
    auto* button = chooser->_modeButtons[static_cast<std::size_t>(c.mode)];
    EXPECT_EQ(button->IsLocked(), c.locked) << c.mode;
    // A locked button must also refuse input, not just look locked.
    EXPECT_EQ(button->Button()->IsInteractable(), !c.locked) << c.mode;
  }
  // Each hint names the difficulty just below its own, so the modes open one after another.
  EXPECT_EQ(chooser->_modeButtons[1]->_hint->text(), "Win 1 easy game to unlock");
  EXPECT_EQ(chooser->_modeButtons[2]->_hint->text(), "Win 1 medium game to unlock");

  chooser->_modeButtons[0]->Button()->Press();
  engine.Run(1.0);
  EXPECT_EQ(record()->Mode, GameModes::Easy);
  // The level moves on even though level 0 was left unfinished.
  EXPECT_EQ(record()->Level, 1);
  EXPECT_FALSE(player().IsPause());
}

TEST_F(GameScreenTest, MistakeLimitOpensLoseAndRestartResumes) {
  StartFirstGame();
  auto* lose = ui->_loseView;
  const int cell = OpenCell();
  const int right = board().blocks[static_cast<std::size_t>(cell)]->andNum;
  int entered = 0;
  // Puts three different wrong digits into the same cell, passing over the answer because it would
  // not count as a mistake. With 2 as the answer, the digits are 1, 3 and 4.
  for (int digit = 1; digit <= 9 && entered < 3; ++digit) {
    if (digit == right) continue;
    Enter(cell, digit);
    ++entered;
  }
  // Mistakes add up per entry and not per cell, so one cell is enough to reach the limit of 3.
  ASSERT_EQ(record()->errors, 3);
  EXPECT_EQ(TextOf(ui->_errorsLabel), "Errors: 3/3");
  EXPECT_TRUE(lose->IsShown());
  EXPECT_TRUE(player().IsPause());

  Press("LoseView/Card/Restart");
  engine.Run(1.0);
  EXPECT_FALSE(lose->IsShown());
  EXPECT_FALSE(player().IsPause());
  EXPECT_EQ(record()->errors, 0);
  EXPECT_EQ(TextOf(ui->_errorsLabel), "Errors: 0/3");
}

TEST_F(GameScreenTest, ScoreFollowsAutoCheckSetting) {
  StartFirstGame();
  ui->PtsAdd(25);
  EXPECT_EQ(record()->pts, 25);
  ui->PtsAdd(-30);
  // The score stops at zero: 25 - 30 gives 0, not -5. The next 10 points therefore make 10, with
  // no debt carried over.
  EXPECT_EQ(record()->pts, 0);
  ui->PtsAdd(10);
  EXPECT_EQ(TextOf(ui->_ptsLabel), "Score: 10");
  player().IsAutoCheckMistakes = false;
  // The flag was set directly in the profile, so the handler that the settings would trigger is
  // called by hand.
  ui->Setting_OnIsAutoCheckMistakesChange();
  // Switching auto-check off wipes the points from the record as well; the dashes do not merely
  // hide them.
  EXPECT_EQ(record()->pts, 0);
  EXPECT_EQ(TextOf(ui->_ptsLabel), "Score: ---");
}

class LandscapeGameScreenTest : public GameScreenTest {
 protected:
  // Swaps the fixture's default portrait size, so the scene is laid out for a wide screen from its
  // first frame.
  LandscapeGameScreenTest() : GameScreenTest(1920, 1080) {}
};

TEST_F(LandscapeGameScreenTest, BoardLeftAndPadAsABlockOnTheRight) {
  StartFirstGame();
  engine.Step();
  const engine::Rect boardRect = engine::RectTransform::Of(Find("Game/Board"))->ScreenRect();
  const engine::Rect pad = engine::RectTransform::Of(Find("Game/Numbers"))->ScreenRect();
  const engine::Rect actions = engine::RectTransform::Of(Find("Game/Actions"))->ScreenRect();
  // The left edge of the pad lies beyond the right edge of the board, so the two cannot overlap.
  EXPECT_GT(pad.x, boardRect.x + boardRect.w);
  EXPECT_GT(actions.x, boardRect.x + boardRect.w);
  EXPECT_NEAR(pad.w, pad.h, 1);  // 3 x 3
  // The board's lower edge must stay within the screen height, which is the tight side in
  // landscape.
  EXPECT_LE(boardRect.y + boardRect.h, 1080);
  EXPECT_NEAR(boardRect.w, boardRect.h, 1);
}

}  // namespace
}  // namespace game_screen_test
