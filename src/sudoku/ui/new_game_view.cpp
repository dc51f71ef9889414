// The difficulty chooser.
#include "sudoku/ui/new_game_view.h"

#include "core/audio_core.h"
#include "engine/ui/button.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/ui/new_game_mode_button.h"

namespace Marvolt::Sudoku::UI {

// The isWithPause value is kept for OnClose, which resumes only what was paused here. The first
// button is left out of the refresh because no earlier difficulty can lock it.
void NewGameView::ShowWindow(bool isWithPause) {
  View::Show();
  _isWithPause = isWithPause;
  for (std::size_t i = 1; i < _modeButtons.size(); ++i) {
    if (_modeButtons[i]) _modeButtons[i]->Init();
  }
  if (isWithPause && MainUI::instance) MainUI::instance->PauseGame();
}

void NewGameView::OnClose() {
  View::OnClose();
  if (_isWithPause && MainUI::instance) MainUI::instance->ResumeGame();
}

// OnClose resumes only a window opened with a pause. The ResumeGame call here also covers one
// opened without it, so a choice always leads back into play.
void NewGameView::OnSelect() {
  OnClose();
  OnModeSelected.Invoke();
  if (MainUI::instance) MainUI::instance->ResumeGame();
  if (auto* audio = Core::AudioCore::instance) audio->Play(Core::AudioCore::AudioType::ButtonClick);
}

void NewGameView::OnMode(Profile::GameModes mode) {
  // The new board is loaded before the window closes and play resumes; OnRestart works the other
  // way round.
  if (auto* board = Board::SudokuManager::intance) board->Load_RegularNew(mode);
  OnSelect();
}

void NewGameView::OnRestart() {
  OnSelect();
  if (auto* board = Board::SudokuManager::intance) board->RestartGame();
}

void NewGameView::Awake() {
  View::Awake();
  if (auto* b = _restartButton.Get()) b->onClick.Add(this, &NewGameView::OnRestart);
  for (NewGameModeButton* button : _modeButtons) {
    if (!button || !button->Button()) continue;
    // Read once when the handler is hooked, so a later change of _mode does not reach it.
    const Profile::GameModes mode = button->_mode;
    button->Button()->onClick.Add([this, mode] { OnMode(mode); });
  }
}

}  // namespace Marvolt::Sudoku::UI
