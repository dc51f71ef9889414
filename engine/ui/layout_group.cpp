// Shared layout group machinery, following Unity's LayoutGroup.
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Keeps what layout groups share: padding, alignment, the gathered children and the totals
// reported to the parent's layout. Children are gathered in the horizontal input step, totals are
// stored per axis, and the placement helpers turn them into offsets and child rectangles. Axis 0
// is horizontal and 1 vertical throughout.
void LayoutGroup::SetPadding(const RectOffset& padding) {
  if (padding == padding_) return;
  padding_ = padding;
  Changed();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
  if (alignment == childAlignment_) return;
  childAlignment_ = alignment;
  Changed();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // The list is refilled here only, and the later steps of the pass reuse it. An override has to
  // call this or fill the list itself.
  LayoutUtility::LayoutChildren(gameObject(), rectChildren_);
}

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(gameObject()); }

void LayoutGroup::OnEnable() { Changed(); }
void LayoutGroup::OnDisable() {
  if (LayoutUtility::DisablingChangesLayout(gameObject())) Changed();
}

void LayoutGroup::Changed() const {
  // Setters may run before the component has an object; there is no layout to mark then.
  if (gameObject()) rectTransform()->MarkLayoutDirty();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GroupSize(int axis) const {
  Vector2 size = rectTransform()->size();
  return axis == 0 ? size.x : size.y;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  // For a group 200 wide with 10 of padding on each side and content of 100, the surplus is 80, so
  // centring starts at 10 + 40 = 50. Content that is too large gives a negative surplus and, when
  // centred, sticks out on both sides.
  float surplus = GroupSize(axis) - required;
  return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment_);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) {
  child->SetAnchors({0, 0}, {0, 0});
  Vector2 position = child->anchoredPosition();
  float size = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
  // The anchored position locates the pivot, not the edge: pos 10, size 40, pivot 0.5 and scale 1
  // give 30.
  float pivot = axis == 0 ? child->pivot().x : child->pivot().y;
  (axis == 0 ? position.x : position.y) = pos + size * pivot * scaleFactor;
  child->SetAnchoredPosition(position);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                                    float scaleFactor) {
  child->SetAnchors({0, 0}, {0, 0});
  // Only this axis is replaced; the other keeps the size it had.
  Vector2 delta = child->sizeDelta();
  (axis == 0 ? delta.x : delta.y) = size;
  child->SetSizeDelta(delta);
  Vector2 position = child->anchoredPosition();
  float pivot = axis == 0 ? child->pivot().x : child->pivot().y;
  (axis == 0 ? position.x : position.y) = pos + size * pivot * scaleFactor;
  child->SetAnchoredPosition(position);
}

}  // namespace engine
