// The dialog that announces a newly reached rank with the player's points.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::UI {

class RankGotView : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Text> _score, _rank;
  engine::Weak<engine::Button> _closeButton;
  engine::Weak<engine::CanvasGroup> _canvasGroup;

  // Fills and shows the dialog with the click cue.
  void Show();
  void OnClose();
  bool IsShown() const;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Marvolt::Sudoku::UI
