// The dialog shown when a game reaches its mistake limit: restart the level, or take one more allowed
// mistake after a rewarded video, or close and look at the board.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace Marvolt::Sudoku::UI {

class LoseView : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Button> _restartButton, _rewardedButton, _closeButton;
  engine::Weak<engine::CanvasGroup> _canvasGroup;
  std::string _rewardedPhrase = "lose_reward_toast";

  bool IsShown() const;
  void Show();
  void OnRestart();
  void OnRewarded();
  void OnRewardEarned();
  void OnClose();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Marvolt::Sudoku::UI
