// Redrawing the 81 cells, one digit entry with its redraw, and loading a level onto the board, on real levels.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/headless_host.h"
#include "engine/platform/reachability.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "scene/board_scene.h"
#include "sudoku/auto_save.h"
#include "sudoku/board/block.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/game_manager.h"

namespace {

struct Board {
  Board() {
    dir = (std::filesystem::temp_directory_path() / "zorva-bench-board").string();
    std::filesystem::create_directories(dir);
    engine::ApplicationSettings settings;
    settings.dataPath = dir;
    settings.assetsPath = ZORVA_ASSETS_DIR;
    engine::Application::Configure(settings);
    engine::Reachability::Override(false);
    host = std::make_unique<engine::HeadlessHost>(runtime);
    runtime.scene().Build([&] {
      auto* c = runtime.scene().CreateObject("GameManager");
      c->AddComponent<Marvolt::Sudoku::GameManager>();
      c->AddComponent<Marvolt::Sudoku::AutoSave>();
      manager = scene::BuildBoard(runtime.scene(), engine::UiFactory::CreateCanvas(runtime.scene(), "Canvas")->gameObject());
    });
    for (int i = 0; i < 3; ++i) runtime.Step(1.0 / 60);
    Marvolt::Sudoku::GameManager::Player().IsEducated = true;
    manager->Load_RegularContinue(Marvolt::Sudoku::Profile::GameModes::Easy, 0);
    for (int i = 0; i < 60; ++i) runtime.Step(1.0 / 60);
  }
  ~Board() {
    runtime.scene().Clear(false);
    host.reset();
    std::filesystem::remove_all(dir);
  }
  std::string dir;
  engine::Runtime runtime;
  std::unique_ptr<engine::HeadlessHost> host;
  Marvolt::Sudoku::Board::SudokuManager* manager = nullptr;
};

void BM_UpdateAllBlockUI(benchmark::State& state) {
  Board b;
  b.manager->OnBlockClick(b.manager->blocks[40]);
  for (auto _ : state) b.manager->UpdateAllBlockUI();
}
BENCHMARK(BM_UpdateAllBlockUI)->Unit(benchmark::kMicrosecond);

// A note toggled in an open cell: a recorded step, the save into the record and the full redraw.
void BM_SetNumberWithRedraw(benchmark::State& state) {
  Board b;
  int open = 0;
  while (!b.manager->blocks[static_cast<std::size_t>(open)]->canEdit) ++open;
  b.manager->OnBlockClick(b.manager->blocks[static_cast<std::size_t>(open)]);
  b.manager->PencilOn = true;
  for (auto _ : state) {
    b.manager->SetNumber(5);
    if (b.manager->stateList.size() > 1000) b.manager->stateList.clear();
  }
}
BENCHMARK(BM_SetNumberWithRedraw)->Unit(benchmark::kMicrosecond);

// A level read from its file and put on the 81 cells, the record saved into the profile.
void BM_LoadLevel(benchmark::State& state) {
  Board b;
  int level = 0;
  for (auto _ : state) {
    b.manager->Load_RegularContinue(Marvolt::Sudoku::Profile::GameModes::Medium, level);
    level = (level + 1) % 300;
  }
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
