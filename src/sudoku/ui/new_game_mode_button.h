// One difficulty of the chooser: locked, with a hint naming what unlocks it, until the previous
// difficulty was completed.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "sudoku/profile/game_modes.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::UI {

class NewGameModeButton : public engine::Component {
 public:
  // Scene values. _lock is an optional lock icon shown with the hint.
  Profile::GameModes _mode = Profile::GameModes::Easy;
  engine::Weak<engine::Button> _btn;
  engine::Weak<engine::Text> _hint;
  engine::Weak<engine::GameObject> _lock;
  std::string _hintPhrase = "newgame_locked_hint";

  engine::Button* Button() const { return _btn.Get(); }
  bool IsLocked() const { return locked_; }
  void Init();

 private:
  bool locked_ = false;
};

}  // namespace Marvolt::Sudoku::UI
