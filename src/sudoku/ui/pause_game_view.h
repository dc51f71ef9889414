// The pause overlay over the board: a tap on its background resumes, its button restarts the level.
// Shown and hidden by activating its object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace Marvolt::Sudoku::UI {

class PauseGameView : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Button> _bg, _restart;

  void OnClose();
  void OnRestart();
  void Awake() override;
};

}  // namespace Marvolt::Sudoku::UI
