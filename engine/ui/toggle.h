// An on / off widget: a click flips isOn (within its group's rules) and raises onValueChanged; the
// graphic (a check mark) is shown only while on. Main thread.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes; a group may refuse to turn its last toggle off.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  // Shown while on, hidden while off: through the canvas group on its object when it has one (a check
  // mark made of several graphics), else through its tint's alpha.
  Graphic* graphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* graphic);
  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& eventData) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Weak<Graphic> graphic_;
  Weak<ToggleGroup> group_;
};

}  // namespace engine
