// The once-per-difficulty offer after a win: try the next harder difficulty or go on with this one.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::UI {

class NextModeView : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Text> _title, _nextModeTitle, _continueTitle;
  engine::Weak<engine::Button> _nextModeButton, _continueButton;
  engine::Weak<engine::CanvasGroup> _canvasGroup;
  // Phrases of the three texts; without a translation in the current language the built-in English
  // sentences are used.
  std::string _phrase_title = "nextmode_title", _phrase_try = "nextmode_try", _phrase_continue = "nextmode_continue";

  bool IsShown() const;
  void Show();
  void OnNextMode();
  void OnContinue();
  void OnClose();

  void Awake() override;
};

}  // namespace Marvolt::Sudoku::UI
