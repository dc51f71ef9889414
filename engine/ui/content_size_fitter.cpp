// Fitting a rectangle to its layout size.
#include "engine/ui/content_size_fitter.h"

#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Keeps one fit mode per axis, index 0 for horizontal and 1 for vertical. Changing a mode or
// enabling the component marks the object's layout dirty; the layout callbacks then run Fit, which
// measures the object and resizes it on that axis.
void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  if (mode == fit_[0]) return;
  fit_[0] = mode;
  Changed();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  if (mode == fit_[1]) return;
  fit_[1] = mode;
  Changed();
}

void ContentSizeFitter::OnEnable() { Changed(); }
void ContentSizeFitter::OnDisable() {
  if (LayoutUtility::DisablingChangesLayout(gameObject())) Changed();
}

void ContentSizeFitter::Changed() const {
  if (auto* ui = UiSystem::Of(this)) ui->MarkLayoutDirty(gameObject());
}

void ContentSizeFitter::Fit(int axis) {
  // An unconstrained axis is left untouched, so it keeps the size it already had.
  if (fit_[axis] == FitMode::Unconstrained) return;
  RectTransform* rect = RectTransform::Of(gameObject());
  float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                              : LayoutUtility::GetPreferredSize(rect, axis);
  rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

}  // namespace engine
