// The puzzle screen's drawing, the press on a cell and the closed event.
#include "sudoku/puzzle/puzzle_view.h"

#include <algorithm>
#include <cmath>

#include "core/backend/offline_msg.h"
#include "core/backend/sprite_loader.h"
#include "core/game_core.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/text/culture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/tweens.h"
#include "sudoku/board/sudoku_manager.h"
#include "sudoku/game_manager.h"
#include "sudoku/puzzle/puzzle_cell_view.h"
#include "sudoku/puzzle/puzzle_controller.h"
#include "sudoku/puzzle/puzzle_timer.h"
#include "sudoku/ui/home_view.h"
#include "sudoku/ui/instant_panel.h"
#include "sudoku/ui/main_ui.h"

namespace Marvolt::Sudoku::Puzzle {
namespace {

using UI::InstantPanel;

// The content's size in units: title and countdown, the square picture, the closed label, the hint and
// the offline message.
constexpr engine::Vector2 kLayoutSize{1000, 1460};

// Draws the picture-puzzle screen from the controller's current puzzle and turns a press on a cell
// into a loaded sudoku. Show reveals the panel and calls Init, which fills the texts, draws or
// requests the picture and schedules InitCells; Start connects the close button, timer and cells
// to their handlers, and OnDestroy disconnects them. The puzzle pointer is never kept in a field:
// methods look it up again, because the configuration can be replaced between calls. The end test
// is strict, so a press at exactly dateEnd still starts a game.
bool HasEnded(const PuzzleConfig& puzzle) { return puzzle.dateEnd < engine::Clock::Now(); }

}  // namespace

PuzzleConfig* PuzzleView::Puzzle() const {
  auto* controller = PuzzleController::instance;
  return controller ? controller->Puzzle() : nullptr;
}

PuzzleListConfig* PuzzleView::Config() const {
  auto* controller = PuzzleController::instance;
  // The raw pointer carries no ownership. Code that needs the configuration beyond the current
  // call takes the shared pointer from the controller, as Init does for its download.
  return controller ? controller->Config().get() : nullptr;
}

void PuzzleView::Show() {
  engine::Debug::Log("[PuzzleView::Show]");
  // Tested before the panel is revealed, so a missing puzzle leaves the screen as it was.
  if (!Puzzle()) {
    engine::Debug::LogWarning("[PuzzleView::Show] no current picture puzzle to draw");
    return;
  }
  InstantPanel::SetShown(_canvasGroup.Get(), true);
  InstantPanel::Play();
  Init();
}

bool PuzzleView::IsShown() const { return InstantPanel::IsShown(_canvasGroup.Get()); }

void PuzzleView::Init() {
  PuzzleConfig* puzzle = Puzzle();
  if (!puzzle) return;
  if (auto* title = _title.Get())
    title->SetText(puzzle->title.Get(UI::HomeView::Culture().Name()).value_or(""));
  if (auto* timer = _timer.Get()) timer->Init(puzzle->dateEnd);
  // Set in both directions: a screen reopened for a running event must lose the label that an
  // ended one left on.
  if (auto* closed = _eventClosedLabel.Get()) closed->gameObject()->SetActive(HasEnded(*puzzle));
  if (auto* offline = _noInternet.Get()) offline->Hide();

  // A picture downloaded once is stored in the puzzle's configuration, so later openings take this
  // branch and make no request.
  if (puzzle->sprite) {
    ShowPicture(puzzle->sprite);
  } else {
    ShowPicture(_imageUnknownSprite);
    auto* loader = GameManager::instance ? GameManager::instance->SpriteLoader() : nullptr;
    if (loader) {
      // The configuration is kept alive with the request: a download may replace it meanwhile.
      std::shared_ptr<PuzzleListConfig> config = PuzzleController::instance->Config();
      // The request can outlast the screen, so the callback holds the view weakly and checks it
      // before drawing.
      engine::Weak<PuzzleView> self(this);
      loader->Get(std::make_shared<Core::Backend::SpriteLoader::DownloadTask>(
          puzzle->spriteUri, puzzle->version, _noInternet.Get(),
          [self, config, puzzle](const Core::Backend::Sprite& sprite) {
            puzzle->sprite = sprite;
            // The sprite is stored in any case, but drawn only if its puzzle is still the current
            // one; otherwise a late download would cover another event's picture.
            if (auto* view = self.Get(); view && view->Puzzle() == puzzle) view->ShowPicture(sprite);
          }));
    }
  }

  // The cells appear a moment later, once the screen has its layout.
  for (auto& cell : _cells) {
    // Hides what an earlier puzzle left in the cells until InitCells switches on those the current
    // puzzle fills.
    if (auto* view = cell.Get()) view->gameObject()->SetActive(false);
  }
  engine::Weak<PuzzleView> self(this);
  if (auto* core = Core::GameCore::curr) {
    core->DoAsync(
        [self] {
          if (auto* view = self.Get()) view->InitCells();
        },
        0.1);
  }
}

void PuzzleView::InitCells() {
  PuzzleConfig* puzzle = Puzzle();
  if (!puzzle) return;
  const bool isDifficulty = GameManager::Player().IsDifficulty();
  // The shorter list sets the limit: with 25 cell views and 20 configured cells, views 0 to 19 are
  // drawn and the last five stay hidden.
  const std::size_t count = std::min(puzzle->cells.size(), _cells.size());
  for (std::size_t i = 0; i < count; ++i) {
    PuzzleCellView* cell = _cells[i].Get();
    if (!cell) continue;
    cell->gameObject()->SetActive(true);
    // The index given here comes back through Idx() in OnClickCell and tells the board which cell
    // is being played.
    cell->Init(puzzle->cells[i], static_cast<int>(i), isDifficulty, this);
  }
}

void PuzzleView::ShowPicture(const Core::Backend::Sprite& sprite) {
  if (auto* image = _image.Get()) {
    image->SetTexture(sprite.texture());
    // An invalid sprite switches the image off instead of leaving it enabled without a picture.
    image->SetEnabled(sprite.Valid());
  }
}

void PuzzleView::OnClickCell(PuzzleCellView* view) {
  PuzzleConfig* puzzle = Puzzle();
  if (!puzzle || !view) return;
  // After the end the press only shakes the closed label; the screen stays open and no game is
  // loaded.
  if (HasEnded(*puzzle)) {
    if (auto* closed = _eventClosedLabel.Get()) {
      engine::RectTransform* rect = closed->rectTransform();
      // A shake still running ends first, so that the label comes back to its place.
      engine::Tweens::Kill(rect, true);
      engine::Tweens::ShakePosition(rect, 1, 10, 10, 90, false, true);
    }
    return;
  }
  const PuzzleCell& cell = view->Cell();
  const bool isDifficulty = GameManager::Player().IsDifficulty();
  // Copies: loading the game may replace the configuration.
  const std::string code = puzzle->code;
  // Mode and level come as a pair from the same setting; mixing them would ask for a level number
  // that belongs to another mode.
  const Profile::GameModes mode = isDifficulty ? cell.gameMode_Difficult : cell.gameMode;
  const int level = isDifficulty ? cell.gameLevel_Difficult : cell.gameLevel;
  if (auto* board = Board::SudokuManager::intance) board->Load_ByPuzzle(code, view->Idx(), mode, level);
  // Closing comes after the load because OnClose may resume the game, which by then has to be the
  // chosen cell's.
  OnClose();
}

void PuzzleView::OnTimeUp() {
  // The timer raises its event at every refresh past the end, so this handler has to stay harmless
  // when repeated.
  if (auto* closed = _eventClosedLabel.Get()) closed->gameObject()->SetActive(true);
}

void PuzzleView::OnClose() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  InstantPanel::Play();
  // The home screen under the puzzle screen keeps the game paused; a started cell is a game to resume.
  auto* ui = UI::MainUI::instance;
  if (ui && !(ui->_homeView && ui->_homeView->IsShow())) ui->ResumeGame();
}

