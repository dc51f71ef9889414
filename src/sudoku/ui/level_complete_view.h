// The dialog after a won game: difficulty, this game's time, the best time, and the ways on.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::UI {

class LevelCompleteView : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::CanvasGroup> _canvasGroup;
  engine::Weak<engine::Text> _timeLabel, _bestTimeLabel, _modeLabel;
  engine::Weak<engine::Button> _newGameButton, _continueButton, _homeButton, _shareButton;

  bool IsShown() const;
  // Fills the labels and buttons for the game just won and has its texts rendered between frames, so
  // that Show only turns it visible.
  void Prepare();
  void Show();
  void Close();
  void OnNewGame();
  void OnContinue();
  void OnHome();
  void NewGameView_OnModeSelected() { Close(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Marvolt::Sudoku::UI
