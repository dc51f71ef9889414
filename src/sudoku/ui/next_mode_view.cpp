// The next-difficulty offer.
#include "sudoku/ui/next_mode_view.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/audio_core.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/game_manager.h"
#include "sudoku/profile/mode.h"
#include "sudoku/ui/instant_panel.h"
#include "sudoku/ui/main_ui.h"

namespace Marvolt::Sudoku::UI {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

bool NextModeView::IsShown() const {
  return InstantPanel::IsShown(_canvasGroup.Get());
}

void NextModeView::Show() {
  auto& player = GameManager::Player();
  auto* ui = MainUI::instance;
  if (!ui) return;
  const Profile::GameModes curr = player.ModeCurr().Type;
  const bool plural = Profile::Mode::c_winsForNextMode > 1;
  const std::string currName = Lower(ui->ModeLocalized(curr, plural));
  if (auto* t = _title.Get()) {
    t->SetText("You solve " + std::to_string(Profile::Mode::c_winsForNextMode) + " " + currName + " sudoku");
  }
  if (Profile::Mode* next = player.ModeNext(); next && _nextModeTitle.Get()) {
    _nextModeTitle->SetText("Try " + Lower(ui->ModeLocalized(next->Type, false)) + " sudoku");
  }
  if (auto* t = _continueTitle.Get()) t->SetText("Continue " + Lower(ui->ModeLocalized(curr, false)) + " sudoku");
  InstantPanel::SetShown(_canvasGroup.Get(), true);
  InstantPanel::Play();
}

void NextModeView::OnNextMode() {
  if (Profile::Mode* next = GameManager::Player().ModeNext()) {
    if (auto* board = Board::SudokuManager::intance) board->Load_RegularNew(next->Type);
  }
  OnClose();
}

void NextModeView::OnContinue() {
  if (auto* board = Board::SudokuManager::intance) board->Load_RegularNew(GameManager::Player().ModeRegular);
  OnClose();
}

void NextModeView::OnClose() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  InstantPanel::Play();
  if (MainUI::instance) MainUI::instance->ResumeGame();
}

void NextModeView::Awake() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  if (auto* b = _nextModeButton.Get()) b->onClick.Add(this, &NextModeView::OnNextMode);
  if (auto* b = _continueButton.Get()) b->onClick.Add(this, &NextModeView::OnContinue);
}

}  // namespace Marvolt::Sudoku::UI
