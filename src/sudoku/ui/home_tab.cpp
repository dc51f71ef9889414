// The home tab's buttons.
#include "sudoku/ui/home_tab.h"

#include <algorithm>
#include <exception>
#include <string>

#include "common/localization.h"
#include "components/text_case.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/text/culture.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/data/data_game.h"
#include "sudoku/game_manager.h"
#include "sudoku/puzzle/puzzle_controller.h"
#include "sudoku/tasks/task_calendar_view.h"
#include "sudoku/ui/home_view.h"
#include "sudoku/ui/main_ui.h"
#include "sudoku/ui/new_game_view.h"

namespace Marvolt::Sudoku::UI {

// Fills the home tab from the player's profile and starts the game its buttons ask for. Init sets
// the difficulty toggle, the Continue button and the daily block, then hands over to the puzzle
// block. InitDaily stores the day on offer in taskDtNext, which IsDailyTaskDone and OnDailyTask
// rely on, so it has to run before them. Saved games and finished tasks are read from the shared
// profile on each call.
void HomeTab::Init() {
  auto& player = GameManager::Player();
  // Set without notifying, as otherwise refreshing the display would run the handler for a
  // player's switch.
  if (auto* toggle = _difficultySwitchToggle.Get()) toggle->SetIsOnWithoutNotify(player.IsDifficulty());
  const Data::DataGame* saved = player.GameRegular.get();
  const bool canContinue = saved && saved->IsCanContinue();
  if (auto* b = _continueButton.Get()) b->gameObject()->SetActive(canContinue);
  // canContinue implies that saved is not null, so the text can be built from it.
  if (auto* details = _continueDetails.Get(); details && canContinue && MainUI::instance) {
    details->SetText(MainUI::instance->ModeLocalized(saved->Mode, false) + " · " + MainUI::TimeText(saved));
  }
  engine::Debug::Log(std::string("(HomeTab::Init) GameRegular.IsCanContinue=") +
                     (saved ? (saved->IsCanContinue() ? "True" : "False") : ""));
  InitDaily();
  // A broken puzzle configuration costs the block, never the rest of the home tab.
  if (_puzzleController) {
    try {
      _puzzleController->Init();
    } catch (const std::exception& e) {
      engine::Debug::LogException(e);
    }
  }
}

bool HomeTab::IsDailyTaskDone() const {
  const auto& done = GameManager::Player().TasksDone;
  // Finished tasks may carry a time of day; Date() drops it, so one stored at 14:30 still matches
  // the day.
  return std::any_of(done.begin(), done.end(), [&](const engine::DateTime& t) { return t.Date() == taskDtNext; });
}

void HomeTab::InitDaily() {
  // The day stays fixed until the next call: a tab left open past midnight still opens the task
  // whose date it shows.
  taskDtNext = engine::Clock::Today();
  const engine::Culture culture = HomeView::Culture();
  if (auto* label = _dailyTaskLabel.Get())
    label->SetText(TextCase::UpperFirst(taskDtNext.ToString("M", culture), culture));
  if (auto* title = _dailyTaskPlayButtonTitle.Get()) {
    // A day not started yet says Play, rather than Continue.
    const bool started = GameManager::Player().GamesDaily.contains(taskDtNext);
    // Done is tested first, because a finished day may still have an entry among the daily games.
    const std::string& phrase = IsDailyTaskDone() ? _phraseDone : started ? _phraseContinue : _phrasePlay;
    title->SetText(Common::Localization::Translate(phrase));
  }
}

void HomeTab::OnDailyTask() {
  auto* ui = MainUI::instance;
  HomeView* home = ui ? ui->_homeView : nullptr;
  // A finished task is not opened again; the calendar is shown instead so that another day can be
  // picked.
  if (IsDailyTaskDone()) {
    if (home) home->Show(HomeView::Tabs::Calendar);
    return;
  }
  if (home && home->_taskCalendar) home->_taskCalendar->OpenTask(taskDtNext);
  if (home) home->SetIsShow(false);
}

void HomeTab::OnContinue() {
  auto& player = GameManager::Player();
  player.GameType = Profile::GameTypes::Regular;
  Data::DataGame* g = player.GameRegular.get();
  auto* board = Board::SudokuManager::intance;
  if (!g || !board) return;
  // With an errorsMax of 3, a game with 2 errors resumes as saved. At 3 the saved state is not
  // loaded, and the board gets just its mode and level.
  if (g->errors < g->errorsMax) {
    board->LoadGame(*g, false);
  } else {
    board->Load_RegularContinue(g->Mode, g->Level);
  }
}

void HomeTab::OnNewGame() {
  int started = 0;
  // Entries of Modes can be null and then count as 0.
  for (const auto& mode : GameManager::Player().Modes) started += mode ? mode->Started : 0;
  engine::Debug::Log("[HomeTab.OnNewGame] " + std::to_string(started) + " games");
  // Someone who has never started a game goes straight into an Easy one; the choice of difficulty
  // appears from the second game on.
  if (started > 0) {
    if (auto* ui = MainUI::instance; ui && ui->_newGameView) ui->_newGameView->ShowWindow(false);
  } else if (auto* board = Board::SudokuManager::intance) {
    board->Load_RegularNew(Profile::GameModes::Easy);
  }
}

void HomeTab::OnDifficulty(bool isDiff) { GameManager::Player().SetIsDifficulty(isDiff); }

void HomeTab::OnIsDifficulty(bool /*value*/) { GameManager::Event_IsDifficulty(); }

void HomeTab::Awake() {
  if (auto* b = _continueButton.Get()) b->onClick.Add(this, &HomeTab::OnContinue);
  if (auto* b = _newGameButton.Get()) b->onClick.Add(this, &HomeTab::OnNewGame);
  if (auto* b = _dailyTaskButton.Get()) b->onClick.Add(this, &HomeTab::OnDailyTask);
  if (auto* t = _difficultySwitchToggle.Get()) {
    // The token is kept because a lambda, unlike the member handlers above, can't be named again
    // for removal.
    switchToken_ = t->onValueChanged.Add([this](bool on) { OnDifficultySwitch(on); });
  }
  GameManager::Player().OnIsDifficulty.Add(this, &HomeTab::OnIsDifficulty);
}

void HomeTab::OnDestroy() {
  if (auto* t = _difficultySwitchToggle.Get(); t && switchToken_) t->onValueChanged.Remove(switchToken_);
  // The player profile is shared beyond this tab, so a handler left on it would call into a
  // destroyed object.
  GameManager::Player().OnIsDifficulty.Remove(this, &HomeTab::OnIsDifficulty);
}

}  // namespace Marvolt::Sudoku::UI
