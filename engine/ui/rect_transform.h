// The rectangle of a UI object, placed against its parent's rectangle with anchors, pivot, anchored
// position and size delta as in Unity's RectTransform.
//
// Axes: y grows DOWNWARDS, like the screen. Anchor (0, 0) is the parent's top-left corner and (1, 1)
// its bottom-right; pivot (0, 0) is the object's own top-left corner; a positive anchored position y
// moves the object down. Apart from the direction of y every rule is Unity's: the anchors give a
// reference rectangle inside the parent, sizeDelta is the object's size minus that rectangle's size,
// and anchoredPosition is the offset of the pivot from the point of the reference rectangle the pivot
// names. Lengths are canvas units; the canvas scaler maps units to drawable pixels, and localScale
// scales the object and its children around the pivot.
//
// Setters mark the layout dirty; rect(), ScreenRect() and the conversions report the last layout,
// which runs in the frame's after-late-update stage (or at once through UiSystem::UpdateLayout()).
// Main thread only.
#pragma once

#include <cstddef>

#include "engine/core/component.h"
#include "engine/render/geometry.h"
#include "engine/ui/vector3.h"

namespace engine {

class UiSystem;

class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  // The object's RectTransform, added when it has none.
  static RectTransform* Of(GameObject* object);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector3 localScale() const { return localScale_; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetLocalScale(Vector3 v);

  // Offsets of the rectangle's top-left and bottom-right corners from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // Conveniences for building screens.
  void SetAnchors(Vector2 min, Vector2 max);
  // Anchors at the parent's corners, inset by the given margins (units).
  void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
  // Fixed size at an anchor point of the parent (pivot and anchors both at `at`), offset by position.
  void Place(Vector2 at, Vector2 size, Vector2 position = {});
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // --- The last layout -------------------------------------------------------------------------
  // The rectangle in its own units relative to the pivot (x = -pivot.x * width), as Unity's rect.
  Rect rect() const;
  Vector2 size() const { return {size_[0], size_[1]}; }
  // Drawable pixels, y down.
  Rect ScreenRect() const {
    return {worldMin_[0], worldMin_[1], size_[0] * worldScale_[0], size_[1] * worldScale_[1]};
  }
  // Drawable pixels per unit of this object, on each axis.
  Vector2 LossyScale() const { return {worldScale_[0], worldScale_[1]}; }
  // A drawable-pixel point in units relative to the pivot; false when the scale is zero.
  bool ScreenPointToLocalPoint(Vector2 screen, Vector2* local) const;
  Vector2 LocalPointToScreen(Vector2 local) const;
  bool ContainsScreenPoint(Vector2 screen) const { return ScreenRect().Contains(screen); }
  // Laid out at least once since it was enabled.
  bool HasLayout() const { return computed_; }

  // The rectangle in the parent's units measured from the parent's top-left corner, computed now from
  // the current values and the parent's last laid-out size (scroll views use it between layouts).
  Rect RectInParent() const;

  // --- Hierarchy, with the layout marked dirty -------------------------------------------------
  // The RectTransform of the nearest ancestor that has one.
  RectTransform* parent() const;
  void SetParent(GameObject* parent);
  void SetParent(RectTransform* parent) { SetParent(parent ? parent->gameObject() : nullptr); }
  void SetSiblingIndex(std::size_t index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // Asks for a layout pass (and a redraw) in this frame.
  void MarkLayoutDirty() const;

  void OnEnable() override;
  void OnDisable() override;

  // Where this object's subtree painted, graphics' rectangles included, as the painter last found it
  // in reach epoch `epoch`; the painter skips a subtree that cannot reach a partial frame's region.
  // nullptr when not known for that epoch.
  const Rect* PaintReach(long long epoch) const { return paintReachEpoch_ == epoch ? &paintReach_ : nullptr; }
  // buried: all of that lay under an opaque graphic painted after the subtree (a screen under the one
  // shown), which the painter then need not walk again while the reach holds and that graphic does.
  void NotePaintReach(const Rect& reach, long long epoch, bool buried) {
    paintReach_ = reach;
    paintReachEpoch_ = epoch;
    buried_ = buried;
  }
  bool Buried(long long epoch) const { return buried_ && paintReachEpoch_ == epoch; }
  void ForgetPaintReach() { paintReachEpoch_ = 0; }

 private:
  friend class LayoutRebuilder;

  // The layout pass writes one axis at a time.
  void ComputeAxis(int axis, float parentSize, float parentWorldMin, float parentWorldScale);
  void SetRoot(int axis, float size, float scale);
  template <class T>
  void Assign(T& field, const T& value);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100, 100};
  Vector3 localScale_ = Vector3::one();

  float size_[2] = {0, 0};
  float worldMin_[2] = {0, 0};
  float worldScale_[2] = {1, 1};
  bool computed_ = false;
  // Where the last layout pass left it, to tell a pass that moved something from one that did not.
  bool settled_ = false;
  Rect settledRect_;
  Rect paintReach_;
  long long paintReachEpoch_ = 0;
  bool buried_ = false;
};

}  // namespace engine
