// The scale factor rules.
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_system.h"

namespace engine {

void CanvasScaler::Changed() {
  if (auto* ui = UiSystem::Of(this)) ui->MarkLayoutDirty();
}

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  Changed();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
  if (resolution == reference_) return;
  reference_ = resolution;
  Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  match = std::clamp(match, 0.f, 1.f);
  if (match == match_) return;
  match_ = match;
  Changed();
}

void CanvasScaler::SetScaleFactor(float factor) {
  if (factor <= 0 || factor == constantFactor_) return;
  constantFactor_ = factor;
  Changed();
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return constantFactor_;
  if (screen.x <= 0 || screen.y <= 0 || reference_.x <= 0 || reference_.y <= 0) return 1;
  // Unity's blend: interpolate the log2 of the two ratios, so that a screen twice as wide and half as
  // high as the reference gives 1 at match 0.5.
  float logWidth = std::log2(screen.x / reference_.x);
  float logHeight = std::log2(screen.y / reference_.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

}  // namespace engine
