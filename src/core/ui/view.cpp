// Fading views.
#include "core/ui/view.h"

#include "core/audio_core.h"
#include "core/game_core.h"
#include "core/ui/ui_core.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/guard.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/tweens.h"

namespace Marvolt::Core::UI {

// Fades a panel in and out through its canvas group, with both buttons leading to OnClose().
// Show() and OnClose() set the input blocking at once and leave only the alpha to the tween, so a
// closing panel stops taking presses before it has faded.
void View::Awake() {
  if (auto* button = _closeButton.Get()) closeToken_ = button->onClick.Add([this] { OnClose(); });
  if (auto* button = _bgButton.Get()) bgToken_ = button->onClick.Add([this] { OnClose(); });
  if (auto* group = _canvasGroup.Get()) {
    group->SetAlpha(0);
  } else {
    // Without a group the view still activates and plays its cue, but nothing fades and
    // IsVisible() stays false.
    engine::Debug::LogError("(View::Awake) " + gameObject()->Path() + ": the canvas group is not set");
  }
}

void View::OnDestroy() {
  // A token of 0 means Awake() never subscribed to this button.
  if (auto* button = _closeButton.Get(); button && closeToken_) button->onClick.Remove(closeToken_);
  if (auto* button = _bgButton.Get(); button && bgToken_) button->onClick.Remove(bgToken_);
  // A fade still running would otherwise go on changing the group after its view is gone.
  if (auto* group = _canvasGroup.Get()) engine::Tweens::Kill(group);
}

// A sound that cannot play is logged and the view still shows or closes.
void View::PlayClick() {
  if (auto* audio = Audio())
    engine::Guard([audio] { audio->Play(Marvolt::Core::AudioCore::AudioType::ButtonClick); });
}

void View::Fade(float alpha) {
  auto* group = _canvasGroup.Get();
  if (!group) return;
  // A new fade replaces a running one, so that show and close never fight over the alpha.
  engine::Tweens::Kill(group);
  engine::Tweens::Fade(group, alpha, kFadeSeconds);
}

void View::Show() {
  PlayClick();
  gameObject()->SetActive(true);
  if (auto* group = _canvasGroup.Get()) group->SetBlocksRaycasts(true);
  Fade(1);
  // Does not wait for the fade, so IsVisible() is normally still false while Init() runs.
  Init();
}

void View::OnClose() {
  PlayClick();
  if (auto* group = _canvasGroup.Get()) group->SetBlocksRaycasts(false);
  Fade(0);
}

bool View::IsVisible() const {
  auto* group = _canvasGroup.Get();
  return gameObject()->activeInHierarchy() && group && group->alpha() == 1.f;
}

Marvolt::Core::GameCore* View::Game() const { return Marvolt::Core::GameCore::curr; }
UICore* View::UI() const { return UICore::curr; }
Marvolt::Core::AudioCore* View::Audio() const { return Marvolt::Core::AudioCore::instance; }

}  // namespace Marvolt::Core::UI
