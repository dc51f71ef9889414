// The root of a UI tree: its rectangle fills the drawable, divided by the scale factor (pixels per
// unit) that its CanvasScaler chooses. Root canvases paint in ascending sortingOrder. Main thread.
#pragma once

#include "engine/core/component.h"
#include "engine/render/geometry.h"

namespace engine {

class RectTransform;

class Canvas final : public Component {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  // Pixels per unit used when the object has no CanvasScaler.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);
  // The factor the last layout used.
  float AppliedScaleFactor() const { return appliedScale_; }

  // No enabled canvas on an ancestor.
  bool isRootCanvas() const;
  RectTransform* rectTransform() const;
  // Registration order, for stable sorting of equal orders.
  long long enableOrder() const { return enableOrder_; }

  // The pixels-per-unit factor for a drawable of this size (the scaler's rule, else scaleFactor()).
  float ScaleFactorFor(Vector2 screen) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1;
  float appliedScale_ = 1;
  long long enableOrder_ = 0;
};

}  // namespace engine
