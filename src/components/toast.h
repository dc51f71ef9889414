// A transient message bar with a queue: messages appear one at a time, in arrival order, each for its
// own time plus the one-second hiding animation.
#pragma once

#include <deque>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Animator;
class RectTransform;
class Text;
}  // namespace engine

class Toast : public engine::Component {
 public:
  struct AToast {
    std::string msg;
    float time;
  };

  static Toast* instance;

  Toast();
  ~Toast() override;

  // Scene values: the bar's background, the message text and its rectangle, the animator with the
  // boolean "show".
  engine::RectTransform* backgroundTransform = nullptr;
  engine::RectTransform* messageTransform = nullptr;
  engine::Text* messageText = nullptr;
  engine::Animator* animator = nullptr;

  void ShowMessage(const std::string& msg, float time);
  bool isShowing() const { return isShowing_; }
  std::size_t Queued() const { return queue_.size(); }

  void Awake() override;

  void SetEnabled(bool enabled);
  void ShowOldestToast();
  void Show(const AToast& toast);
  void SetMessage(const std::string& msg);
  void Hide();
  void CompleteHiding();

 private:
  bool isShowing_ = false;
  std::deque<AToast> queue_;
};