void PuzzleView::FitLayout() {
  auto* layout = _layout.Get();
  engine::GameObject* parent = layout ? layout->gameObject()->parent() : nullptr;
  if (!parent) return;
  auto* area = engine::RectTransform::Of(parent);
  // Returns without recording a size, so the next frame tries again until the parent has been laid
  // out.
  if (!area->HasLayout()) return;
  const engine::Vector2 room = area->size();
  // LateUpdate calls this every frame; the work is done only when the room changes. The initial
  // size of -1 by -1 matches no real room, so the first pass goes through.
  if (room.x == fittedFor_.x && room.y == fittedFor_.y) return;
  fittedFor_ = room;
  // The content hangs from the top of its card, below the close button.
  const float top = std::fabs(layout->anchoredPosition().y);
  // The tighter direction decides. A room of 800 by 1560 with top 100 gives min(0.8, 1.0), so 0.8;
  // one of 2000 by 3020 gives 2.0, cut to 1.25. The lower bound keeps the scale positive even when
  // the room is shorter than top.
  const float scale =
      std::clamp(std::min(room.x / kLayoutSize.x, (room.y - top) / kLayoutSize.y), 0.1f, 1.25f);
  layout->SetSizeDelta(kLayoutSize);
  layout->SetLocalScale({scale, scale, 1});
}

void PuzzleView::Start() {
  if (auto* b = _closeButton.Get()) b->onClick.Add(this, &PuzzleView::OnClose);
  if (auto* timer = _timer.Get()) timer->OnTimeUp.Add(this, &PuzzleView::OnTimeUp);
  for (auto& cell : _cells) {
    if (auto* view = cell.Get()) view->OnClick.Add(this, &PuzzleView::OnClickCell);
  }
  wired_ = true;
}

void PuzzleView::LateUpdate() { FitLayout(); }

void PuzzleView::OnDestroy() {
  // Without a completed Start there are no handlers to take off.
  if (!wired_) return;
  if (auto* b = _closeButton.Get()) b->onClick.Remove(this, &PuzzleView::OnClose);
  if (auto* timer = _timer.Get()) timer->OnTimeUp.Remove(this, &PuzzleView::OnTimeUp);
  for (auto& cell : _cells) {
    if (auto* view = cell.Get()) view->OnClick.Remove(this, &PuzzleView::OnClickCell);
  }
}

}  // namespace Marvolt::Sudoku::Puzzle
