// Per-orientation size.
#include "core/ui/panel_sizer.h"

#include "core/ui/ui_core.h"
#include "engine/ui/rect_transform.h"

namespace Marvolt::Core::UI {

// Gives its rectangle one of two prepared size deltas as UICore reports a new orientation,
// starting with the one current at Awake(). OnDestroy() ends the subscription, so that the event
// does not call a destroyed component.
void PanelSizer::Awake() {
  rect_ = engine::RectTransform::Of(gameObject());
  core_ = UICore::curr;
  if (!core_) return;
  core_->OnOrientationChange.Add(this, &PanelSizer::OrientationChangeHandler);
  OrientationChangeHandler();
}

void PanelSizer::OnDestroy() {
  if (core_) core_->OnOrientationChange.Remove(this, &PanelSizer::OrientationChangeHandler);
  core_.Reset();
}

void PanelSizer::OrientationChangeHandler() {
  auto* rect = rect_.Get();
  if (!core_ || !rect) return;
  switch (core_->Orientation()) {
    case UICore::Orientations::Horizontal:
      rect->SetSizeDelta(_horizontalOrientationSize);
      break;
    case UICore::Orientations::Vertical:
      rect->SetSizeDelta(_verticalOrientationSize);
      break;
    case UICore::Orientations::_unknown:
      break;
  }
}

void PanelSizer::ImportHorizontalSettings() {
  // Looks the rectangle up afresh instead of using rect_, which is empty until Awake() has run.
  _horizontalOrientationSize = engine::RectTransform::Of(gameObject())->sizeDelta();
}

void PanelSizer::ImportVerticalSettings() {
  _verticalOrientationSize = engine::RectTransform::Of(gameObject())->sizeDelta();
}

}  // namespace Marvolt::Core::UI
