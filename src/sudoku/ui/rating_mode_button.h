// One button of the rating screen: the overall board (_ignoreMode) or one difficulty's board.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "sudoku/profile/game_modes.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::UI {

class RatingModeButton : public engine::Component {
 public:
  // Scene values.
  bool _ignoreMode = false;
  Profile::GameModes _mode = Profile::GameModes::Easy;
  engine::Weak<engine::Button> _btn;
  engine::Weak<engine::Text> _hint;
  std::string _hintPhrase;

  engine::Button* Button() const;
  // Makes the button interactable and its hint visible.
  void Init();

  // The hint starts empty.
  void Awake() override;
};

}  // namespace Marvolt::Sudoku::UI
