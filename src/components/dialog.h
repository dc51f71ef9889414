// An animated dialog of the template layer: shown with the animator trigger "show", closed with
// "hide" and destroyed once its hiding clip has played; the back key closes the top one.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

enum class DialogType { QuitGame = 0, Pause = 1, Settings = 2, YesNo = 3, Ok = 4, Win = 6, RateGame = 7 };

class Dialog : public engine::Component {
 public:
  // Scene values. anim: the animator on the dialog's object when unset, with the state "Idle" (at
  // rest) and the triggers "show" and "hide". hidingAnimation: the length of the hiding clip in
  // seconds; without it (or an animator) the dialog closes at once.
  engine::Weak<engine::Animator> anim;
  std::optional<float> hidingAnimation;
  engine::Weak<engine::Text> title;
  engine::Weak<engine::Text> message;

  engine::Event<Dialog*> onDialogOpened;
  engine::Event<Dialog*> onDialogClosed;
  engine::Event<> onDialogCompleteClosed;
  engine::Event<Dialog*> onButtonCloseClicked;

  DialogType dialogType = DialogType::QuitGame;
  bool enableAd = true;  // kept for the templates; nothing reads it
  bool enableEscape = true;
  bool isShowing = false;

  // Activates the dialog; when its animator is at rest it plays "show" and raises onDialogOpened.
  virtual void Show();
  // Plays "hide" (when at rest and a hiding clip is set) and destroys the dialog after the clip, or
  // at once; raises onDialogClosed. Nothing unless showing.
  virtual void Close();
  // Removes itself from onDialogCompleteClosed.
  virtual void OnDialogCompleteClosed();
  // Deactivates without events (a dialog stacked under another).
  void Hide();
  bool IsIdle() const;
  bool IsShowing() const { return isShowing; }
  void PlayButton();
  // The corner close button: raises onButtonCloseClicked, plays the click and closes.
  void OnCloseClick();

  void Awake() override;
  void Start() override;
  void Update() override;

 protected:
  void DoClose();
};
