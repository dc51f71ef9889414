// Overlay switching on the controller's events and the engine's scene loads.
#include "components/dialog_overlay.h"

#include "components/dialog_controller.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"

void DialogOverlay::Awake() {
  if (!overlay) overlay = gameObject()->GetComponentInChildren<engine::Image>(true);
}

void DialogOverlay::Start() {
  controller_ = DialogController::instance;
  if (auto* controller = controller_.Get()) {
    controller->onDialogsOpened.Add(this, &DialogOverlay::ShowOverlay);
    controller->onDialogsClosed.Add(this, &DialogOverlay::HideOverlay);
    // A dialog shown before this start (by a component that started first) still gets its dim.
    if (controller->IsDialogShowing()) ShowOverlay();
  }
  scene()->runtime()->OnSceneLoaded.Add(this, &DialogOverlay::OnSceneLoaded);
  subscribed_ = true;
}

void DialogOverlay::OnDestroy() {
  if (!subscribed_) return;
  if (auto* controller = controller_.Get()) {
    controller->onDialogsOpened.Remove(this, &DialogOverlay::ShowOverlay);
    controller->onDialogsClosed.Remove(this, &DialogOverlay::HideOverlay);
  }
  scene()->runtime()->OnSceneLoaded.Remove(this, &DialogOverlay::OnSceneLoaded);
}

void DialogOverlay::ShowOverlay() {
  if (auto* image = overlay.Get()) image->SetEnabled(true);
}

void DialogOverlay::HideOverlay() {
  if (auto* image = overlay.Get()) image->SetEnabled(false);
}

void DialogOverlay::OnSceneLoaded(int /*sceneIndex*/) { HideOverlay(); }
