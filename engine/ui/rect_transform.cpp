// Rectangle values, their per-axis layout and the conversions between drawable pixels and units.
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Turns anchors, pivot, anchored position, size delta and scale into rectangles. The setters store
// through Assign, which asks for a layout pass when a value changes. The pass then fills size_,
// worldMin_ and worldScale_ one axis at a time through SetRoot or ComputeAxis, and rect() and the
// screen conversions read those. A value set now therefore shows there only after the next pass,
// while the offsets and RectInParent use the current values at once.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* RectTransform::Of(GameObject* object) {
  if (!object) return nullptr;
  if (auto* rt = object->GetComponent<RectTransform>()) return rt;
  return object->AddComponent<RectTransform>();
}

// An equal value returns before the mark, so code that writes the same position every frame costs
// no layout pass.
template <class T>
void RectTransform::Assign(T& field, const T& value) {
  if (field == value) return;
  field = value;
  MarkLayoutDirty();
}

void RectTransform::SetAnchorMin(Vector2 v) { Assign(anchorMin_, v); }
void RectTransform::SetAnchorMax(Vector2 v) { Assign(anchorMax_, v); }
void RectTransform::SetPivot(Vector2 v) { Assign(pivot_, v); }
void RectTransform::SetAnchoredPosition(Vector2 v) { Assign(anchoredPosition_, v); }
void RectTransform::SetSizeDelta(Vector2 v) { Assign(sizeDelta_, v); }
void RectTransform::SetLocalScale(Vector3 v) { Assign(localScale_, v); }

// Unity: offsetMin = anchoredPosition - sizeDelta * pivot, offsetMax = anchoredPosition + sizeDelta * (1 -
// pivot).
Vector2 RectTransform::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x),
          anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the top-left corner and keeps offsetMax. With pivot 0.5, position 0 and size 100 the
// corner is at -50; setting -30 gives offset 20, size 80 and position 10, so the far corner stays
// at 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  Vector2 size = sizeDelta_ - offset;
  Vector2 position{anchoredPosition_.x + offset.x * (1 - pivot_.x),
                   anchoredPosition_.y + offset.y * (1 - pivot_.y)};
  Assign(sizeDelta_, size);
  Assign(anchoredPosition_, position);
}

// The mirror of SetOffsetMin: the size grows by the offset and the pivot moves by its share of it,
// which keeps offsetMin. With pivot 0 the anchored position does not change.
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  Vector2 size = sizeDelta_ + offset;
  Vector2 position{anchoredPosition_.x + offset.x * pivot_.x, anchoredPosition_.y + offset.y * pivot_.y};
  Assign(sizeDelta_, size);
  Assign(anchoredPosition_, position);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  SetAnchorMin(min);
  SetAnchorMax(max);
}

void RectTransform::Stretch(float left, float top, float right, float bottom) {
  SetAnchors({0, 0}, {1, 1});
  // Each offset setter keeps the other corner, so the two calls do not disturb each other. Margins
  // of 10, 20, 10, 20 give a size delta of (-20, -40): 280 x 160 in a parent of 300 x 200.
  SetOffsetMin({left, top});
  SetOffsetMax({-right, -bottom});
}

// With both anchors at one point the reference rectangle is empty, so the size delta is the size
// itself. At (1, 1) a position of (-10, -10) leaves the object 10 units inside the bottom-right
// corner.
void RectTransform::Place(Vector2 at, Vector2 size, Vector2 position) {
  SetAnchors(at, at);
  SetPivot(at);
  SetSizeDelta(size);
  SetAnchoredPosition(position);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = static_cast<int>(axis);
  RectTransform* p = parent();
  float parentSize = p ? p->size_[a] : 0;
  Vector2 delta = sizeDelta_;
  // Solves ComputeAxis's size formula for the delta: size 150 with anchors 0.25 to 0.75 in a
  // parent of 400 gives 150 - 200 = -50. The parent size is that of its last layout, so a later
  // resize of the parent changes the result unless the anchors coincide.
  At(delta, a) = size - parentSize * (At(anchorMax_, a) - At(anchorMin_, a));
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool fromEnd = edge == Edge::Right || edge == Edge::Bottom;
  float anchor = fromEnd ? 1.f : 0.f;
  Vector2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_, position = anchoredPosition_;
  At(min, axis) = anchor;
  At(max, axis) = anchor;
  At(delta, axis) = size;
  // Places the pivot so that the near side lies `inset` inside the edge. For the right edge, inset
  // 10, size 100 and pivot 0.5 give -10 - 50 = -60. The other axis keeps its values.
  At(position, axis) = fromEnd ? -inset - size * (1 - At(pivot_, axis)) : inset + size * At(pivot_, axis);
  SetAnchors(min, max);
  SetSizeDelta(delta);
  SetAnchoredPosition(position);
}

