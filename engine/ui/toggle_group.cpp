// Group membership and the one-on rule.
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

// Holds the member toggles and turns the others off when one turns on. Toggles register when they
// join or are enabled, and unregister when they leave, are disabled or are destroyed; the list
// does not own them. Toggle::Set asks AnyTogglesOn before it lets the last one go off.
void ToggleGroup::RegisterToggle(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) { std::erase(toggles_, toggle); }

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // Iterates over a copy, because a listener may change toggles_.
  auto others = toggles_;
  for (Toggle* t : others) {
    if (t == toggle || !t->isOn()) continue;
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) continue;
    // Bypasses the group rule: the one turning on keeps the group non-empty.
    t->isOn_ = false;
    t->ShowGraphic();
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  // Toggle::Set stores its new state before asking, so a toggle going off is not counted.
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (Toggle* t : toggles_) {
    if (t->isOn()) on.push_back(t);
  }
  return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff_;
  // Without this, Toggle::Set would turn the last toggle back on.
  allowSwitchOff_ = true;
  auto all = toggles_;
  for (Toggle* t : all) {
    if (sendCallback) {
      t->SetIsOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff_ = old;
}

void ToggleGroup::OnDestroy() {
  auto all = toggles_;
  toggles_.clear();
  for (Toggle* t : all) t->group_.Reset();
}

}  // namespace engine
