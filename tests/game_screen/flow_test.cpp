// The ways on from a game: the win dialog with the once-only offer of the next difficulty, the chooser
// unlocking after a win, the header's buttons in both modes, the offline notice, and fixed texts that
// follow a language switch.
#include "common/language_switch.h"
#include "engine/services/localization_package.h"
#include "engine/text/culture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game_screen_fixture.h"
#include "sudoku/profile/mode.h"
#include "sudoku/ui/home_view.h"
#include "sudoku/ui/level_complete_view.h"
#include "sudoku/ui/new_game_mode_button.h"
#include "sudoku/ui/new_game_view.h"
#include "sudoku/ui/next_mode_view.h"
#include "sudoku/ui/no_internet_view.h"

namespace game_screen_test {
namespace {

// Plays games through the widgets a player would press and checks which view comes up next.
// StartFirstGame has to come before Solve, which fills the board from the stored answers and waits
// for the win dialog. After that, Press moves from view to view while Active and Text read the
// scene by path suffix. The fixture keeps the network off, and the hint test relies on that. The
// culture test at the end stands apart: it needs a bare engine, not the game scene.
class FlowTest : public GameScreenTest {
 protected:
  // Fills every open cell with its answer; the last one wins the game.
  void Solve() {
    for (int i = 0; i < 81; ++i) {
      // The givens are not editable and are left alone. A cell counts as open while its digit
      // differs from the answer, so an empty cell (num 0, andNum 7) gets 7 and a wrong entry is
      // overwritten.
      auto* b = board().blocks[static_cast<std::size_t>(i)];
      if (b->canEdit && b->num != b->andNum) Enter(i, b->andNum);
    }
    // The dialog needs time to come up after the last digit; with the wait in here, callers can
    // check it or press its buttons at once.
    engine.Run(3.0);
  }
  bool Active(const std::string& path) {
    engine::GameObject* o = Find(path);
    // Asks for the state in the hierarchy, so a button that is itself switched on but sits under a
    // hidden parent counts as not shown.
    return o && o->activeInHierarchy();
  }
  std::string Text(const std::string& path) {
    engine::GameObject* o = Find(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    // A missing object or label gives a marker instead of a null access, so the failed comparison
    // prints something readable.
    return t ? t->text() : "<none>";
  }
};

TEST_F(FlowTest, AWinOffersTheNextDifficultyOnceThenTheChooserShowsItUnlocked) {
  StartFirstGame();
  Solve();
  auto* complete = ui->_levelCompleteView;
  ASSERT_TRUE(complete->IsShown());
  // This count is the 1 in the offer's title below, and one Easy win is also what unlocks Medium.
  EXPECT_EQ(player().ModeGet(GameModes::Easy).Completed, 1);

  Press("LevelCompleteView/Card/NewGame");
  engine.Run(0.6);
  auto* offer = ui->_nextModeView;
  ASSERT_TRUE(offer->IsShown());
  EXPECT_FALSE(complete->IsShown());
  // The flag is already set while the offer is still on screen and neither of its buttons has been
  // pressed. It is what keeps the second win from asking again.
  EXPECT_TRUE(player().ModeGet(GameModes::Easy).IsTryNextModeAsked);
  EXPECT_EQ(offer->_title->text(), "You solved 1 easy sudoku!");
  EXPECT_EQ(offer->_nextModeTitle->text(), "Try medium sudoku");
  EXPECT_EQ(offer->_continueTitle->text(), "Continue easy sudoku");

  // Going on with Easy: the next win brings the chooser instead, with Medium open.
  offer->_continueButton->Press();
  engine.Run(1.0);
  EXPECT_FALSE(offer->IsShown());
  EXPECT_EQ(record()->Mode, GameModes::Easy);
  // The first game was level 0, so continuing moves on to the next level instead of repeating the
  // solved one.
  EXPECT_EQ(record()->Level, 1);
  Solve();
  Press("LevelCompleteView/Card/NewGame");
  engine.Run(0.6);
  // The same button as after the first win now leads past the offer straight to the chooser.
  EXPECT_FALSE(offer->IsShown());
  auto* chooser = ui->_newGameView;
  EXPECT_TRUE(chooser->IsVisible());
  // The buttons are indexed by difficulty, with 0 for Easy. The Easy wins open index 1 and take
  // its hint away, while index 2 stays locked because it needs a Medium win.
  EXPECT_FALSE(chooser->_modeButtons[1]->IsLocked());
  EXPECT_FALSE(chooser->_modeButtons[1]->_hint->gameObject()->activeSelf());
  EXPECT_TRUE(chooser->_modeButtons[2]->IsLocked());

  chooser->_modeButtons[1]->Button()->Press();
  engine.Run(1.0);
  EXPECT_EQ(record()->Mode, GameModes::Medium);
}

TEST_F(FlowTest, TheOfferTakesTheNextDifficultyInTheCurrentLanguage) {
  // The language is set before the game starts, so the offer is filled in Russian from the
  // beginning and not translated while open.
  engine::LocalizationPackage::Instance().SetCurrentLanguage("Russian");
  StartFirstGame();
  Solve();
  Press("LevelCompleteView/Card/NewGame");
  engine.Run(0.6);
  auto* offer = ui->_nextModeView;
  ASSERT_TRUE(offer->IsShown());
  // The difficulty names arrive lower-cased by the language's own rules, not byte by byte.
  EXPECT_NE(offer->_nextModeTitle->text().find("средн"), std::string::npos) << offer->_nextModeTitle->text();
  offer->_nextModeButton->Press();
  engine.Run(1.0);
  // Accepting the offer starts a Medium game at once, without a detour through the chooser, and
  // leaves it running.
  EXPECT_EQ(record()->Mode, GameModes::Medium);
  EXPECT_FALSE(player().IsPause());
}

TEST_F(FlowTest, HeaderButtonsFollowItsMode) {
  // One row per button with its expected visibility on the home screen and in a game; Theme and
  // Settings stay in both.
  struct Expect {
    const char* path;
    bool home;
    bool game;
  } const buttons[] = {{"Header/Return", false, true},  {"Header/Pause", false, true},
                       {"Header/Rank", true, false},    {"Header/Theme", true, true},
                       {"Header/Settings", true, true}, {"Header/Mode", false, true}};
  for (const auto& b : buttons) EXPECT_EQ(Active(b.path), b.home) << "home " << b.path;
  StartFirstGame();
  for (const auto& b : buttons) EXPECT_EQ(Active(b.path), b.game) << "game " << b.path;
  EXPECT_FALSE(ui->_homeView->IsShow());
  Press("Header/Return");
  // The third pass catches a button that the game mode switched on or off and that Return failed
  // to put back.
  for (const auto& b : buttons) EXPECT_EQ(Active(b.path), b.home) << "home again " << b.path;
}

TEST_F(FlowTest, NoHintsLeftOfflineShowsTheNoticeAndChangesNothing) {
  StartFirstGame();
  player().Hints = 0;
  // Hints was written straight into the profile, so the board is told to refresh before its button
  // is pressed.
  board().UpdateUI();
  const int pts = record()->pts;
  Press("Game/Actions/Hint/Button");
  engine.Run(0.3);
  auto* notice =
      engine.scene().FindByPathSuffix("NoInternetView")->GetComponent<Marvolt::Sudoku::UI::NoInternetView>();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsShown());
  // Asking for a hint without having one must neither cost points nor push the count below zero.
  EXPECT_EQ(record()->pts, pts);
  EXPECT_EQ(player().Hints, 0);
  Press("NoInternetView/Card/Ok");
  EXPECT_FALSE(notice->IsShown());
}

TEST_F(FlowTest, FixedTextsFollowALanguageSwitch) {
  // The labels come from several screens, and no game or dialog has been opened here, so the
  // switch has to reach texts that are not on display.
  const char* paths[] = {"HomeTabButton/Label", "Game/Actions/Undo/Label", "SettingView/Card/Title",
                         "LoseView/Card/Title", "HomeTab/Column/NewGame/Content/Label"};
  std::vector<std::string> english;
  for (const char* p : paths) english.push_back(Text(p));
  EXPECT_EQ(english[0], "Home");
  EXPECT_EQ(english[4], "New game");

  Marvolt::Common::LanguageSwitch::instance->OnLanguage(true, "German");
  engine.Step();
  // Each path listed needs a German text that differs from the English one; a word spelled alike
  // in both languages would fail here.
  for (std::size_t i = 0; i < std::size(paths); ++i) EXPECT_NE(Text(paths[i]), english[i]) << paths[i];
  EXPECT_EQ(Text("HomeTab/Column/NewGame/Content/Label"),
            *engine::LocalizationPackage::Instance().FindTranslation("common_new_game", "German"));

  Marvolt::Common::LanguageSwitch::instance->OnLanguage(true, "English");
  engine.Step();
  // Going back must restore the exact first texts, which shows that a label can be translated more
  // than once.
  for (std::size_t i = 0; i < std::size(paths); ++i) EXPECT_EQ(Text(paths[i]), english[i]) << paths[i];
}

TEST(HomeViewCulture, TheFirstRegionalCodeOfTheLanguageElseEnUs) {
  testing_support::TestEngine engine;
  testing_support::LogRecorder log;
  auto& package = engine::LocalizationPackage::Instance();
  package.AddLanguage({"Latin", "Latina", {"la"}});
  struct Case {
    const char* language;
    const char* culture;
  } const cases[] = {{"English", "en-US"}, {"German", "de-DE"}, {"Vietnamese", "vi-VN"}, {"Latin", "en-US"}};
  for (const auto& c : cases) {
    package.SetCurrentLanguage(c.language);
    EXPECT_EQ(Marvolt::Sudoku::UI::HomeView::Culture().Name(), c.culture) << c.language;
  }
  // Latin was added with the bare code "la", so Culture falls back to en-US and logs the language
  // by name.
  EXPECT_EQ(log.Count(engine::LogType::Error, "Latin"), 1)
      << "a language without a regional code is an error";
  // Latin was the last case, so the language has not changed since and this second call must
  // answer without logging again.
  EXPECT_EQ(Marvolt::Sudoku::UI::HomeView::Culture().Name(), "en-US");
  EXPECT_EQ(log.Count(engine::LogType::Error, "Latin"), 1) << "cached until the language changes";
  package.SetCurrentLanguage("English");
}

}  // namespace
}  // namespace game_screen_test
