// The base of the layout groups: padding, child alignment, the children it arranges and the sizes it
// reports to its own parent's layout, with Unity's placement helpers.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/renderer.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  static RectOffset All(float v) { return {v, v, v, v}; }
  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

// Where children sit in the space left over (Unity's TextAnchor has the same nine values).
using TextAnchor = TextAlign;

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(const RectOffset& padding);
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment);

  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  RectTransform* rectTransform() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The layout changed.
  void Changed() const;
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  // Offset from the group's edge of content that needs this much space (padding added here).
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // 0, 0.5 or 1 along the axis.
  float GetAlignmentOnAxis(int axis) const;
  // Anchors the child at the group's top-left and places it at pos (units from the top-left edge).
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1);
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor);
  float GroupSize(int axis) const;

  std::vector<RectTransform*> rectChildren_;

 private:
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {-1, -1};
};

}  // namespace engine
