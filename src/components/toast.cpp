// The toast bar's queue and its timed steps (delayed calls hosted by the bar, so they end with it).
#include "components/toast.h"

#include "components/timer.h"
#include "engine/ui/animator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

Toast* Toast::instance = nullptr;

Toast::Toast() { instance = this; }

Toast::~Toast() {
  if (instance == this) instance = nullptr;
}

void Toast::Awake() {
  instance = this;
  SetEnabled(false);
}

void Toast::SetEnabled(bool enabled) {
  auto* object = gameObject();
  for (std::size_t i = 0; i < object->ChildCount(); ++i) object->Child(i)->SetActive(enabled);
}

void Toast::ShowMessage(const std::string& msg, float time) {
  queue_.push_back({msg, time});
  ShowOldestToast();
}

void Toast::ShowOldestToast() {
  if (queue_.empty() || isShowing_) return;
  AToast next = queue_.front();
  queue_.pop_front();
  Show(next);
}

void Toast::Show(const AToast& toast) {
  SetMessage(toast.msg);
  SetEnabled(true);
  if (animator) animator->SetBool("show", true);
  Timer::Schedule(this, toast.time, [this] { Hide(); });
  isShowing_ = true;
}

void Toast::SetMessage(const std::string& msg) {
  if (messageText) messageText->SetText(msg);
  // The text's preferred width is known once its layout ran: resize the background on the next frame.
  Timer::Schedule(this, 0.0f, [this] {
    if (!backgroundTransform || !messageText) return;
    auto size = backgroundTransform->sizeDelta();
    backgroundTransform->SetSizeDelta({messageText->preferredWidth() + 30, size.y});
  });
}

void Toast::Hide() {
  if (animator) animator->SetBool("show", false);
  Timer::Schedule(this, 1.0f, [this] { CompleteHiding(); });
}

void Toast::CompleteHiding() {
  SetEnabled(false);
  isShowing_ = false;
  ShowOldestToast();
}
