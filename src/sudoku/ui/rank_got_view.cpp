// The new-rank dialog.
#include "sudoku/ui/rank_got_view.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sudoku/game_manager.h"
#include "sudoku/ui/instant_panel.h"
#include "sudoku/ui/main_ui.h"

namespace Marvolt::Sudoku::UI {

// The texts are set before the panel becomes visible. Points and rank are read from the player at
// this moment, so both must be updated before the call. Without MainUI the rank label keeps its
// former text.
void RankGotView::Show() {
  auto& player = GameManager::Player();
  if (auto* t = _score.Get()) t->SetText(std::to_string(player.Pts()));
  if (auto* t = _rank.Get(); t && MainUI::instance) t->SetText(MainUI::instance->RankLocalized(player.Rank));
  InstantPanel::SetShown(_canvasGroup.Get(), true);
  InstantPanel::Play();
}

void RankGotView::OnClose() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  InstantPanel::Play();
}

bool RankGotView::IsShown() const { return InstantPanel::IsShown(_canvasGroup.Get()); }

void RankGotView::Awake() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  if (auto* b = _closeButton.Get()) b->onClick.Add(this, &RankGotView::OnClose);
}

// Unhooks the handler so that a button outliving this component does not call into a destroyed
// dialog.
void RankGotView::OnDestroy() {
  if (auto* b = _closeButton.Get()) b->onClick.Remove(this, &RankGotView::OnClose);
}

}  // namespace Marvolt::Sudoku::UI
