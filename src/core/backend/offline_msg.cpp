// The offline panel's show, hide and try-again.
#include "core/backend/offline_msg.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace Marvolt::Core::Backend {

void OfflineMsg::Awake() {
  if (auto* button = _tryButton.Get()) {
    button->onClick.Add(this, &OfflineMsg::OnTry);
    wired_ = true;
  }
}

void OfflineMsg::OnDestroy() {
  if (auto* button = _tryButton.Get(); button && wired_) button->onClick.Remove(this, &OfflineMsg::OnTry);
  wired_ = false;
}

void OfflineMsg::Show(std::function<void()> onTryAgain) {
  _tryAction = std::move(onTryAgain);
  gameObject()->SetActive(true);
}

void OfflineMsg::Hide() { gameObject()->SetActive(false); }

void OfflineMsg::OnTry() {
  Hide();
  // A copy: the action may show the panel again with a new one.
  auto action = _tryAction;
  if (action) action();
}

}  // namespace Marvolt::Core::Backend
