// The shared rules of the linear layout groups: children in a row or a column with spacing, sized from
// their min / preferred / flexible sizes when the group controls their size, force-expanded into
// spare space, aligned in the leftover space otherwise.
#pragma once

#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpandWidth(bool on);
  void SetChildForceExpandHeight(bool on);
  bool childControlWidth() const { return control_[0]; }
  bool childControlHeight() const { return control_[1]; }
  void SetChildControlWidth(bool on);
  void SetChildControlHeight(bool on);
  bool childScaleWidth() const { return scale_[0]; }
  bool childScaleHeight() const { return scale_[1]; }
  void SetChildScaleWidth(bool on);
  void SetChildScaleHeight(bool on);
  bool reverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool on);

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform* child, int axis, float* min, float* preferred, float* flexible) const;
  void SetFlag(bool* flag, bool on);

  float spacing_ = 0;
  bool forceExpand_[2] = {true, true};
  bool control_[2] = {true, true};
  bool scale_[2] = {false, false};
  bool reverse_ = false;
};

}  // namespace engine
