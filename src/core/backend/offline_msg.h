// The panel that tells about a missing network and offers to try again. Showing and hiding is the
// panel object's active flag; the try-again button is wired to OnTry when the panel wakes.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace Marvolt::Core::Backend {

class OfflineMsg : public engine::Component {
 public:
  // Scene reference: the panel's try-again button (optional; screens may add their own handlers).
  engine::Weak<engine::Button> _tryButton;

  // Keeps the action (none allowed) and makes the panel's object active. Main thread.
  void Show(std::function<void()> onTryAgain);
  // Makes the panel's object inactive.
  void Hide();
  // Hides the panel, then runs the kept action, if any.
  void OnTry();

  void Awake() override;
  void OnDestroy() override;

 private:
  std::function<void()> _tryAction;
  bool wired_ = false;
};

}  // namespace Marvolt::Core::Backend
