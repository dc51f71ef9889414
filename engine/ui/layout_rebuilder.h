// The layout pass over one canvas, axis by axis as in Unity: for the width, every layout element
// computes its input bottom-up, then rectangles and controllers are set top-down; then the same for
// the height, when every width is known (wrapped text, grids). Inactive objects are skipped.
#pragma once

#include "engine/render/geometry.h"

namespace engine {

class GameObject;
class RectTransform;

class LayoutRebuilder {
 public:
  // Lays out the tree of a root canvas whose rectangle is size units at scale pixels per unit.
  static void Rebuild(RectTransform* root, Vector2 size, float scale);
  // Lays out the subtree of a rectangle inside its parent's as the last pass left it.
  static void RebuildSubtree(RectTransform* root);
  // After a pass: whether any active rectangle under root now lies elsewhere than after the pass
  // before (or was laid out for the first time); remembers where each lies. Unless groupsReset (a
  // group that ignores its parents may show under a transparent one), those under a transparent
  // group do not count: nothing of them shows, and what makes them show repaints them. alpha: that of
  // the groups above root.
  static bool Settle(GameObject* root, bool groupsReset, float alpha = 1);

 private:
  static bool SettleTree(GameObject* object, bool groupsReset, float alpha);
  static void CalculateInput(GameObject* object, int axis);
  static void SetAxis(GameObject* object, int axis, RectTransform* parent, bool isRoot);
  static void Recompute(GameObject* object, int axis, RectTransform* parent, bool isRoot);
  static void RunControllers(GameObject* object, int axis, RectTransform* rect);
};

}  // namespace engine
