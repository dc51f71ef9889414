// Chooses a canvas's pixels-per-unit factor: constant, or from the drawable's size against a reference
// resolution, blending the width and height ratios in log space as Unity's "match width or height".
#pragma once

#include "engine/core/component.h"
#include "engine/render/geometry.h"

namespace engine {

class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode mode);
  Vector2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vector2 resolution);
  // 0 matches the width, 1 the height; values between blend the two in log space. Clamped to 0..1.
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  // The factor in ConstantPixelSize mode.
  float scaleFactor() const { return constantFactor_; }
  void SetScaleFactor(float factor);

  // Pixels per unit for a drawable of this size (1 for an empty drawable or reference).
  float ScaleFactorFor(Vector2 screen) const;

 private:
  void Changed();
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  Vector2 reference_{1080, 1920};
  float match_ = 0;
  float constantFactor_ = 1;
};

}  // namespace engine
