// The small sheet the stand-in review flow shows: five stars, Submit and Not now. It answers the
// flow with the chosen stars (0 when dismissed).
#pragma once

#include <array>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/geometry.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace Marvolt::Common {

class ReviewSheet : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::CanvasGroup> _canvasGroup;
  std::array<engine::Weak<engine::Button>, 5> _starButtons;
  std::array<engine::Weak<engine::Text>, 5> _stars;
  engine::Weak<engine::Button> _submitButton, _notNowButton;
  // The colours of a chosen and an unchosen star.
  engine::Color _starOn, _starOff;

  bool IsShown() const;
  int Stars() const { return stars_; }
  // Opens the sheet; done is answered once, when it closes.
  void Present(std::function<void(int)> done);
  void Choose(int stars);
  void Submit();
  void NotNow();

  void Awake() override;
  void OnDestroy() override;

 private:
  void Finish(int stars);

  std::function<void(int)> done_;
  int stars_ = 0;
};

}  // namespace Marvolt::Common
