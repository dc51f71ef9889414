// A button that opens the difficulty chooser.
#include "sudoku/ui/new_game_button.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/ui/button.h"
#include "sudoku/game_manager.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/ui/new_game_view.h"

namespace Marvolt::Sudoku::UI {

// Opens the difficulty chooser from the button on the same object, after logging the sum of
// Started over the player's modes, where an empty mode entry counts as zero.
void NewGameButton::OnNewGame() {
  int started = 0;
  for (const auto& mode : GameManager::Player().Modes) started += mode ? mode->Started : 0;
  engine::Debug::Log("[Game.OnNewGame] " + std::to_string(started) + " games");
  // Passes false, where the level-complete dialog passes true.
  if (auto* ui = MainUI::instance; ui && ui->_newGameView) ui->_newGameView->ShowWindow(false);
}

void NewGameButton::Awake() {
  if (auto* b = GetComponent<engine::Button>()) b->onClick.Add(this, &NewGameButton::OnNewGame);
}

}  // namespace Marvolt::Sudoku::UI
