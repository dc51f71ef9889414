// Linear layout along one axis, following Unity's HorizontalOrVerticalLayoutGroup.
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Lays children out one after another in two stages. CalcAlongAxis combines their sizes into the
// group's minimum, preferred and flexible totals, and SetChildrenAlongAxis reads those totals back
// to share out the actual size, so an axis must be measured before it is placed. Both take child
// sizes from GetChildSizes, which keeps measuring and placing in agreement. The setters call
// Changed only when a value differs, the boolean ones through SetFlag.
void HorizontalOrVerticalLayoutGroup::SetFlag(bool* flag, bool on) {
  if (*flag == on) return;
  *flag = on;
  Changed();
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
  if (spacing == spacing_) return;
  spacing_ = spacing;
  Changed();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool on) { SetFlag(&forceExpand_[0], on); }
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool on) { SetFlag(&forceExpand_[1], on); }
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool on) { SetFlag(&control_[0], on); }
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool on) { SetFlag(&control_[1], on); }
void HorizontalOrVerticalLayoutGroup::SetChildScaleWidth(bool on) { SetFlag(&scale_[0], on); }
void HorizontalOrVerticalLayoutGroup::SetChildScaleHeight(bool on) { SetFlag(&scale_[1], on); }
void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool on) { SetFlag(&reverse_, on); }

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float* min,
                                                    float* preferred, float* flexible) const {
  // A child whose size is not controlled reports its own sizeDelta as both minimum and preferred,
  // so its slot is not squeezed between the two.
  if (!control_[axis]) {
    *min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    *preferred = *min;
    *flexible = 0;
  } else {
    *min = LayoutUtility::GetMinSize(child, axis);
    *preferred = LayoutUtility::GetPreferredSize(child, axis);
    *flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Applies to uncontrolled children too: their slot grows with the spare space while they keep
  // their own size inside it.
  if (forceExpand_[axis]) *flexible = std::max(*flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True when the axis runs across the line of children: axis 1 for a row, axis 0 for a column.
  // Across, the largest child decides the totals; along the line, sizes and spacing add up.
  bool alongOtherAxis = isVertical != (axis == 1);
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, &min, &preferred, &flexible);
    if (scale_[axis]) {
      float s = axis == 0 ? child->localScale().x : child->localScale().y;
      min *= s;
      preferred *= s;
      flexible *= s;
    }
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // The loop added a spacing after each child, one too many: three children of 50 with spacing 10
  // come to 180, less 10 is 170. An empty group added none and keeps just its padding.
  if (!alongOtherAxis && !rectChildren_.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = GroupSize(axis);
  float alignment = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical != (axis == 1);
  // Reversal works on a copy, so rectChildren_ keeps its order for the next pass.
  std::vector<RectTransform*> children = rectChildren_;
  if (reverse_) std::reverse(children.begin(), children.end());

  if (alongOtherAxis) {
    float innerSize = size - (axis == 0 ? padding().horizontal() : padding().vertical());
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, &min, &preferred, &flexible);
      float s = scale_[axis] ? (axis == 0 ? child->localScale().x : child->localScale().y) : 1.f;
      // The child takes the inner size within its limits. With an inner size of 200, minimum 50
      // and preferred 120, it gets 120, or 200 if flexible. With an inner size of 30 it gets 50
      // and overflows. The inner max keeps the upper bound from falling below the lower one.
      float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
      float start = GetStartOffset(axis, required * s);
      if (control_[axis]) {
        SetChildAlongAxis(child, axis, start, required, s);
      } else {
        float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        SetChildAlongAxis(child, axis, start + (required - own) * alignment, s);
      }
    }
    return;
  }

  float pos = axis == 0 ? padding().left : padding().top;
  float flexibleMultiplier = 0;
  float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    // With nothing flexible, the spare space moves the whole block by the alignment; padding is
    // subtracted because GetStartOffset is given the content size alone. Otherwise the space is
    // shared by weight: 100 spare over a total flexible of 2 is 50 per unit.
    if (GetTotalFlexibleSize(axis) == 0) {
      pos = GetStartOffset(
          axis, GetTotalPreferredSize(axis) - (axis == 0 ? padding().horizontal() : padding().vertical()));
    } else if (GetTotalFlexibleSize(axis) > 0) {
      flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
  }
  float minMaxLerp = 0;
  // The factor runs from 0 at the total minimum to 1 at the total preferred size: 150 between 100
  // and 200 gives 0.5. Equal totals are skipped, as they would divide by zero.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
    minMaxLerp = std::clamp(
        (size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)), 0.f, 1.f);
  }
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, &min, &preferred, &flexible);
    float s = scale_[axis] ? (axis == 0 ? child->localScale().x : child->localScale().y) : 1.f;
    float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
    if (control_[axis]) {
      SetChildAlongAxis(child, axis, pos, childSize, s);
    } else {
      float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
      // The child keeps its size and is aligned within its slot: a slot of 200, a child of 80 and
      // alignment 0.5 shift it by 60.
      SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment, s);
    }
    // Advances by the slot, not by the child's own size, so uncontrolled children stay evenly
    // spaced by their slots.
    pos += childSize * s + spacing_;
  }
}

}  // namespace engine
