// Dialog showing and closing through its animator; the close after the hiding clip is a delayed task
// hosted by the dialog, so it goes with it.
#include "components/dialog.h"

#include "components/dialog_controller.h"
#include "components/sound.h"
#include "components/timer.h"
#include "engine/core/scene.h"
#include "engine/platform/input.h"
#include "engine/ui/animator.h"

void Dialog::Awake() {
  if (!anim) anim = GetComponent<engine::Animator>();
}

void Dialog::Start() { onDialogCompleteClosed.Add(this, &Dialog::OnDialogCompleteClosed); }

void Dialog::Update() {
  if (!enableEscape || !engine::Input::GetKeyDown(engine::Key::Escape)) return;
  // Only the top dialog answers the back key: a dialog shown over another must not close both.
  auto* controller = DialogController::instance;
  if (controller && controller->current && controller->current.Get() != this) return;
  Close();
}

bool Dialog::IsIdle() const {
  auto* a = anim.Get();
  return a && a->IsInState("Idle");
}

void Dialog::Show() {
  gameObject()->SetActive(true);
  if (!anim || !IsIdle()) return;
  isShowing = true;
  anim->SetTrigger("show");
  onDialogOpened.Invoke(this);
}

void Dialog::Close() {
  if (!isShowing) return;
  isShowing = false;
  if (IsIdle() && hidingAnimation) {
    anim->SetTrigger("hide");
    Timer::Schedule(this, *hidingAnimation, [this] { DoClose(); });
  } else {
    DoClose();
  }
  onDialogClosed.Invoke(this);
}

void Dialog::DoClose() {
  scene()->Destroy(gameObject());
  onDialogCompleteClosed.Invoke();
}

void Dialog::OnDialogCompleteClosed() {
  onDialogCompleteClosed.Remove(this, &Dialog::OnDialogCompleteClosed);
}

void Dialog::Hide() {
  gameObject()->SetActive(false);
  isShowing = false;
}

void Dialog::PlayButton() {
  if (auto* sound = Sound::instance) sound->PlayButton(Sound::Button::Default);
}

void Dialog::OnCloseClick() {
  if (!isShowing) return;
  onButtonCloseClicked.Invoke(this);
  PlayButton();
  Close();
}
