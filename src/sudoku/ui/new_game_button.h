// Put on any button that should open the difficulty chooser (also for a first game).
#pragma once

#include "engine/core/component.h"

namespace Marvolt::Sudoku::UI {

class NewGameButton : public engine::Component {
 public:
  void OnNewGame();
  void Awake() override;
};

}  // namespace Marvolt::Sudoku::UI
