// Per-orientation placement.
#include "core/ui/panel_mover.h"

#include "core/ui/ui_core.h"
#include "engine/ui/rect_transform.h"

namespace Marvolt::Core::UI {

// Moves its rectangle between two prepared placements as UICore reports a new orientation. Awake()
// finds the rectangle before it subscribes and applies the first placement, since Apply() does
// nothing without one. The import commands go the other way, from the rectangle into the prepared
// data.
void PanelMover::Awake() {
  rect_ = engine::RectTransform::Of(gameObject());
  core_ = UICore::curr;
  if (!core_) return;
  core_->OnOrientationChange.Add(this, &PanelMover::OrientationChangeHandler);
  OrientationChangeHandler();
}

void PanelMover::OnDestroy() {
  if (core_) core_->OnOrientationChange.Remove(this, &PanelMover::OrientationChangeHandler);
  core_.Reset();
}

void PanelMover::OrientationChangeHandler() {
  if (!core_) return;
  switch (core_->Orientation()) {
    case UICore::Orientations::Horizontal:
      Apply(_horizontalOrientationPosition);
      break;
    case UICore::Orientations::Vertical:
      Apply(_verticalOrientationPosition);
      break;
    case UICore::Orientations::_unknown:
      break;
  }
}

// Size is not part of the data, so the size delta stays as it was.
void PanelMover::Apply(const RectTransformData& data) {
  auto* rect = rect_.Get();
  if (!rect) return;
  rect->SetAnchorMin(data.anchorMin);
  rect->SetAnchorMax(data.anchorMax);
  rect->SetAnchoredPosition(data.anchoredPosition);
  rect->SetPivot(data.pivot);
}

RectTransformData PanelMover::Current() const {
  // An import can run before Awake() has filled rect_, so the rectangle is then looked up
  // directly.
  auto* rect = rect_.Get() ? rect_.Get() : engine::RectTransform::Of(gameObject());
  return {rect->anchoredPosition(), rect->anchorMin(), rect->anchorMax(), rect->pivot()};
}

void PanelMover::ImportHorizontalSettings() { _horizontalOrientationPosition = Current(); }
void PanelMover::ImportVerticalSettings() { _verticalOrientationPosition = Current(); }

}  // namespace Marvolt::Core::UI
