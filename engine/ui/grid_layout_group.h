// Children in a grid of equal cells: cell size, spacing, the corner the first cell starts in, the axis
// filled first, and a constraint (flexible, fixed column count or fixed row count). Children are sized
// to the cell.
#pragma once

#include "engine/render/geometry.h"
#include "engine/ui/layout_group.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 size);
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 spacing);
  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner corner);
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis axis);
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint constraint);
  int constraintCount() const { return constraintCount_; }
  // At least 1.
  void SetConstraintCount(int count);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCells(); }
  void SetLayoutVertical() override { SetCells(); }

 private:
  void SetCells();

  Vector2 cellSize_{100, 100};
  Vector2 spacing_{};
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace engine
