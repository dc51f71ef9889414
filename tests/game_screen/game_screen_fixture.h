// A headless engine running the whole game scene on a fresh profile, with helpers that press widgets
// as a player does and step the engine with chosen frame durations.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/reachability.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "scene/game_scene.h"
#include "sudoku/board/block.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/data/data_game.h"
#include "sudoku/game_manager.h"
#include "sudoku/ui/header.h"
#include "sudoku/ui/home_tab.h"
#include "sudoku/ui/home_view.h"
#include "sudoku/ui/main_ui.h"
#include "support/test_engine.h"

namespace game_screen_test {

using Marvolt::Sudoku::GameManager;
using Marvolt::Sudoku::Board::SudokuManager;
using Marvolt::Sudoku::Profile::GameModes;
using Marvolt::Sudoku::UI::MainUI;

// Builds the complete game scene on a headless host and gives tests the handles to play it. The
// constructor brings up host, scene and the first frames in that order, and the destructor takes
// them down in reverse. Tests normally call StartFirstGame first, then act through Press and
// Enter, which both step a frame so that the effects can be checked right after. Player, record
// and board are read from the game's own singletons.
class GameScreenTest : public ::testing::Test {
 protected:
  explicit GameScreenTest(int width = 1080, int height = 1920) {
    // Every test starts offline, whatever the machine's real connection; the destructor lifts the
    // override so it does not leak into other tests.
    engine::Reachability::Override(false);
    engine::HeadlessOptions options;
    options.width = width;
    options.height = height;
    host = std::make_unique<engine::HeadlessHost>(engine.runtime(), options);
    scene::BuildGameScene(engine.scene());
    // The scene gets a few frames to start up before the UI instance is read and tests look at it.
    engine.StepFrames(3, 1.0 / 60);
    ui = MainUI::instance;
  }
  ~GameScreenTest() override {
    // The scene goes first, while the host and the engine that its objects may use are still
    // alive.
    engine.scene().Clear(false);
    host.reset();
    engine::Reachability::Override(std::nullopt);
  }

  Marvolt::Sudoku::Profile::Player& player() { return GameManager::Player(); }
  // Looked up on each call, so a test sees the current game after a restart or a new one. It can
  // be null before a game has started.
  Marvolt::Sudoku::Data::DataGame* record() { return GameManager::instance->SavedGame(); }
  SudokuManager& board() { return *SudokuManager::intance; }
  engine::GameObject* Find(const std::string& path) {
    std::string error;
    engine::GameObject* o = engine.scene().FindByPathSuffix(path, &error);
    // A miss fails the test but does not stop it, so callers still have to handle null.
    EXPECT_NE(o, nullptr) << error;
    return o;
  }
  void Press(const std::string& path) {
    engine::GameObject* o = Find(path);
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_NE(o, nullptr);
    auto* button = o->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Press();
    engine.Step();
  }
  std::string TextOf(const engine::Weak<engine::Text>& label) { return label ? label->text() : "<none>"; }

  // The fresh profile's first game: Easy level 0, with the new-game flashes over.
  void StartFirstGame() {
    // Marks the tutorial as seen, or its card would come up over the first game.
    player().IsEducated = true;
    Press("HomeTab/Column/NewGame");
    engine.Run(1.0);
  }
  int OpenCell() {
    for (int i = 0; i < 81; ++i) {
      auto* b = board().blocks[static_cast<std::size_t>(i)];
      if (b->canEdit && b->num == 0) return i;
    }
    // No cell is both editable and empty.
    return -1;
  }
  void Enter(int cell, int digit) {
    // The cell has to be selected first, because SetNumber takes only the digit.
    board().OnBlockClick(board().blocks[static_cast<std::size_t>(cell)]);
    board().SetNumber(digit);
    engine.Step();
  }
  // Stays within 1 to 9 and never equals the answer: 4 gives 5, and 9 wraps round to 1.
  int WrongDigit(int cell) { return board().blocks[static_cast<std::size_t>(cell)]->andNum % 9 + 1; }

  // Declared before the host, which is built on its runtime, so it is created earlier and
  // destroyed later.
  testing_support::TestEngine engine;
  std::unique_ptr<engine::HeadlessHost> host;
  MainUI* ui = nullptr;
};

}  // namespace game_screen_test
