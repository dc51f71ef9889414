// The pause overlay.
#include "sudoku/ui/pause_game_view.h"

#include "core/audio_core.h"
#include "engine/ui/button.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/game_manager.h"
#include "sudoku/ui/main_ui.h"

namespace Marvolt::Sudoku::UI {

// Only resumes and plays the click; the overlay's object is not deactivated in this method.
void PauseGameView::OnClose() {
  if (MainUI::instance) MainUI::instance->ResumeGame();
  if (auto* audio = Core::AudioCore::instance) audio->Play(Core::AudioCore::AudioType::ButtonClick);
}

// The order is ad call, resume, restart, so the board restarts in a game that is already running
// again. The event is sent last and carries the mode the player has after the restart.
void PauseGameView::OnRestart() {
  auto* board = Board::SudokuManager::intance;
  if (board) board->ShowAdsOnRestart();
  if (MainUI::instance) MainUI::instance->ResumeGame();
  if (board) board->RestartGame();
  GameManager::Backend__To_Event(Profile::ToString(GameManager::Player().Mode()) + "_restart_pause");
}

void PauseGameView::Awake() {
  if (auto* b = _bg.Get()) b->onClick.Add(this, &PauseGameView::OnClose);
  if (auto* b = _restart.Get()) b->onClick.Add(this, &PauseGameView::OnRestart);
}

}  // namespace Marvolt::Sudoku::UI
