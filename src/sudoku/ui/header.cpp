// The game screen's top bar.
#include "sudoku/ui/header.h"

#include "common/language_switch.h"
#include "core/audio_core.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sudoku/auto_save.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/game_manager.h"
#include "sudoku/tasks/fame_hall.h"
#include "sudoku/ui/home_view.h"
#include "sudoku/ui/instant_panel.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/ui/rank_got_view.h"
#include "sudoku/ui/ranks_view.h"
#include "sudoku/ui/rating_view.h"
#include "sudoku/ui/setting_view.h"
#include "sudoku/ui/theme_manager.h"

namespace Marvolt::Sudoku::UI {
namespace {

// Switches the top bar between its home and in-game sets of buttons, routes their clicks to the
// screens concerned and promotes the player's rank. Awake connects the buttons, and Start connects
// the board's events, which call SetInGame when a game begins and RankUpdate when the rank is to
// be checked. RankUpdate runs RankCheck over the configured ranks and then refreshes the label.
// The rank itself lives in the shared player profile, not here.
void Show(const engine::Weak<engine::Button>& button, bool visible) {
  if (auto* b = button.Get()) b->gameObject()->SetActive(visible);
}

}  // namespace

void Header::SetMode(Modes mode) {
  _mode = mode;
  const bool inGame = mode == Modes::InGame;
  Show(_returnButton, inGame);
  Show(_pauseButton, inGame);
  Show(_skinButton, !inGame);
  Show(_fameHallButton, !inGame);
  Show(_rankObject, !inGame);
  Show(_ratingButton, false);
  Show(_skinButton, true);
  Show(_settingButton, true);
  if (auto* title = _inGameTitle.Get()) title->SetActive(inGame);
  // Entering a game also closes the home screen, so callers of SetMode need not do it; going back
  // to Default does not reopen it, which is left to OnReturn.
  if (inGame) {
    if (auto* ui = MainUI::instance; ui && ui->_homeView) ui->_homeView->SetIsShow(false);
  }
}

void Header::OnReturn() {
  auto& player = GameManager::Player();
  if (auto* ui = MainUI::instance) {
    // The kind of game decides the destination: a puzzle cell goes back to its puzzle, a daily
    // task to the calendar tab, and other games to the home tab.
    if (player.GameType == Profile::GameTypes::PuzzleCell) {
      ui->ReturnToPuzzle();
    } else if (ui->_homeView) {
      ui->_homeView->Show(player.GameType == Profile::GameTypes::DailyTask ? HomeView::Tabs::Calendar
                                                                           : HomeView::Tabs::Home);
    }
  }
  // Done on each way out, even when no screen could be opened.
  if (auto* save = AutoSave::instance) save->SetIsEnabled(false);
}

void Header::OnSetting() {
  engine::Debug::Log("(Header::OnSetting)");
  // The screen plays its own cue when it opens.
  if (auto* settings = _settingView.Get()) settings->Show(Mode() == Modes::InGame);
}

void Header::OnPause() {
  InstantPanel::Play();
  if (auto* ui = MainUI::instance) ui->PauseGame();
}

void Header::OnSkin() {
  auto* ui = MainUI::instance;
  if (auto* themes = ThemeManager::intance) {
    themes->Show();
    return;  // the chooser plays the cue and pauses a running game itself
  }
  InstantPanel::Play();
  // Without a theme chooser the button only pauses, and not while the home screen is showing,
  // where no game is being played.
  if (ui && !(ui->_homeView && ui->_homeView->IsShow())) ui->PauseGame();
}

void Header::OnSolve() {
  if (auto* board = Board::SudokuManager::intance) board->Solve();
}

void Header::OnFameHall() {
  engine::Debug::Log("(Header::OnFameHall)");
  if (auto* hall = Tasks::FameHall::instance) hall->Show();
}

void Header::OnRank() {
  if (auto* ui = MainUI::instance; ui && ui->_ranksView) ui->_ranksView->Show();
}

void Header::OnRating() {
  if (auto* ui = MainUI::instance; ui && ui->_rating) ui->_rating->ShowWindow(true);
}

// Also the handler for a language change, so it must work at any time and translates the rank anew
// on each call.
void Header::UpdateRankLabel() {
  auto& player = GameManager::Player();
  // A profile without a rank becomes Beginner here in memory; this method itself saves nothing.
  if (player.Rank == Profile::Ranks::_unknown) player.Rank = Profile::Ranks::Beginner;
  if (auto* label = _rankLabel.Get(); label && MainUI::instance) {
    label->SetText(MainUI::instance->RankLocalized(player.Rank));
  }
}

void Header::RankUpdate() {
  // The points are read once, so all entries of the pass are judged by the same total.
  const int pts = GameManager::Player().Pts();
  try {
    // One pass can promote more than once, since RankCheck compares with the rank as raised by the
    // entries before it. The order of the list therefore decides which steps are reported.
    for (const auto& entry : Profile::Player::RankConfigList()) RankCheck(entry.rank, entry.mode, entry.modeWins, pts);
  } catch (const std::exception& e) {
    // An exception ends the pass, but promotions already made stand and the label is still
    // refreshed below.
    engine::Debug::LogError(std::string("(Header::RankUpdate) ") + e.what());
  }
  UpdateRankLabel();
}

void Header::RankCheck(Profile::Ranks rank, Profile::GameModes mode, int modeWins, int pts) {
  auto& player = GameManager::Player();
  // Ranks only rise: an entry at or below the current rank is skipped, even if the points have
  // since dropped.
  if (player.Rank >= rank) return;
  if (pts < Profile::Player::RankPtsBegin(rank)) return;
  // A modeWins of 0 means that points alone suffice. With 10 required, 9 wins in that mode still
  // block the promotion.
  if (modeWins != 0 && player.ModeGet(mode).Wins < modeWins) return;
  engine::Debug::Log("Rank: " + Profile::ToString(player.Rank) + " --> " + Profile::ToString(rank));
  // Set before the save, so that the saved profile holds the new rank, and before the view that
  // announces it opens.
  player.Rank = rank;
  if (auto* game = GameManager::instance) game->UserSave(false);
  GameManager::Backend__To_Event(Profile::ToString(rank));
  if (auto* ui = MainUI::instance; ui && ui->_rankGotView) ui->_rankGotView->Show();
}

void Header::Awake() {
  if (auto* b = _returnButton.Get()) b->onClick.Add(this, &Header::OnReturn);
  if (auto* b = _settingButton.Get()) b->onClick.Add(this, &Header::OnSetting);
  if (auto* b = _pauseButton.Get()) b->onClick.Add(this, &Header::OnPause);
  if (auto* b = _skinButton.Get()) b->onClick.Add(this, &Header::OnSkin);
  if (auto* b = _solveButton.Get()) b->onClick.Add(this, &Header::OnSolve);
  if (auto* b = _fameHallButton.Get()) b->onClick.Add(this, &Header::OnFameHall);
  if (auto* b = _rankObject.Get()) b->onClick.Add(this, &Header::OnRank);
  if (auto* b = _ratingButton.Get()) b->onClick.Add(this, &Header::OnRating);
  if (auto* language = Common::LanguageSwitch::instance) language->OnChange.Add(this, &Header::UpdateRankLabel);
}

void Header::Start() {
  if (auto* board = Board::SudokuManager::intance) {
    board->OnHeaderInGame.Add(this, &Header::SetInGame);
    board->OnRankUpdate.Add(this, &Header::RankUpdate);
    // OnDestroy unsubscribes only if this was reached; a board that appears after Start was never
    // hooked.
    boardHooked_ = true;
  }
  // Applies the mode set in the scene, so the buttons match it before any game event arrives.
  SetMode(_mode);
  UpdateRankLabel();
}

void Header::OnDestroy() {
  if (auto* language = Common::LanguageSwitch::instance) language->OnChange.Remove(this, &Header::UpdateRankLabel);
  if (auto* board = Board::SudokuManager::intance; board && boardHooked_) {
    board->OnHeaderInGame.Remove(this, &Header::SetInGame);
    board->OnRankUpdate.Remove(this, &Header::RankUpdate);
  }
}

}  // namespace Marvolt::Sudoku::UI
