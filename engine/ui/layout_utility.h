// Reads the layout sizes of an object as Unity's LayoutUtility does: of the enabled layout elements on
// the object, the highest priority with an opinion (>= 0) wins, equal priorities take the largest;
// preferred sizes are at least the minimum. Main thread, during or after a layout pass.
#pragma once

#include <vector>

namespace engine {

class GameObject;
class RectTransform;

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
  static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }

  // The children a layout group arranges: active, with a RectTransform, not ignoring the layout.
  static void LayoutChildren(const GameObject* parent, std::vector<RectTransform*>& out);
  // Whether an active layout group on the object's parent arranges it.
  static bool ArrangedByParent(const GameObject* object);
  // Whether an active self controller on the object (a size fitter) reads its preferred size.
  static bool SizesItself(const GameObject* object);
  // Whether a layout component of the object that is disabled changes the layout: when it goes alone,
  // or when the object goes inactive under a group that arranges it. Anything else inactive is not laid
  // out, and is laid out again when it comes back (a cell's notes hidden as a digit is entered cost a
  // layout pass of every canvas).
  static bool DisablingChangesLayout(const GameObject* object);
};

}  // namespace engine
