// The notice that the network is not reachable, shown instead of anything that needs a rewarded video.
// It pauses and resumes nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace Marvolt::Sudoku::UI {

class NoInternetView : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Button> _closeButton;
  engine::Weak<engine::CanvasGroup> _canvasGroup;

  bool IsShown() const;
  void Show();
  void OnClose();

  void Awake() override;
};

}  // namespace Marvolt::Sudoku::UI
