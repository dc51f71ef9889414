// Grid placement, following Unity's GridLayoutGroup. Both axes are placed in each pass: the width pass
// uses the height of the previous layout, and the layout's final width fix-up uses the vertical pass's.
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

// Sizes the group from its child count and cell size, then places the children in equal cells. The
// width input pass runs the base class's step before reading rectChildren_, and the later passes
// use that same list. Each input pass reports totals for its own axis, after which SetCells works
// out columns and rows from the group's actual size and positions every child on both axes. The
// setters return early when the value is unchanged and otherwise call Changed.
void GridLayoutGroup::SetCellSize(Vector2 size) {
  if (size == cellSize_) return;
  cellSize_ = size;
  Changed();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
  if (spacing == spacing_) return;
  spacing_ = spacing;
  Changed();
}

void GridLayoutGroup::SetStartCorner(Corner corner) {
  if (corner == startCorner_) return;
  startCorner_ = corner;
  Changed();
}

void GridLayoutGroup::SetStartAxis(Axis axis) {
  if (axis == startAxis_) return;
  startAxis_ = axis;
  Changed();
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
  if (constraint == constraint_) return;
  constraint_ = constraint;
  Changed();
}

// The count is a divisor in the passes below, so zero and negative values are stored as 1. The
// comparison uses the clamped value: passing -3 when 1 is stored changes nothing.
void GridLayoutGroup::SetConstraintCount(int count) {
  count = std::max(1, count);
  if (count == constraintCount_) return;
  constraintCount_ = count;
  Changed();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int n = static_cast<int>(rectChildren_.size());
  int minColumns, preferredColumns;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    // The small subtraction keeps a quotient that rounding left just above a whole number from
    // adding a column: 6 children in 3 rows give 2, and 7 give 3.
    minColumns = preferredColumns =
        static_cast<int>(std::ceil(n / static_cast<float>(constraintCount_) - 0.001f));
  } else {
    // A flexible grid can shrink to one column and prefers a roughly square shape: 10 children
    // give ceil(3.16) = 4 columns.
    minColumns = 1;
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  float pad = padding().horizontal();
  // Each column counts a cell and a gap, and the last gap is taken off: 3 columns of 100 with
  // spacing 10 need 320 plus padding.
  SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                        pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int n = static_cast<int>(rectChildren_.size());
  int minRows;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(n / static_cast<float>(constraintCount_) - 0.001f));
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    // The row count depends on how many columns fit the current width, so the width must be set
    // before this pass. At 320 wide without padding, cells of 100 and spacing 10 give
    // floor(330.001 / 110) = 3 columns, and 7 children need 3 rows.
    float width = GroupSize(0);
    int cellCountX =
        std::max(1, static_cast<int>(std::floor((width - padding().horizontal() + spacing_.x + 0.001f) /
                                                (cellSize_.x + spacing_.x))));
    minRows = static_cast<int>(std::ceil(n / static_cast<float>(cellCountX)));
  }
  float space = padding().vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCells() {
  int n = static_cast<int>(rectChildren_.size());
  // Without children the clamps below would get an upper bound of 0 under a lower bound of 1,
  // which std::clamp does not allow.
  if (n == 0) return;
  float width = GroupSize(0), height = GroupSize(1);
  int cellCountX = 1, cellCountY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellCountX = constraintCount_;
    if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellCountY = constraintCount_;
    if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
  } else {
    // One gap is added to the space because n cells have only n - 1 gaps. At least one cell is
    // returned even when none fits. A cell and gap that sum to zero or less cannot be divided by,
    // so the count is unlimited and the clamps below bring it down.
    auto fit = [](float space, float cell, float gap) {
      if (cell + gap <= 0) return INT_MAX;
      return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
    };
    cellCountX = fit(width - padding().horizontal(), cellSize_.x, spacing_.x);
    cellCountY = fit(height - padding().vertical(), cellSize_.y, spacing_.y);
  }

  // The corner's value holds two choices: the remainder is 1 for right, the quotient 1 for lower.
  // LowerLeft = 2 gives 0 and 1.
  int cornerX = static_cast<int>(startCorner_) % 2;
  int cornerY = static_cast<int>(startCorner_) / 2;
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis_ == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Only the cells in use count towards alignment: with room for 5 columns but 3 children, the
    // block is 3 columns wide.
    actualX = std::clamp(cellCountX, 1, n);
    actualY =
        std::clamp(cellCountY, 1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis))));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, n);
    actualX =
        std::clamp(cellCountX, 1, static_cast<int>(std::ceil(n / static_cast<float>(cellsPerMainAxis))));
  }
  Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                   actualY * cellSize_.y + (actualY - 1) * spacing_.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};

  for (int i = 0; i < n; ++i) {
    int posX, posY;
    if (startAxis_ == Axis::Horizontal) {
      posX = i % cellsPerMainAxis;
      posY = i / cellsPerMainAxis;
    } else {
      posX = i / cellsPerMainAxis;
      posY = i % cellsPerMainAxis;
    }
    // Mirrored within the used columns, so the block itself stays put: of 3 columns, index 0
    // becomes 2.
    if (cornerX == 1) posX = actualX - 1 - posX;
    if (cornerY == 1) posY = actualY - 1 - posY;
    RectTransform* child = rectChildren_[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * posX, cellSize_.x, 1);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * posY, cellSize_.y, 1);
  }
}

}  // namespace engine
