// The base of full-screen panels that fade in and out over 0.5 s through their canvas group: shown,
// they block input while they fade in; closed, they let it through while they fade out and stay active.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace Marvolt::Core {
class AudioCore;
class GameCore;
}  // namespace Marvolt::Core

namespace Marvolt::Core::UI {

class UICore;

class View : public engine::Component {
 public:
  // Scene values: optional close and background buttons, and the required canvas group.
  engine::Weak<engine::Button> _closeButton;
  engine::Weak<engine::Button> _bgButton;
  engine::Weak<engine::CanvasGroup> _canvasGroup;

  static constexpr double kFadeSeconds = 0.5;

  // Plays the click cue, activates the view, blocks input, fades the alpha to 1 and calls Init() at once.
  virtual void Show();
  // Plays the click cue, lets input through and fades the alpha to 0; the object stays active.
  virtual void OnClose();
  // Called by Show(); empty here.
  virtual void Init() {}

  // Active and at alpha exactly 1 (false during both fades).
  bool IsVisible() const;
  Marvolt::Core::GameCore* Game() const;
  UICore* UI() const;
  Marvolt::Core::AudioCore* Audio() const;

  // Wires the buttons to OnClose and sets the alpha to 0. Derived views call it first.
  void Awake() override;
  void OnDestroy() override;

 private:
  void Fade(float alpha);
  void PlayClick();

  engine::Event<>::Token closeToken_ = 0;
  engine::Event<>::Token bgToken_ = 0;
};

}  // namespace Marvolt::Core::UI
