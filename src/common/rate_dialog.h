// The rating prompt after a won game: do you like the game; on yes an invitation to rate it now (the
// store's in-app review) or later; on no a feedback form whose text goes to the log endpoint.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class InputField;
}  // namespace engine

namespace Marvolt::Common {

class RateDialog : public engine::Component {
 public:
  // Scene values: the three panels with their buttons, the feedback field, the visibility.
  engine::Weak<engine::GameObject> _like, _rate, _feedback;
  engine::Weak<engine::Button> _likeYesBtn, _likeNoBtn, _rateNowBtn, _rateLaterBtn, _feedbackSendBtn,
      _feedbackLaterBtn;
  engine::Weak<engine::InputField> _feedbackInputField;
  engine::Weak<engine::CanvasGroup> _canvasGroup;
  // Shown as a toast once feedback was sent.
  std::string _feedbackThanksPhrase = "feedback_thanks";

  bool IsShown() const;
  void Show();
  void Close();

  void LikeYes_OnClick();
  void LikeNo_OnClick();
  void RateNow_OnClick();
  void RateLate_OnClick();
  void FeedbackSend_OnClick();
  void FeedbackLater_OnClick();

  void Awake() override;

 private:
  void ShowPanel(const engine::Weak<engine::GameObject>& panel);
  static engine::Routine ReviewFlow();
};

}  // namespace Marvolt::Common
