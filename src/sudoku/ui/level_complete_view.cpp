// The level-complete dialog.
#include "sudoku/ui/level_complete_view.h"

#include <algorithm>

#include "core/audio_core.h"
#include "engine/core/exception.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/game_manager.h"
#include "sudoku/profile/mode.h"
#include "sudoku/ui/home_view.h"
#include "sudoku/ui/instant_panel.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/ui/new_game_view.h"
#include "sudoku/ui/next_mode_view.h"

namespace Marvolt::Sudoku::UI {
namespace {

// Runs the win dialog in two steps: the board's OnLevelCompleteAhead event fills it through
// Prepare, and OnShowLevelCompleteView makes it visible through Show. Visibility is held in the
// canvas group, so the component's object is not deactivated here. The player's GameType decides
// the ways on: a regular game offers new game and home, other types offer only the continue
// button, whose target OnContinue picks.
void Visible(const engine::Weak<engine::Button>& b, bool visible) {
  if (auto* button = b.Get()) button->gameObject()->SetActive(visible);
}

}  // namespace

bool LevelCompleteView::IsShown() const {
  return InstantPanel::IsShown(_canvasGroup.Get());
}

void LevelCompleteView::Prepare() {
  auto& player = GameManager::Player();
  // Without a MainUI the label keeps its earlier text, since the localized mode names come from
  // there.
  if (auto* l = _modeLabel.Get(); l && MainUI::instance) l->SetText(MainUI::instance->ModeLocalizedCurr(false));
  if (auto* l = _timeLabel.Get()) l->SetText(player.GameLastTime.ToString());
  if (auto* l = _bestTimeLabel.Get()) l->SetText(player.ModeCurr().TimeBest.ToString());
  const bool regular = player.GameType == Profile::GameTypes::Regular;
  Visible(_newGameButton, regular);
  Visible(_homeButton, regular);
  Visible(_continueButton, !regular);
  if (auto* group = _canvasGroup.Get()) {
    if (auto* ui = engine::UiSystem::Of(group)) ui->PrepareAhead(group->gameObject());
  }
}

void LevelCompleteView::Show() {
  // Filling again costs little and keeps the dialog right even when no ahead event came before.
  Prepare();
  InstantPanel::SetShown(_canvasGroup.Get(), true);
  InstantPanel::Play(Core::AudioCore::AudioType::Win);
}

void LevelCompleteView::Close() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  InstantPanel::Play(Core::AudioCore::AudioType::ButtonClick);
}

void LevelCompleteView::OnHome() {
  Close();
  if (auto* ui = MainUI::instance; ui && ui->_homeView) ui->_homeView->Show(HomeView::Tabs::Home);
}

void LevelCompleteView::OnContinue() {
  auto& player = GameManager::Player();
  auto* ui = MainUI::instance;
  Close();
  if (player.GameType == Profile::GameTypes::PuzzleCell) {
    const auto code = player.GamePuzzleCodeCurr();
    // A missing code counts as not done and leads back to the puzzle; a code already in
    // GamesPuzzleDone leads to the home tab.
    const bool done = code && std::find(player.GamesPuzzleDone.begin(), player.GamesPuzzleDone.end(), *code) !=
                                  player.GamesPuzzleDone.end();
    if (done) {
      if (ui && ui->_homeView) ui->_homeView->Show(HomeView::Tabs::Home);
    } else if (ui) {
      ui->ReturnToPuzzle();
    }
  } else if (player.GameType == Profile::GameTypes::DailyTask) {
    if (ui && ui->_homeView) ui->_homeView->Show(HomeView::Tabs::Calendar);
  } else {
    // Prepare hides the continue button for regular games, so this catches a type that has no
    // route here. The dialog is already closed when it throws.
    throw engine::NotSupportedException(std::to_string(static_cast<int>(player.GameType)));
  }
}

void LevelCompleteView::OnNewGame() {
  auto& player = GameManager::Player();
  auto* ui = MainUI::instance;
  Profile::Mode* next = player.ModeNext();
  Profile::Mode& curr = player.ModeCurr();
  // The next mode is offered only when it exists, its Level is still -1, the current mode has
  // enough wins and the offer was not made before. Otherwise the difficulty chooser opens.
  if (next && curr.Completed >= Profile::Mode::c_winsForNextMode && next->Level == -1 && !curr.IsTryNextModeAsked &&
      ui && ui->_nextModeView) {
    // Set before the offer is shown, so each mode makes it once whatever the player answers.
    curr.IsTryNextModeAsked = true;
    Close();
    ui->_nextModeView->Show();
    return;
  }
  // The dialog stays open behind the chooser; picking a mode there closes it through
  // NewGameView_OnModeSelected, so backing out leaves the result on screen.
  if (ui && ui->_newGameView) {
    engine::RectTransform::Of(ui->_newGameView->gameObject())->SetAsLastSibling();
    ui->_newGameView->ShowWindow(true);
  }
}

void LevelCompleteView::Awake() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  if (auto* b = _newGameButton.Get()) b->onClick.Add(this, &LevelCompleteView::OnNewGame);
  if (auto* b = _continueButton.Get()) b->onClick.Add(this, &LevelCompleteView::OnContinue);
  if (auto* b = _homeButton.Get()) b->onClick.Add(this, &LevelCompleteView::OnHome);
  if (auto* b = _shareButton.Get()) b->gameObject()->SetActive(false);
  // There is no later attempt to subscribe, so the board's instance has to exist before this Awake
  // runs.
  if (auto* board = Board::SudokuManager::intance) {
    board->OnShowLevelCompleteView.Add(this, &LevelCompleteView::Show);
    board->OnLevelCompleteAhead.Add(this, &LevelCompleteView::Prepare);
  }
}

void LevelCompleteView::Start() {
  if (auto* ui = MainUI::instance; ui && ui->_newGameView) {
    ui->_newGameView->OnModeSelected.Add(this, &LevelCompleteView::NewGameView_OnModeSelected);
  }
}

void LevelCompleteView::OnDestroy() {
  // The board and the main UI are looked up again because either may already be gone during
  // teardown.
  if (auto* board = Board::SudokuManager::intance) {
    board->OnShowLevelCompleteView.Remove(this, &LevelCompleteView::Show);
    board->OnLevelCompleteAhead.Remove(this, &LevelCompleteView::Prepare);
  }
  if (auto* ui = MainUI::instance; ui && ui->_newGameView) {
    ui->_newGameView->OnModeSelected.Remove(this, &LevelCompleteView::NewGameView_OnModeSelected);
  }
}

}  // namespace Marvolt::Sudoku::UI
