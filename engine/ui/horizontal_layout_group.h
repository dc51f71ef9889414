// Children in a row, left to right.
#pragma once

#include "engine/ui/horizontal_or_vertical_layout_group.h"

namespace engine {

// Runs the shared linear layout with isVertical false, so children follow each other along axis 0
// and are fitted separately on axis 1; the base input step precedes the width totals.
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

}  // namespace engine