Rect RectTransform::rect() const { return {-pivot_.x * size_[0], -pivot_.y * size_[1], size_[0], size_[1]}; }

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, Vector2* local) const {
  // A zero scale would divide by zero below; *local is then left unwritten.
  if (worldScale_[0] == 0 || worldScale_[1] == 0) return false;
  Rect r = ScreenRect();
  Vector2 pivotScreen{r.x + r.w * pivot_.x, r.y + r.h * pivot_.y};
  *local = {(screen.x - pivotScreen.x) / worldScale_[0], (screen.y - pivotScreen.y) / worldScale_[1]};
  return true;
}

Vector2 RectTransform::LocalPointToScreen(Vector2 local) const {
  Rect r = ScreenRect();
  return {r.x + r.w * pivot_.x + local.x * worldScale_[0], r.y + r.h * pivot_.y + local.y * worldScale_[1]};
}

Rect RectTransform::RectInParent() const {
  RectTransform* p = parent();
  float out[4];
  for (int a = 0; a < 2; ++a) {
    // Without a parent the object's own last size stands in for the parent's.
    float parentSize = p ? p->size_[a] : size_[a];
    float lo = At(anchorMin_, a) * parentSize, hi = At(anchorMax_, a) * parentSize;
    float size = hi - lo + At(sizeDelta_, a);
    float pivotPos = lo + (hi - lo) * At(pivot_, a) + At(anchoredPosition_, a);
    float scale = a == 0 ? localScale_.x : localScale_.y;
    out[a] = pivotPos - size * At(pivot_, a) * scale;
    out[a + 2] = size * scale;
  }
  return {out[0], out[1], out[2], out[3]};
}

// The parent's values must already be final for this axis, so parents go before children. Parent
// size 200, minimum 10 and scale 2, with a centred child of size 50 at local scale 1: the pivot is
// at 100 units, or 10 + 200 = 210 pixels, and worldMin_ is 210 - 25 * 2 = 160.
void RectTransform::ComputeAxis(int axis, float parentSize, float parentWorldMin, float parentWorldScale) {
  float lo = At(anchorMin_, axis) * parentSize, hi = At(anchorMax_, axis) * parentSize;
  float size = hi - lo + At(sizeDelta_, axis);
  float pivotPos = lo + (hi - lo) * At(pivot_, axis) + At(anchoredPosition_, axis);
  float scale = parentWorldScale * (axis == 0 ? localScale_.x : localScale_.y);
  float pivotWorld = parentWorldMin + pivotPos * parentWorldScale;
  size_[axis] = size;
  worldScale_[axis] = scale;
  worldMin_[axis] = pivotWorld - size * At(pivot_, axis) * scale;
  computed_ = true;
}

void RectTransform::SetRoot(int axis, float size, float scale) {
  size_[axis] = size;
  worldScale_[axis] = scale;
  worldMin_[axis] = 0;
  computed_ = true;
}

RectTransform* RectTransform::parent() const {
  for (GameObject* o = gameObject()->parent(); o; o = o->parent()) {
    if (auto* rt = o->GetComponent<RectTransform>()) return rt;
  }
  return nullptr;
}

// Both parents' groups and fitters may change: every canvas is laid out.
void RectTransform::SetParent(GameObject* parent) {
  gameObject()->SetParent(parent);
  if (auto* ui = UiSystem::Of(this)) ui->MarkLayoutDirty();
}

void RectTransform::SetSiblingIndex(std::size_t index) {
  gameObject()->SetSiblingIndex(index);
  MarkLayoutDirty();
}

void RectTransform::SetAsLastSibling() {
  gameObject()->SetAsLastSibling();
  MarkLayoutDirty();
}

void RectTransform::SetAsFirstSibling() {
  gameObject()->SetAsFirstSibling();
  MarkLayoutDirty();
}

void RectTransform::MarkLayoutDirty() const {
  if (auto* ui = UiSystem::Of(this)) ui->MarkLayoutDirty(gameObject());
}

void RectTransform::OnEnable() {
  // HasLayout() is false again until the next pass; the old size and position stay readable
  // meanwhile.
  computed_ = false;
  settled_ = false;
  MarkLayoutDirty();
}

void RectTransform::OnDisable() {
  if (LayoutUtility::DisablingChangesLayout(gameObject())) MarkLayoutDirty();
}

}  // namespace engine
