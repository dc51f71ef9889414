// The completed-picture dialog.
#include "sudoku/puzzle/puzzle_got_view.h"

#include <memory>
#include <string>

#include "core/backend/sprite_loader.h"
#include "engine/text/culture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sudoku/game_manager.h"
#include "sudoku/puzzle/puzzle_config.h"
#include "sudoku/puzzle/puzzle_controller.h"
#include "sudoku/ui/home_view.h"
#include "sudoku/ui/instant_panel.h"

namespace Marvolt::Sudoku::Puzzle {

using UI::InstantPanel;

// Shows the completed picture, at once if the event already holds it, otherwise when the loader
// answers. The answer is stored in the event, so the next Show needs no request. The dialog's
// visibility is kept by its canvas group, which IsShown reads when a late picture arrives.
void PuzzleGotView::Show(PuzzleConfig& config) {
  InstantPanel::SetShown(_canvasGroup.Get(), true);
  InstantPanel::Play();
  if (auto* title = _title.Get())
    title->SetText(config.title.Get(UI::HomeView::Culture().Name()).value_or(""));
  // Also run without a picture, so that one left from an earlier event doesn't stay on screen.
  ShowPicture(config.sprite);
  if (config.sprite) return;
  auto* loader = GameManager::instance ? GameManager::instance->SpriteLoader() : nullptr;
  auto* controller = PuzzleController::instance;
  if (!loader || !controller) return;
  // The configuration is kept alive with the request: a download may replace it meanwhile.
  std::shared_ptr<PuzzleListConfig> live = controller->Config();
  // This plain pointer is kept valid by `live`, which requires config to be an element of the
  // controller's current list.
  PuzzleConfig* event = &config;
  engine::Weak<PuzzleGotView> self(this);
  loader->Get(config.spriteUri, config.version, [self, live, event](const Core::Backend::Sprite& sprite) {
    // Stored even if the dialog has been closed or destroyed, as the event outlives the view here.
    event->sprite = sprite;
    // The weak reference covers a destroyed view, IsShown a closed one.
    if (auto* view = self.Get(); view && view->IsShown()) view->ShowPicture(sprite);
  });
}

void PuzzleGotView::ShowPicture(const Core::Backend::Sprite& sprite) {
  if (auto* image = _image.Get()) {
    image->SetTexture(sprite.texture());
    image->SetEnabled(sprite.Valid());
  }
}

void PuzzleGotView::OnClose() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  InstantPanel::Play();
}

bool PuzzleGotView::IsShown() const { return InstantPanel::IsShown(_canvasGroup.Get()); }

void PuzzleGotView::Awake() {
  if (auto* b = _closeButton.Get()) {
    b->onClick.Add(this, &PuzzleGotView::OnClose);
    wired_ = true;
  }
}

void PuzzleGotView::OnDestroy() {
  if (auto* b = _closeButton.Get(); b && wired_) b->onClick.Remove(this, &PuzzleGotView::OnClose);
}

}  // namespace Marvolt::Sudoku::Puzzle
