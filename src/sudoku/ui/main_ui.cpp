// The game screen's controller.
#include "sudoku/ui/main_ui.h"

#include <limits>
#include <stdexcept>

#include "common/language_switch.h"
#include "common/localization.h"
#include "core/audio_core.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/data/data_game.h"
#include "sudoku/game_manager.h"
#include "sudoku/puzzle/puzzle_controller.h"
#include "sudoku/ui/header.h"
#include "sudoku/ui/home_view.h"
#include "sudoku/ui/pause_game_view.h"

namespace Marvolt::Sudoku::UI {

// Keeps the game screen in step with the saved game. Labels are rebuilt from the record held by
// GameManager; the clock in Update and PtsAdd change that record, save it and then redraw their
// label. Start wires the buttons and, through Subscribe, the board and language events, which
// OnDestroy removes again. The pause flag lives in the player, and the clock stands still while it
// is set. Other screens reach this one through the static instance.
MainUI* MainUI::instance = nullptr;

namespace {

Profile::Player& ThePlayer() { return GameManager::Player(); }

// Null when there is no manager or no saved game, so callers check before they use the record.
Data::DataGame* Record() { return GameManager::instance ? GameManager::instance->SavedGame() : nullptr; }

// The phrase's text, or the fallback when the phrase has no entries.
std::string Word(const std::string& phrase, const char* fallback) {
  std::string text = Common::Localization::Translate(phrase);
  // A translation that reads "Unknown" is treated as missing, just like an empty one.
  return text.empty() || text == "Unknown" ? std::string(fallback) : text;
}

void SetText(const engine::Weak<engine::Text>& label, const std::string& text) {
  if (auto* t = label.Get()) t->SetText(text);
}

}  // namespace

// Set at construction, so other components can find the screen before its own Awake has run.
MainUI::MainUI() { instance = this; }

MainUI::~MainUI() {
  // If a newer screen has already registered itself, destroying the old one leaves that
  // registration alone.
  if (instance == this) instance = nullptr;
}

std::string MainUI::TimeText(const Data::DataGame* game) { return game ? game->time.ToString() : std::string(); }

std::string MainUI::ErrorsText(const std::string& word, const Data::DataGame* game) {
  if (!game) return {};
  // With 2 mistakes of 3 allowed and no translated word this gives "Errors: 2/3".
  return (word.empty() ? std::string("Errors") : word) + ": " + std::to_string(game->errors) + "/" +
         std::to_string(game->errorsMax);
}

std::string MainUI::ScoreText(const std::string& word, bool isAutoCheckMistakes, const Data::DataGame* game) {
  const std::string prefix = word.empty() ? std::string("Score") : word;
  // Tested before the game, so with checking off the label reads "Score: ---" even when no game is
  // saved.
  if (!isAutoCheckMistakes) return prefix + ": ---";
  if (!game) return {};
  return prefix + ": " + std::to_string(game->pts);
}

void MainUI::OnAction_Undo() {
  if (_sudokuManager) _sudokuManager->OnUndoAction();
  PlaySound(_audio_Undo);
}

void MainUI::OnAction_Erase() {
  if (_sudokuManager) _sudokuManager->OnEraserClick();
  PlaySound(_audio_Erase);
}

void MainUI::OnAction_Pencil() {
  if (_sudokuManager) _sudokuManager->PencilClick();
}

void MainUI::OnAction_Hint() {
  if (_sudokuManager) _sudokuManager->GetHint();
  PlaySound(_audio_Undo);
}

void MainUI::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
  if (auto* audio = Core::AudioCore::instance; audio && clip) audio->Play(clip);
}

void MainUI::UpdateTimeUI() { SetText(_timeLabel, TimeText(Record())); }

void MainUI::UpdateModeUI() { SetText(_modeLabel, ModeLocalizedCurr(false)); }

void MainUI::UpdateErrors() { SetText(_errorsLabel, ErrorsText(Word(_errorsPhrase, "Errors"), Record())); }

void MainUI::UpdatePts() {
  SetText(_ptsLabel, ScoreText(Word(_ptsPhrase, "Score"), ThePlayer().IsAutoCheckMistakes, Record()));
}

void MainUI::UpdateLabels() {
  UpdateModeUI();
  UpdateErrors();
  UpdatePts();
  UpdateTimeUI();
}

void MainUI::PtsAdd(int pts) {
  Data::DataGame* game = Record();
  if (!game) return;
  const int sum = game->pts + pts;
  // The score does not drop below zero: 10 points with -25 added give 0.
  game->pts = sum <= 0 ? 0 : sum;
  GameManager::instance->SavedGame_Save();
  UpdatePts();
  if (_header) _header->RankUpdate();
}

void MainUI::Setting_OnIsAutoCheckMistakesChange() {
  // Points are dropped whichever way the setting changes, so a score does not mix play with and
  // without checking.
  if (Data::DataGame* game = Record()) game->pts = 0;
  UpdatePts();
}

void MainUI::PauseGame() {
  ThePlayer().SetIsPause(true);
  if (_pauseView) _pauseView->gameObject()->SetActive(true);
  if (_sudokuManager) _sudokuManager->UpdateAllBlockUI();
}

void MainUI::ResumeGame() {
  ThePlayer().SetIsPause(false);
  if (_pauseView) _pauseView->gameObject()->SetActive(false);
  if (_sudokuManager) _sudokuManager->UpdateAllBlockUI();
}

