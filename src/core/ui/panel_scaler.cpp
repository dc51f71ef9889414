// Per-orientation scale.
#include "core/ui/panel_scaler.h"

#include "core/ui/ui_core.h"
#include "engine/ui/rect_transform.h"

namespace Marvolt::Core::UI {

// Gives its rectangle one of two prepared local scales as UICore reports a new orientation.
// Awake() stores the rectangle first, because the handler it calls at the end returns without one.
void PanelScaler::Awake() {
  rect_ = engine::RectTransform::Of(gameObject());
  core_ = UICore::curr;
  if (!core_) return;
  core_->OnOrientationChange.Add(this, &PanelScaler::OrientationChangeHandler);
  OrientationChangeHandler();
}

void PanelScaler::OnDestroy() {
  if (core_) core_->OnOrientationChange.Remove(this, &PanelScaler::OrientationChangeHandler);
  core_.Reset();
}

void PanelScaler::OrientationChangeHandler() {
  auto* rect = rect_.Get();
  // Both are weak references, checked at each call because either object may be gone by then.
  if (!core_ || !rect) return;
  switch (core_->Orientation()) {
    case UICore::Orientations::Horizontal:
      rect->SetLocalScale(_horizontalOrientationScale);
      break;
    case UICore::Orientations::Vertical:
      rect->SetLocalScale(_verticalOrientationScale);
      break;
    case UICore::Orientations::_unknown:
      break;
  }
}

}  // namespace Marvolt::Core::UI
