// Toggle values and their group rules, as Unity's Toggle.
#include "engine/ui/toggle.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::SetGraphic(Graphic* graphic) {
  graphic_ = graphic;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
  group_ = group;
  if (group && IsActiveAndEnabled()) group->RegisterToggle(this);
  // Joining a group with a toggle already on leaves only one on.
  if (group && isOn_ && IsActiveAndEnabled()) group->NotifyToggleOn(this);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  isOn_ = on;
  // In an active group that cannot be empty the last toggle stays on; the event still reports it, as
  // Unity's toggle does.
  ToggleGroup* group = group_.Get();
  if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    if (isOn_ || (!group->AnyTogglesOn() && !group->allowSwitchOff())) {
      isOn_ = true;
      group->NotifyToggleOn(this, notify);
    }
  }
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.Get()) {
    if (auto* group = g->GetComponent<CanvasGroup>()) {
      group->SetAlpha(isOn_ ? 1.f : 0.f);
      return;
    }
    Color t = g->tint();
    t.a = isOn_ ? 1.f : 0.f;
    g->SetTint(t);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this, false);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

}  // namespace engine
