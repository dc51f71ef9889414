// The choice of the current event, the block's drawing and the way into the puzzle screen.
#include "sudoku/puzzle/puzzle_controller.h"

#include <algorithm>

#include "core/localization/text_localization.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/exception.h"
#include "engine/core/game_object.h"
#include "engine/platform/application.h"
#include "engine/text/culture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sudoku/backend/puzzle_config_downloader.h"
#include "sudoku/game_manager.h"
#include "sudoku/puzzle/puzzle_timer.h"
#include "sudoku/puzzle/puzzle_view.h"
#include "sudoku/ui/home_view.h"

namespace Marvolt::Sudoku::Puzzle {

// Picks the current event from the configuration, shows it in the home block and opens the puzzle
// screen. Config and Puzzle fetch on first use and then keep their results, which Init and OnClick
// share. The kept event points into the kept configuration, so the two are dropped together in
// ReInit. The timer's end only hides the block.
PuzzleController* PuzzleController::instance = nullptr;

PuzzleController::PuzzleController() { instance = this; }

PuzzleController::~PuzzleController() {
  // A later controller may have taken the pointer over, and its registration must survive this
  // destructor.
  if (instance == this) instance = nullptr;
}

const std::shared_ptr<PuzzleListConfig>& PuzzleController::Config() {
  if (!_config) {
    auto* downloader = GameManager::instance ? GameManager::instance->PuzzleConfigDownloader() : nullptr;
    if (downloader) {
      _config = downloader->Config();
      if (!_config) _config = downloader->FromFile();
    }
    // Nothing is stored on failure, so the next call tries the downloader again.
    if (!_config) throw engine::Exception("Init PuzzleController error");
  }
  return _config;
}

PuzzleConfig* PuzzleController::Puzzle() {
  // A kept event is returned without checking its dates or completion again; only ReInit forces a
  // new choice.
  if (_puzzle) return _puzzle;
  const auto& config = Config();
  const auto& done = GameManager::Player().GamesPuzzleDone;
  const engine::DateTime now = engine::Clock::Now();
  for (auto& puzzle : config->puzzles) {
    // Completed events are skipped before the dates are compared, so when two windows overlap,
    // finishing the first lets the second be chosen after ReInit.
    if (std::find(done.begin(), done.end(), puzzle.code) != done.end()) continue;
    if (puzzle.dateBegin <= now && now <= puzzle.dateEnd) {
      _puzzle = &puzzle;
      break;
    }
  }
  return _puzzle;
}

PuzzleConfig& PuzzleController::PuzzleConfigGet(const std::string& puzzleCode) {
  for (auto& puzzle : Config()->puzzles) {
    if (puzzle.code == puzzleCode) return puzzle;
  }
  throw engine::Exception("Not found puzzle '" + puzzleCode + "'");
}

void PuzzleController::SetShown(bool shown) {
  gameObject()->SetActive(shown);
  if (auto* standIn = _standIn.Get()) standIn->SetActive(!shown);
}

void PuzzleController::Init() {
  PuzzleConfig* puzzle = Puzzle();
  if (!puzzle) {
    SetShown(false);
    return;
  }
  // This has to precede the timer's Init, which refreshes at once and can raise OnTimeUp; showing
  // the block afterwards would undo the hiding.
  SetShown(true);
  if (auto* title = _title.Get())
    title->SetText(puzzle->title.Get(UI::HomeView::Culture().Name()).value_or(""));
  if (auto* timer = _timer.Get()) timer->Init(puzzle->dateEnd);

  const std::string& url = engine::Application::absoluteURL();
  if (isCheckDeepLink && !url.empty() && url.ends_with("puzzle")) {
    // Cleared before the screen opens, so later calls of Init don't open it again. While no event
    // is current this point isn't reached, and the address still counts at a later Init.
    isCheckDeepLink = false;
    OnClick();
  }
}

void PuzzleController::ReInit() {
  _config.reset();
  // The pointer refers to an element of the list just released and must not outlive it.
  _puzzle = nullptr;
  Init();
}

void PuzzleController::OnClick() {
  if (!Puzzle()) {
    engine::Debug::LogWarning("[PuzzleController::OnClick] no current picture puzzle");
    return;
  }
  if (_puzzleView) _puzzleView->Show();
}

void PuzzleController::OnTimeUp() { SetShown(false); }

void PuzzleController::Start() {
  if (auto* image = _image.Get()) {
    image->SetTexture(_picture.texture());
    image->SetEnabled(_picture.Valid());
  }
  if (auto* b = _button.Get()) b->onClick.Add(this, &PuzzleController::OnClick);
  if (auto* timer = _timer.Get()) timer->OnTimeUp.Add(this, &PuzzleController::OnTimeUp);
  wired_ = true;
}

void PuzzleController::OnDestroy() {
  if (!wired_) return;
  if (auto* b = _button.Get()) b->onClick.Remove(this, &PuzzleController::OnClick);
  if (auto* timer = _timer.Get()) timer->OnTimeUp.Remove(this, &PuzzleController::OnTimeUp);
}

}  // namespace Marvolt::Sudoku::Puzzle
