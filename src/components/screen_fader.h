// A full-screen fade around scene loads: fades out, loads, and fades back in once the new scene is
// there. It also sends the start-up report request when it starts (once per run: it is kept on load).
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

class ScreenFader : public engine::Component {
 public:
  static constexpr float DURATION = 0.37f;
  static ScreenFader* instance;

  ~ScreenFader() override;

  // Scene values; the animator and the image on the fader's object when unset. The animator has the
  // triggers "fade_out" (to the state "ScreenFader_Out", covered) and "fade_in" (back to clear).
  engine::Weak<engine::Animator> animator;
  engine::Weak<engine::Image> image;

  // The image covers the screen (and takes the input) from the start of the fade out until the fade
  // in has ended; onComplete runs DURATION seconds after the call.
  void FadeOut(std::function<void()> onComplete = {});
  void FadeIn(std::function<void()> onComplete = {});
  // Fades out, then loads the scene without fading.
  void GotoScene(int sceneIndex);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSceneLoaded(int sceneIndex);
};
