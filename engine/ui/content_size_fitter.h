// Sizes its own rectangle to the minimum or preferred size of its layout (a scroll view's content
// that grows with its list). Main thread.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

class ContentSizeFitter final : public Component, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit() const { return fit_[0]; }
  FitMode verticalFit() const { return fit_[1]; }
  void SetHorizontalFit(FitMode mode);
  void SetVerticalFit(FitMode mode);

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit(int axis);
  void Changed() const;
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
