// A rating screen button.
#include "sudoku/ui/rating_mode_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Marvolt::Sudoku::UI {

// Null when no button is assigned, so callers check it before hooking.
engine::Button* RatingModeButton::Button() const { return _btn.Get(); }

// Sets the same state for any mode, so running it at each showing is harmless.
void RatingModeButton::Init() {
  if (auto* b = _btn.Get()) b->SetInteractable(true);
  if (auto* h = _hint.Get()) h->gameObject()->SetActive(true);
}

void RatingModeButton::Awake() {
  if (auto* h = _hint.Get()) h->SetText("");
}

}  // namespace Marvolt::Sudoku::UI
