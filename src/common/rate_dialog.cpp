// The rate dialog's panels, the feedback report and the in-app review routine.
#include "common/rate_dialog.h"

#include <algorithm>
#include <cctype>

#include "common/localization.h"
#include "components/toast.h"
#include "core/audio_core.h"
#include "engine/core/clock.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/services/in_app_review.h"
#include "engine/text/composite_format.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tweens.h"
#include "sudoku/game_manager.h"
#include "sudoku/ui/instant_panel.h"

namespace Marvolt::Common {
namespace {

using Sudoku::GameManager;
using Sudoku::UI::InstantPanel;

// Shared by rating now and by sending feedback: both set the same flag. The flag is set even
// without a manager, but only a manager can save it.
void MarkRated() {
  GameManager::Player().GameIsRated = true;
  if (auto* manager = GameManager::instance) manager->UserSave(false);
}

bool IsBlank(const std::string& text) {
  // An empty string counts as blank too, since all_of holds for an empty range. The unsigned char
  // parameter matters because isspace is undefined for negative values, which bytes of non-ASCII
  // text can be where char is signed.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

bool RateDialog::IsShown() const { return InstantPanel::IsShown(_canvasGroup.Get()); }

void RateDialog::Awake() {
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  if (auto* b = _likeYesBtn.Get()) b->onClick.Add(this, &RateDialog::LikeYes_OnClick);
  if (auto* b = _likeNoBtn.Get()) b->onClick.Add(this, &RateDialog::LikeNo_OnClick);
  if (auto* b = _rateNowBtn.Get()) b->onClick.Add(this, &RateDialog::RateNow_OnClick);
  if (auto* b = _rateLaterBtn.Get()) b->onClick.Add(this, &RateDialog::RateLate_OnClick);
  if (auto* b = _feedbackSendBtn.Get()) b->onClick.Add(this, &RateDialog::FeedbackSend_OnClick);
  if (auto* b = _feedbackLaterBtn.Get()) b->onClick.Add(this, &RateDialog::FeedbackLater_OnClick);
}

void RateDialog::Show() {
  engine::Debug::Log("[" + gameObject()->name() + "] GameRateTryDate is now");
  GameManager::Backend__To_Event("GameRate_show");
  // Stamped and saved when the dialog opens, not when it is answered, so the attempt is recorded
  // whichever button ends it.
  GameManager::Player().GameRateTryDate = engine::Clock::Now();
  if (auto* manager = GameManager::instance) manager->UserSave(false);
  // The dialog object is reused, so the first question and an empty field are restored before the
  // group becomes visible; otherwise the panel and text of the previous visit would show.
  ShowPanel(_like);
  if (auto* field = _feedbackInputField.Get()) field->SetTextWithoutNotify("");
  InstantPanel::SetShown(_canvasGroup.Get(), true);
  InstantPanel::Play();
}

void RateDialog::Close() {
  // Ends text entry before the dialog hides, so that an invisible field does not go on taking
  // input.
  if (auto* field = _feedbackInputField.Get()) field->DeactivateInputField();
  InstantPanel::SetShown(_canvasGroup.Get(), false);
  InstantPanel::Play();
}

void RateDialog::ShowPanel(const engine::Weak<engine::GameObject>& panel) {
  for (auto* p : {_like.Get(), _rate.Get(), _feedback.Get()}) {
    // Panels are compared by pointer, so the one passed in becomes active and the others inactive.
    // If the chosen panel is missing, no remaining panel matches and they are all switched off.
    if (p) p->SetActive(p == panel.Get());
  }
}

void RateDialog::LikeYes_OnClick() {
  GameManager::Backend__To_Event("GameRate_yes");
  ShowPanel(_rate);
  InstantPanel::Play();
}

void RateDialog::LikeNo_OnClick() {
  GameManager::Backend__To_Event("GameRate_no");
  ShowPanel(_feedback);
  InstantPanel::Play();
}

void RateDialog::RateNow_OnClick() {
  GameManager::Backend__To_Event("GameRate_now");
  engine::Debug::Log("[" + gameObject()->name() + "] Rate game");
  // Rated and saved before the review flow begins, so a flow that fails or is dismissed does not
  // take the flag back.
  MarkRated();
  // ReviewFlow is static and uses no member of the dialog, so the Close that follows changes
  // nothing it relies on.
  StartCoroutine(ReviewFlow());
  Close();
}

void RateDialog::RateLate_OnClick() {
  GameManager::Backend__To_Event("GameRate_later");
  Close();
}

void RateDialog::FeedbackSend_OnClick() {
  auto* field = _feedbackInputField.Get();
  // A missing field reads as empty text, so the method then returns without a shake and without
  // sending anything.
  const std::string text = field ? field->text() : std::string();
  if (IsBlank(text)) {
    if (field) {
      engine::RectTransform* rect = engine::RectTransform::Of(field->gameObject());
      // A shake already running ends first, so that the field comes back to its place.
      engine::Tweens::Kill(rect, true);
      // The offset {20, 0} shakes the field sideways only. The dialog stays open, so the player
      // can type and press send again.
      engine::Tweens::ShakeAnchorPos(rect, 1.0, {20, 0}, 10, 0, false, true);
    }
    return;
  }
  if (auto* manager = GameManager::instance) manager->Backend__To_Message("Feedback", text);
  // Reached only with text that is not blank; an empty attempt neither marks the game as rated nor
  // closes the dialog.
  MarkRated();
  GameManager::Backend__To_Event("GameRate_feedback_now");
  Close();
  // The phrase is looked up by name at this moment, so the toast uses the language current at
  // sending; a name the package lacks would show "Unknown".
  if (Toast::instance) Toast::instance->ShowMessage(Localization::Translate(_feedbackThanksPhrase), 2);
}

void RateDialog::FeedbackLater_OnClick() {
  GameManager::Backend__To_Event("GameRate_feedback_later");
  Close();
}

// Runs in two steps, each suspending until its result arrives: the request yields the review info,
// and the launch needs that info. An error in either step is logged and ends the routine without a
// retry. The trace grows along the way, so whichever line is logged at the end tells the whole
// path up to that point.
engine::Routine RateDialog::ReviewFlow() {
  using Review = engine::InAppReview;
  std::string trace = "[RateDialog::ReviewFlow]";
  trace += " Request review flow";
  auto request = Review::Instance().RequestReviewFlow();
  const Review::RequestResult& info = co_await request;
  if (info.error != Review::ErrorCode::NoError) {
    engine::Debug::LogError(
        engine::Format("{0} error: {1}", trace, std::string(Review::ErrorName(info.error))));
    co_return;
  }
  trace += " result ";
  trace += info.info.token;
  trace += "; Run review flow";
  auto launch = Review::Instance().LaunchReviewFlow(info.info);
  const Review::LaunchResult& outcome = co_await launch;
  if (outcome.error != Review::ErrorCode::NoError) {
    engine::Debug::LogError(
        engine::Format("{0} error: {1}", trace, std::string(Review::ErrorName(outcome.error))));
    co_return;
  }
  trace +=
      engine::Format(" successfull {0}, current {1}", outcome.successful ? "True" : "False", outcome.stars);
  // GameRate_now was sent for the button press; GameRate_rated follows only when the launch
  // reports success, so the two events can be counted apart.
  if (outcome.successful) {
    GameManager::Player().GameIsRated = true;
    GameManager::Backend__To_Event("GameRate_rated");
  }
  engine::Debug::Log(trace);
}

}  // namespace Marvolt::Common