void MainUI::ReturnToPuzzle() {
  if (_homeView) _homeView->Show(HomeView::Tabs::Home);
  if (auto* puzzle = Puzzle::PuzzleController::instance) puzzle->OnClick();
}

std::string MainUI::ModeLocalized(Profile::GameModes mode, bool isPlural) const {
  const int i = static_cast<int>(mode);
  if (i < 0 || i >= static_cast<int>(_modes.size())) {
    throw std::invalid_argument("Unknown " + std::to_string(i) + " mode");
  }
  const auto& names = isPlural ? _modesPlural : _modes;
  return Common::Localization::Translate(names[static_cast<std::size_t>(i)]);
}

std::string MainUI::ModeLocalizedCurr(bool isPlural) const { return ModeLocalized(ThePlayer().Mode(), isPlural); }

std::string MainUI::RankLocalized(Profile::Ranks rank) const {
  // Rank values start at 1 while the array starts at 0: rank 1 reads _ranks[0], rank 8 reads
  // _ranks[7], and 0 or 9 gives the warning and an empty name.
  const int i = static_cast<int>(rank) - 1;
  if (i < 0 || i >= static_cast<int>(_ranks.size())) {
    engine::Debug::LogWarning("Unknown " + std::to_string(i + 1) + " rank");
    return {};
  }
  return Common::Localization::Translate(_ranks[static_cast<std::size_t>(i)]);
}

void MainUI::Awake() {
  UICore::Awake();
  instance = this;
  // The clock's next second, while a game runs unpaused.
  WakeAt([this] {
    // Infinity means no wake-up for the clock while the game is paused or no game is saved.
    return Record() && !ThePlayer().IsPause() ? _timeCheck : std::numeric_limits<double>::infinity();
  });
}

void MainUI::Start() {
  UICore::Start();
  if (auto* b = _undoButton.Get()) b->onClick.Add(this, &MainUI::OnAction_Undo);
  if (auto* b = _eraseButton.Get()) b->onClick.Add(this, &MainUI::OnAction_Erase);
  if (auto* b = _pencilButton.Get()) b->onClick.Add(this, &MainUI::OnAction_Pencil);
  if (auto* b = _hintButton.Get()) b->onClick.Add(this, &MainUI::OnAction_Hint);
  Subscribe();
  UpdateLabels();
  if (auto* audio = Core::AudioCore::instance) audio->Init();
  // HomeView::Show also pauses the player, so the clock does not run until something resumes the
  // game.
  if (_homeView) _homeView->Show(HomeView::Tabs::Home);
}

void MainUI::Subscribe() {
  // The flag keeps additions and removals paired; a second round of Add calls could run each
  // handler twice per event.
  if (subscribed_) return;
  subscribed_ = true;
  if (auto* board = _sudokuManager) {
    board->OnLabelsUpdate.Add(this, &MainUI::UpdateLabels);
    board->OnErrorsChanged.Add(this, &MainUI::UpdateErrors);
    board->OnPtsChanged.Add(this, &MainUI::UpdatePts);
    // These board events run the same handlers as the screen buttons. The board methods those
    // handlers call must not raise the same events again, or the calls would loop.
    board->OnActionErase.Add(this, &MainUI::OnAction_Erase);
    board->OnActionPencil.Add(this, &MainUI::OnAction_Pencil);
    board->OnActionHint.Add(this, &MainUI::OnAction_Hint);
  }
  // The time label is left out because its text contains no translated word.
  if (auto* language = Common::LanguageSwitch::instance) {
    language->OnChange.Add(this, &MainUI::UpdatePts);
    language->OnChange.Add(this, &MainUI::UpdateErrors);
    language->OnChange.Add(this, &MainUI::UpdateModeUI);
  }
}

void MainUI::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  // The live instance is compared with the stored pointer before use, because _sudokuManager may
  // refer to a board that is already destroyed.
  if (auto* board = Board::SudokuManager::intance; board && board == _sudokuManager) {
    board->OnLabelsUpdate.Remove(this, &MainUI::UpdateLabels);
    board->OnErrorsChanged.Remove(this, &MainUI::UpdateErrors);
    board->OnPtsChanged.Remove(this, &MainUI::UpdatePts);
    board->OnActionErase.Remove(this, &MainUI::OnAction_Erase);
    board->OnActionPencil.Remove(this, &MainUI::OnAction_Pencil);
    board->OnActionHint.Remove(this, &MainUI::OnAction_Hint);
  }
  if (auto* language = Common::LanguageSwitch::instance) {
    language->OnChange.Remove(this, &MainUI::UpdatePts);
    language->OnChange.Remove(this, &MainUI::UpdateErrors);
    language->OnChange.Remove(this, &MainUI::UpdateModeUI);
  }
}

void MainUI::Update() {
  UICore::Update();
  // _timeCheck is not moved during a pause, so however long it lasts, the first tick afterwards
  // adds a single second.
  if (ThePlayer().IsPause()) return;
  const double now = engine::Time::time();
  if (now <= _timeCheck) return;
  Data::DataGame* game = Record();
  if (!game) return;
  // Counted from now, not from the missed tick: due at 10 but reached at 12.5, the clock gains one
  // second and next ticks after 13.5.
  _timeCheck = now + 1;
  game->time += engine::TimeSpan::FromSeconds(1);
  GameManager::instance->SavedGame_Save();
  UpdateTimeUI();
}

void MainUI::OnDestroy() {
  Unsubscribe();
  UICore::OnDestroy();
}

}  // namespace Marvolt::Sudoku::UI
