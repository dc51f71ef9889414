// Long play, headless on the fake clock: game after game of random moves, notes, erasing, undo and
// hints, ended by a win, a loss or a restart, with pauses, language and theme switches and
// orientation changes in between. The run logs no error it did not provoke, its memory stays flat,
// and the profile on disk reads back with the statistics of every game played.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/platform/application.h"
#include "engine/platform/file_system.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/reachability.h"
#include "engine/services/analytics.h"
#include "engine/services/localization_package.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "scene/game_scene.h"
#include "sudoku/board/block.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/game_manager.h"
#include "sudoku/profile/player.h"
#include "sudoku/ui/home_view.h"
#include "sudoku/ui/level_complete_view.h"
#include "sudoku/ui/lose_view.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/ui/new_game_mode_button.h"
#include "sudoku/ui/new_game_view.h"
#include "sudoku/ui/theme_manager.h"
#include "support/test_engine.h"

namespace {

using Marvolt::Sudoku::GameManager;
using Marvolt::Sudoku::Board::SudokuManager;
using Marvolt::Sudoku::Profile::GameModes;
using Marvolt::Sudoku::UI::MainUI;
using Marvolt::Sudoku::UI::ThemeManager;
using testing_support::TestEngine;

// The fallback applies only when the variable is not set. Text that is not a number counts as 0,
// because atoi reports no error.
int EnvOr(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : fallback;
}

// Resident memory in megabytes.
double ResidentMegabytes() {
  // The second number in statm is the resident size in pages. With pages of 4096 bytes, 25600
  // pages give 100 MB.
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Plays through the same buttons and board calls as a player and keeps its own tally of results,
// which the tests compare with the profile. Its random choices come from the one seeded generator.
class Soak {
 public:
  explicit Soak(unsigned seed) : random_(seed) {
    // Set before the scene is built, so that the start-up fetch already finds no network and fails
    // in a predictable way.
    engine::Reachability::Override(false);
    engine::HeadlessOptions options;
    options.width = 540;
    options.height = 960;
    host_ = std::make_unique<engine::HeadlessHost>(engine_.runtime(), options);
    scene::BuildGameScene(engine_.scene());
    engine_.StepFrames(3, 1.0 / 60);
    GameManager::Player().IsEducated = true;
  }
  ~Soak() {
    // The scene is cleared while the host still exists, and the network override is lifted last so
    // that it does not leak into the next test.
    engine_.scene().Clear(false);
    host_.reset();
    engine::Reachability::Override(std::nullopt);
  }

  // One game from its start to a win, a loss or a restart.
  void PlayOneGame() {
    StartGame();
    // Random play may end the game early, so both the loop and the line after it check Ended().
    // Otherwise one of three endings is forced, each equally likely.
    int moves = Between(10, 60);
    for (int i = 0; i < moves && !Ended(); ++i) RandomAction();
    if (Ended()) return;
    switch (Between(0, 2)) {
      case 0: Win(); break;
      case 1: Lose(); break;
      default: Restart(); break;
    }
  }

  int wins = 0, losses = 0, restarts = 0, started = 0;

  // Points the data folder below a plain file: nothing can be made or written there, even by root.
  void MakeDataFolderUnwritable() {
    engine::FileSystem::WriteAllText(engine_.dataDir() + "/file", "");
    // A copy of the current settings, so that only the data path changes. The plain file must be
    // written before the switch, while the folder still accepts it.
    auto settings = engine::Application::Settings();
    settings.dataPath = engine_.dataDir() + "/file/data";
    engine::Application::Configure(settings);
  }

 private:
  SudokuManager& board() { return *SudokuManager::intance; }
  MainUI& ui() { return *MainUI::instance; }
  // Both ends are included: Between(0, 2) gives 0, 1 or 2. The mapping from generator to range is
  // left to the standard library, so a seed repeats the same choices only with the same library.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void Press(const std::string& path) {
    std::string error;
    engine::GameObject* object = engine_.scene().FindByPathSuffix(path, &error);
    // A fatal assertion leaves only this helper and its callers go on, which is why the game loops
    // check HasFatalFailure() after every game.
    ASSERT_NE(object, nullptr) << error;
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Press();
    engine_.Step();
  }

  bool Ended() { return ui()._levelCompleteView->IsShown() || ui()._loseView->IsShown(); }

  // Gets from wherever the last game ended to a new one. A win leaves through the home button; a
  // loss restarts from its own card and is done, which adds to restarts as well as to losses;
  // after Restart() the game is still open and the header leads back home.
  void StartGame() {
    if (ui()._levelCompleteView->IsShown()) {
      Press("LevelCompleteView/Card/HomeButton");
    } else if (ui()._loseView->IsShown()) {
      Press("LoseView/Card/Restart");
      engine_.Run(1.0, 0.05);
      ++restarts;
      return;
    }
    engine_.Run(0.6, 0.05);
    if (!ui()._homeView->IsShow()) Press("Header/Return");
    engine_.Run(0.6, 0.05);
    Press("HomeTab/Column/NewGame");
    engine_.Run(0.6, 0.05);
    if (ui()._newGameView->IsVisible()) {
      auto& buttons = ui()._newGameView->_modeButtons;
      auto* choice = buttons[static_cast<std::size_t>(Between(0, 4))];
      // A locked mode cannot be chosen, so the first one stands in for it.
      if (choice->IsLocked()) choice = buttons[0];
      choice->Button()->Press();
    }
    engine_.Run(1.0, 0.05);
    ++started;
  }

  std::vector<int> OpenCells() {
    std::vector<int> open;
    for (int i = 0; i < 81; ++i) {
      auto* cell = board().blocks[static_cast<std::size_t>(i)];
      // A cell holding a wrong digit still counts as open, so Win() corrects it and Lose() can use
      // it again.
      if (cell->canEdit && cell->num != cell->andNum) open.push_back(i);
    }
    return open;
  }

  void Enter(int cell, int digit) {
    // SetNumber takes no cell, so the click that selects it has to come first.
    board().OnBlockClick(board().blocks[static_cast<std::size_t>(cell)]);
    board().SetNumber(digit);
    engine_.Step();
  }
  int Right(int cell) { return board().blocks[static_cast<std::size_t>(cell)]->andNum; }
  // The next digit, with 9 wrapping to 1: 4 gives 5 and 9 gives 1. It is never the right one.
  int Wrong(int cell) { return Right(cell) % 9 + 1; }

  void RandomAction() {
    auto open = OpenCells();
    if (open.empty()) return;
    int cell = open[static_cast<std::size_t>(Between(0, static_cast<int>(open.size()) - 1))];
    // One roll out of 100 picks the action by rising limits: 0 to 7 is a wrong digit if allowed, 8
    // to 39 a right one, 40 to 51 a note, 52 to 59 an erase, and so on. With a limit of 3
    // mistakes, a wrong digit is entered at 0 or 1 errors but not at 2.
    int roll = Between(0, 99);
    auto* record = GameManager::instance->SavedGame();
    if (roll < 40) {
      // Mostly right; a wrong digit only while the limit is not near.
      bool wrong = roll < 8 && record && record->errors + 1 < record->errorsMax;
      Enter(cell, wrong ? Wrong(cell) : Right(cell));
    } else if (roll < 52) {
      Press("Actions/Notes/Button");
      Enter(cell, Between(1, 9));
      // Notes mode is switched off again, or the digits entered later would go in as notes.
      Press("Actions/Notes/Button");
    } else if (roll < 60) {
      board().OnBlockClick(board().blocks[static_cast<std::size_t>(cell)]);
      Press("Actions/Erase/Button");
    } else if (roll < 70) {
      Press("Actions/Undo/Button");
    } else if (roll < 75) {
      board().OnBlockClick(board().blocks[static_cast<std::size_t>(cell)]);
      Press("Actions/Hint/Button");
      engine_.Run(0.5, 0.05);
    } else if (roll < 80) {
      Press("Header/Pause");
      engine_.Run(0.5, 0.1);
      Press("Game/PauseView");
    } else if (roll < 85) {
      auto& languages = engine::LocalizationPackage::Instance().Languages();
      engine::LocalizationPackage::Instance().SetCurrentLanguage(
          languages[static_cast<std::size_t>(Between(0, static_cast<int>(languages.size()) - 1))].name);
      engine_.Step();
    } else if (roll < 90) {
      auto& toggles = ThemeManager::intance->themeToggles;
      if (auto* toggle = toggles[static_cast<std::size_t>(Between(0, static_cast<int>(toggles.size()) - 1))].Get())
        toggle->SetIsOn(true);
      engine_.Step();
    } else if (roll < 95) {
      static const int sizes[][2] = {{540, 960}, {960, 540}, {600, 600}, {480, 1040}};
      const auto& size = sizes[Between(0, 3)];
      host_->SetSize(size[0], size[1]);
      engine_.Run(1.1, 0.1);  // the orientation is checked once a second
    } else {
      engine_.Run(3.0, 0.5);  // the clock runs and saves
    }
  }

  void Win() {
    // The list is taken once before the first entry; each cell in it is then given its right
    // digit, wrong entries included.
    for (int cell : OpenCells()) {
      if (Ended()) break;
      Enter(cell, Right(cell));
    }
    engine_.Run(3.0, 0.05);
    ASSERT_TRUE(ui()._levelCompleteView->IsShown()) << "a full board wins";
    ++wins;
  }

  void Lose() {
    for (int i = 0; i < 20 && !ui()._loseView->IsShown(); ++i) {
      // Read anew on each pass, because the last entry changed the board. The first open cell
      // usually stays the same one, as a wrong digit leaves it open.
      auto open = OpenCells();
      ASSERT_FALSE(open.empty());
      // A digit that is neither right nor already there: the same digit again would only clear it.
      int cell = open.front(), shown = board().blocks[static_cast<std::size_t>(cell)]->num;
      int digit = Wrong(cell);
      while (digit == shown || digit == Right(cell)) digit = digit % 9 + 1;
      Enter(cell, digit);
    }
    ASSERT_TRUE(ui()._loseView->IsShown()) << "the mistake limit loses";
    ++losses;
  }

  void Restart() {
    Press("Header/Pause");
    Press("Game/PauseView/Card/Restart");
    engine_.Run(1.0, 0.05);
    ++restarts;
  }

  TestEngine engine_;
  std::unique_ptr<engine::HeadlessHost> host_;
  std::mt19937 random_;
};

TEST(SoakTest, ThousandsOfGamesLeaveNoErrorFlatMemoryAndAValidProfile) {
  const int games = EnvOr("ZORVA_SOAK_GAMES", 30);
  // A different run each time unless the variable fixes the seed; the trace adds it to every
  // failure message.
  const unsigned seed = static_cast<unsigned>(EnvOr("ZORVA_SOAK_SEED", static_cast<int>(std::random_device{}())));
  SCOPED_TRACE("seed " + std::to_string(seed));
  // Only errors are kept: a recorder of every message would itself grow with the run.
  std::vector<std::string> errors;
  // Removes the hook on every way out, early returns included. It is declared before the Soak and
  // thus destroyed after it, so errors logged while the scene is torn down are still caught, and
  // after them the vector is still alive.
  struct Hook {
    int id;
    ~Hook() { engine::Debug::RemoveHook(id); }
  } hook{engine::Debug::AddHook([&](const std::string& text, const std::string&, engine::LogType type) {
    if (type == engine::LogType::Error || type == engine::LogType::Exception) errors.push_back(text);
  })};
  Soak soak(seed);
  double warmMemory = 0;
  for (int game = 0; game < games; ++game) {
    soak.PlayOneGame();
    if (::testing::Test::HasFatalFailure()) return;
    // The baseline is taken after the eleventh game, once caches and pools have filled, or after
    // the last game in a shorter run.
    if (game == std::min(games - 1, 10)) warmMemory = ResidentMegabytes();
    if ((game + 1) % 250 == 0) std::cout << "after " << game + 1 << " games: " << ResidentMegabytes() << " MB\n";
  }
  const double endMemory = ResidentMegabytes();
  std::cout << games << " games (" << soak.wins << " won, " << soak.losses << " lost, " << soak.restarts
            << " restarted), resident memory " << warmMemory << " MB after warm-up, " << endMemory
            << " MB at the end, " << engine::Analytics::Recorded().size() << " analytics events kept\n";

  // The run is offline: the failed parameter fetch at start-up is the one error it provokes.
  ASSERT_FALSE(errors.empty());
  EXPECT_TRUE(errors.front().starts_with("[GameManager::Param_RemoteConfig_FetchComplete] was unsuccessful"));
  // Starts after the expected first error and reports at most five more, so a message repeated in
  // every game does not flood the output.
  for (std::size_t i = 1; i < errors.size() && i < 6; ++i) ADD_FAILURE() << "unprovoked: " << errors[i];
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizers' quarantine grows by design; a leak shows in the plain build.
  EXPECT_LT(endMemory - warmMemory, 16.0 + 0.01 * games);
#endif

  // Saves first, then reads the file back into a separate player. Comparing both as JSON covers
  // every field that is written, not just the wins.
  GameManager::instance->UserSave(true);
  auto text = engine::FileSystem::ReadAllText(GameManager::FilePath_Profile());
  auto reread = Marvolt::Sudoku::Profile::Player::FromJson(text, engine::Clock::Zone());
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(reread->Wins(), soak.wins);
  EXPECT_EQ(reread->ToJson(), GameManager::Player().ToJson());
}

TEST(SoakTest, GamesGoOnInMemoryWhenNothingCanBeWritten) {
  std::vector<std::string> errors;
  struct Hook {
    int id;
    ~Hook() { engine::Debug::RemoveHook(id); }
  } hook{engine::Debug::AddHook([&](const std::string& text, const std::string&, engine::LogType type) {
    if (type == engine::LogType::Error || type == engine::LogType::Exception) errors.push_back(text);
  })};
  // A fixed seed, since the checks below need at least one win or loss among only six games.
  Soak soak(12345);
  // Called after the scene has started, so the start-up still had a usable folder and only later
  // saves fail.
  soak.MakeDataFolderUnwritable();
  for (int game = 0; game < 6; ++game) {
    soak.PlayOneGame();
    if (::testing::Test::HasFatalFailure()) return;
  }
  EXPECT_EQ(GameManager::Player().Wins(), soak.wins) << "every result is kept in memory";
  EXPECT_GT(soak.wins + soak.losses, 0);
  int failedWrites = 0;
  for (const auto& text : errors) {
    // Failed writes are counted and the failed fetch at start-up is tolerated; any other error
    // fails the test.
    if (text.find("Cannot create folder") != std::string::npos) {
      ++failedWrites;
    } else if (!text.starts_with("[GameManager::Param_RemoteConfig_FetchComplete]")) {
      ADD_FAILURE() << "unprovoked: " << text;
    }
  }
  EXPECT_GT(failedWrites, 6) << "each save is attempted, fails and is logged";
}

}  // namespace
