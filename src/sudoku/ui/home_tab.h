// The home tab: continue the saved regular game, start a new one, and the harder-puzzles switch.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

namespace Marvolt::Sudoku::UI {

class HomeTab : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Button> _continueButton, _newGameButton;
  // The second line of the continue button: the saved game's difficulty and time.
  engine::Weak<engine::Text> _continueDetails;
  engine::Weak<engine::Toggle> _difficultySwitchToggle;

  void Init();
  void OnContinue();
  void OnNewGame();
  void OnDifficultySwitch(bool isOn) { OnDifficulty(isOn); }
  void OnDifficulty(bool isDiff);
  void OnIsDifficulty(bool value);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Event<bool>::Token switchToken_ = 0;
};

}  // namespace Marvolt::Sudoku::UI
