// The lose dialog.
#include "sudoku/ui/lose_view.h"

#include "common/ads.h"
#include "common/localization.h"
#include "components/toast.h"
#include "core/audio_core.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/platform/reachability.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/data/data_game.h"
#include "sudoku/game_manager.h"
#include "sudoku/ui/instant_panel.h"
#include "sudoku/ui/main_ui.h"

namespace Marvolt::Sudoku::UI {
// Shows the lose dialog when the board raises OnShowLoseView and keeps the game paused while it is
// up. The ways out pass through OnClose, which hides the dialog and resumes play. Restart closes
// it and then restarts the board, while the rewarded button only requests a video: the dialog
// stays until OnRewardEarned arrives and raises the saved game's mistake limit.
bool LoseView::IsShown() const {
  return InstantPanel::IsShown(_canvasGroup.Get());
}

void LoseView::Show() {
  InstantPanel::SetShown(_canvasGroup.Get(), true);
  InstantPanel::Play();
  // Paused without the pause overlay: the dialog is the only way on.
  GameManager::Player().SetIsPause(true);
  if (auto* board = Board::SudokuManager::intance) board->UpdateAllBlockUI();
}

void LoseView::OnRestart() {
  auto* board = Board::SudokuManager::intance;
  if (board) board->ShowAdsOnRestart();
  // OnClose lifts the pause before RestartGame runs, so the restart begins from a resumed game.
  OnClose();
  InstantPanel::Play();
  if (board) board->RestartGame();
}

void LoseView::OnRewarded() {
  auto* ads = Common::Ads::instance;
  // Without ads or a connection the dialog stays open and nothing is credited.
  if (!ads || !engine::Reachability::IsReachable()) {
    if (auto* board = Board::SudokuManager::intance) board->OnShowNoInternetView.Invoke();
    return;
  }
  // A video closed early leaves the subscription in place; one at most, so a reward credits once.
  ads->OnRewardEarned.Remove(this, &LoseView::OnRewardEarned);
  ads->OnRewardEarned.Add(this, &LoseView::OnRewardEarned);
  ads->Rewarded_Show();
}

void LoseView::OnRewardEarned() {
  engine::Debug::Log("[LoseView::OnRewardEarned]");
  // Unsubscribed first, so a reward earned later for another purpose does not raise this game's
  // limit.
  if (auto* ads = Common::Ads::instance) ads->OnRewardEarned.Remove(this, &LoseView::OnRewardEarned);
  auto* manager = GameManager::instance;
  Data::DataGame* game = manager ? manager->SavedGame() : nullptr;
  if (!game) return;
  // A game lost at 3/3 continues at 3/4; the mistakes already made are kept.
  game->errorsMax += 1;
  manager->SavedGame_Save();
  auto& player = GameManager::Player();
  GameManager::Backend__To_Event(Profile::ToString(player.Mode()) + "_" + std::to_string(player.ModeCurr().Level) +
                                 "_ads_coninue");
  OnClose();
  // The limit was changed directly in the record, so the label has to be refreshed by hand.
  if (MainUI::instance) MainUI::instance->UpdateErrors();
  if (Toast::instance) Toast::instance->ShowMessage(Common::Localization::Translate(_rewardedPhrase), 2);
}

void LoseView::OnClose() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  InstantPanel::Play();
  if (MainUI::instance) MainUI::instance->ResumeGame();
}

void LoseView::Awake() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  if (auto* b = _restartButton.Get()) b->onClick.Add(this, &LoseView::OnRestart);
  if (auto* b = _rewardedButton.Get()) b->onClick.Add(this, &LoseView::OnRewarded);
  if (auto* b = _closeButton.Get()) b->onClick.Add(this, &LoseView::OnClose);
  if (auto* board = Board::SudokuManager::intance) board->OnShowLoseView.Add(this, &LoseView::Show);
}

void LoseView::OnDestroy() {
  if (auto* board = Board::SudokuManager::intance) board->OnShowLoseView.Remove(this, &LoseView::Show);
  // The dialog can be destroyed while a reward is still awaited; the handler must not outlive it.
  if (auto* ads = Common::Ads::instance) ads->OnRewardEarned.Remove(this, &LoseView::OnRewardEarned);
}

}  // namespace Marvolt::Sudoku::UI
