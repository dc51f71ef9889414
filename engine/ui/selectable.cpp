// Interaction state and the colour tint transition.
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

// Turns an interactable flag, pointer events and selection events into one of five states and
// shows that state as a tint on the target graphic. Setters and event handlers store their change
// first and then call DoStateTransition, which works the state out afresh through
// currentSelectionState. That call is virtual, so a derived widget's own visuals follow the same
// changes.
void Selectable::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  // Only the widget that holds the selection clears it, so disabling another one leaves the
  // selection alone.
  if (!interactable_ && hasSelection_ && gameObject() && gameObject()->scene()) {
    if (auto* runtime = gameObject()->scene()->runtime())
      EventSystem::Of(*runtime).SetSelectedGameObject(nullptr);
  }
  DoStateTransition();
}

bool Selectable::IsInteractable() const {
  return interactable_ && (!gameObject() || CanvasGroup::AllowsInteraction(gameObject()));
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The old graphic gets no more updates from here, so its last state tint is taken off before it
  // is let go.
  if (Graphic* old = target_.Get(); old && old != graphic) old->SetTint({1, 1, 1, 1});
  target_ = graphic;
  DoStateTransition();
}

void Selectable::SetTransition(Transition transition) {
  transition_ = transition;
  // DoStateTransition returns early for None, so the last tint has to be reset here.
  if (transition_ == Transition::None) {
    if (Graphic* g = target_.Get()) g->SetTint({1, 1, 1, 1});
  }
  DoStateTransition();
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  DoStateTransition();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
  // The order is the priority: a widget that is held, selected and hovered is Pressed. Once the
  // held pointer slides off, it falls back to Selected or Normal.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (isPointerDown_ && isPointerInside_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (isPointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::DoStateTransition() {
  Graphic* g = target_.Get();
  if (!g || transition_ != Transition::ColorTint) return;
  Color c = colors_.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Normal:
      c = colors_.normalColor;
      break;
    case SelectionState::Highlighted:
      c = colors_.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors_.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors_.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors_.disabledColor;
      break;
  }
  float m = colors_.colorMultiplier;
  // Alpha is multiplied too, and each channel stops at 1: with a multiplier of 2, 0.4 becomes 0.8
  // and 0.7 becomes 1.
  g->SetTint(
      {std::min(1.f, c.r * m), std::min(1.f, c.g * m), std::min(1.f, c.b * m), std::min(1.f, c.a * m)});
}

void Selectable::OnCanvasGroupChanged() { DoStateTransition(); }

void Selectable::Awake() {
  if (!target_) target_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { DoStateTransition(); }

void Selectable::OnDisable() {
  // A disabled widget forgets hover and press, so neither is still showing when it is enabled
  // again.
  isPointerInside_ = false;
  isPointerDown_ = false;
  DoStateTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
  DoStateTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  DoStateTransition();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  if (SelectsOnPress() && gameObject()->scene() && gameObject()->scene()->runtime()) {
    EventSystem::Of(*gameObject()->scene()->runtime()).SetSelectedGameObject(gameObject());
  }
  isPointerDown_ = true;
  DoStateTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Cleared even when not interactable, so a widget disabled during a press does not stay pressed.
  isPointerDown_ = false;
  DoStateTransition();
}

void Selectable::OnSelect() {
  hasSelection_ = true;
  DoStateTransition();
}

void Selectable::OnDeselect() {
  hasSelection_ = false;
  DoStateTransition();
}

}  // namespace engine
