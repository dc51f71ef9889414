// A headless engine with the board scene's pieces: the game manager (offline), the auto-save, the board
// and pad as the scene builds them, and helpers that press cells and pad keys as a player does.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/headless_host.h"
#include "engine/platform/input.h"
#include "engine/platform/reachability.h"
#include "engine/services/analytics.h"
#include "engine/services/remote_config.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_system.h"
#include "scene/board_scene.h"
#include "sudoku/auto_save.h"
#include "sudoku/board/block.h"
#include "sudoku/board/board_number.h"
#include "sudoku/board/box.h"
#include "sudoku/board/numbers.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/game_manager.h"
#include "support/test_engine.h"

namespace board_test {

using Marvolt::Sudoku::GameManager;
using Marvolt::Sudoku::Board::Block;
using Marvolt::Sudoku::Board::SudokuManager;
using Marvolt::Sudoku::Profile::GameModes;

// Runs the board in a headless engine so that tests can play it without a window or network. The
// constructor builds the game manager, auto-save, canvas and board, then steps three frames and
// drops the analytics recorded so far. Tests then load a level and act on it either by direct
// calls such as Select, or through Press and PressKey, which inject input and step frames. Results
// are read back from the cells, the saved record, the player profile and Events.
class BoardTest : public ::testing::Test {
 protected:
  explicit BoardTest(int width = 1080, int height = 1920) {
    engine::Reachability::Override(false);
    engine::HeadlessOptions options;
    options.width = width;
    options.height = height;
    host = std::make_unique<engine::HeadlessHost>(engine.runtime(), options);
    engine.scene().Build([&] {
      auto* controller = engine.scene().CreateObject("GameManager");
      controller->AddComponent<GameManager>();
      controller->AddComponent<Marvolt::Sudoku::AutoSave>();
      auto* canvas = engine::UiFactory::CreateCanvas(engine.scene(), "Canvas");
      board = scene::BuildBoard(engine.scene(), canvas->gameObject());
    });
    engine.StepFrames(3, 1.0 / 60);
    engine::Analytics::ClearRecorded();
  }
  ~BoardTest() override {
    // The scene is cleared while the host still exists. The reachability override is static, so it
    // is lifted here to keep it from leaking into later tests.
    engine.scene().Clear(false);
    host.reset();
    engine::Reachability::Override(std::nullopt);
  }

  Marvolt::Sudoku::Profile::Player& player() { return GameManager::Player(); }
  Block& cell(int i) { return *board->blocks[static_cast<std::size_t>(i)]; }
  // Dereferences the saved game, so a game must have been loaded first.
  Marvolt::Sudoku::Data::DataGame& record() { return *GameManager::instance->SavedGame(); }

  // Easy level 0 on the board, with the new-game flashes over.
  void LoadLevel() {
    player().IsEducated = true;
    board->Load_RegularContinue(GameModes::Easy, 0);
    engine.Run(1.0);
    engine::Analytics::ClearRecorded();
  }
  void Select(int i) { board->OnBlockClick(&cell(i)); }
  // The first open cell (from index `from`) whose solution is / is not `digit`.
  int OpenCell(int from = 0) {
    // Open means editable and still empty. The result is -1 when there is none, which must not
    // reach cell(), where the cast would turn it into a huge index.
    for (int i = from; i < 81; ++i) {
      if (cell(i).canEdit && cell(i).num == 0) return i;
    }
    return -1;
  }
  // The next digit up, with 9 wrapping to 1: a solution of 4 gives 5. It can never equal the
  // solution.
  int WrongDigit(int i) { return cell(i).andNum % 9 + 1; }

  void Press(engine::Vector2 at) {
    engine::PointerEvent e;
    e.type = engine::PointerEvent::Type::Down;
    e.position = at;
    engine::Input::InjectPointer(e);
    // Down and up go into separate frames, so the UI sees a press and then a release.
    engine.Step();
    e.type = engine::PointerEvent::Type::Up;
    engine::Input::InjectPointer(e);
    engine.Step();
  }
  static engine::Vector2 Centre(engine::GameObject* o) {
    engine::Rect r = engine::RectTransform::Of(o)->ScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  void PressKey(engine::Key key) {
    engine::Input::InjectKey(key, true);
    engine.Step();
    engine::Input::InjectKey(key, false);
    engine.Step();
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (auto& r : engine::Analytics::Recorded()) {
      if (r.service == engine::Analytics::Service::AppAnalytics) names.push_back(r.name);
    }
    return names;
  }
  static void SetParams(const std::map<std::string, std::string>& values) {
    engine::RemoteConfig::Instance().SetDefaults(values);
  }

  testing_support::TestEngine engine;
  std::unique_ptr<engine::HeadlessHost> host;
  SudokuManager* board = nullptr;
};

}  // namespace board_test
