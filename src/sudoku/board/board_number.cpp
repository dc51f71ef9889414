// Digit key states.
#include "sudoku/board/board_number.h"

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace Marvolt::Sudoku::Board {

// Switches one key's widgets between their states, skipping any widget that is gone.
void BoardNumber::SetIsShowBg(bool value) {
  auto* bg = _bg.Get();
  if (bg) bg->SetEnabled(value);
  // The button's tint target follows the background, so press and disabled tints are not applied
  // to a hidden image.
  if (auto* button = _button.Get()) button->SetTargetGraphic(value ? bg : nullptr);
}

void BoardNumber::SetInteractable(bool value) {
  if (auto* button = _button.Get()) button->SetInteractable(value);
  for (auto& g : _affectedGraphics) {
    if (auto* graphic = g.Get()) graphic->SetEnabled(value);
  }
}

bool BoardNumber::Interactable() const {
  auto* button = _button.Get();
  return button && button->interactable();
}

}  // namespace Marvolt::Sudoku::Board
