// Keeps at most one of its toggles on; with allowSwitchOff false the last one cannot be turned off by
// clicking it. Main thread.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Turns every other toggle off (raising their events when sendCallback).
  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);
  const std::vector<Toggle*>& toggles() const { return toggles_; }

  void OnDestroy() override;

 private:
  std::vector<Toggle*> toggles_;
  bool allowSwitchOff_ = false;
};

}  // namespace engine
