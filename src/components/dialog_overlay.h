// The dim behind the template dialogs: on while any is open, off when the last one closes and after
// every scene load.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
}

class DialogController;

class DialogOverlay : public engine::Component {
 public:
  // Scene value: the dimming image, on its own object (the first image below this one when unset).
  engine::Weak<engine::Image> overlay;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowOverlay();
  void HideOverlay();
  void OnSceneLoaded(int sceneIndex);

  engine::Weak<DialogController> controller_;
  bool subscribed_ = false;
};
