// The two-axis layout pass.
#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Lays out a tree of rectangles, width before height. For each axis CalculateInput gathers sizes
// from the leaves up, then SetAxis goes down, fixing each rectangle from its parent's and running
// its controllers before its children are visited. A closing Recompute refreshes the x values
// without running controllers again. Settle comes after a pass and compares each place with the
// one remembered in the rectangle.
void LayoutRebuilder::Rebuild(RectTransform* root, Vector2 size, float scale) {
  GameObject* object = root->gameObject();
  for (int axis = 0; axis < 2; ++axis) {
    CalculateInput(object, axis);
    root->SetRoot(axis, axis == 0 ? size.x : size.y, scale);
    SetAxis(object, axis, nullptr, true);
  }
  // Controllers may place along x in the height pass (grids filling columns first need the height).
  Recompute(object, 0, nullptr, true);
}

// The root is computed from its parent like any child, so the parent's values must still hold from
// an earlier pass. Without a parent rectangle the root keeps its own values.
void LayoutRebuilder::RebuildSubtree(RectTransform* root) {
  GameObject* object = root->gameObject();
  RectTransform* parent = root->parent();
  for (int axis = 0; axis < 2; ++axis) {
    CalculateInput(object, axis);
    SetAxis(object, axis, parent, false);
  }
  Recompute(object, 0, parent, false);
}

bool LayoutRebuilder::Settle(GameObject* root, bool groupsReset, float alpha) {
  return SettleTree(root, groupsReset, alpha);
}

bool LayoutRebuilder::SettleTree(GameObject* object, bool groupsReset, float alpha) {
  if (!object->activeSelf() || object->IsDestroying()) return false;
  for (auto& entry : object->Lookup<CanvasGroup>()) {
    auto* group = GameObject::As<CanvasGroup>(entry);
    // Alphas multiply downwards, 0.5 under 0.5 giving 0.25, while a group that ignores its parents
    // starts afresh from its own.
    if (group->enabled()) alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
  }
  bool moved = false;
  if (auto* rect = object->GetComponent<RectTransform>()) {
    Rect now = rect->ScreenRect();
    if ((alpha > 0 || groupsReset) && (!rect->settled_ || now != rect->settledRect_)) moved = true;
    // Recorded even when a hidden rectangle's move isn't counted, so that move isn't reported
    // later when the group shows.
    rect->settled_ = true;
    rect->settledRect_ = now;
  }
  // The recursive call stands first in the "or" below, so every child is visited and its place
  // recorded even once a move is found.
  for (std::size_t i = 0; i < object->ChildCount(); ++i)
    moved = SettleTree(object->Child(i), groupsReset, alpha) || moved;
  return moved;
}

void LayoutRebuilder::Recompute(GameObject* object, int axis, RectTransform* parent, bool isRoot) {
  if (!object->activeSelf() || object->IsDestroying()) return;
  auto* rect = object->GetComponent<RectTransform>();
  if (rect && !isRoot && parent) {
    rect->ComputeAxis(axis, parent->size_[axis], parent->worldMin_[axis], parent->worldScale_[axis]);
  }
  // An object without a rectangle hands its parent's on, so its children are still placed against
  // the nearest rectangle above.
  RectTransform* next = rect ? rect : parent;
  for (std::size_t i = 0; i < object->ChildCount(); ++i) Recompute(object->Child(i), axis, next, false);
}

void LayoutRebuilder::CalculateInput(GameObject* object, int axis) {
  if (!object->activeSelf() || object->IsDestroying()) return;
  // Children go first, since a group's totals are built from what its children report.
  for (std::size_t i = 0; i < object->ChildCount(); ++i) CalculateInput(object->Child(i), axis);
  // Held as a local copy, because a component's calculation may look up other components and move
  // the cached list.
  const auto elements = object->Lookup<ILayoutElement>();
  for (auto& entry : elements) {
    auto* element = GameObject::As<ILayoutElement>(entry);
    if (!entry.first->IsActiveAndEnabled()) continue;
    if (axis == 0) {
      element->CalculateLayoutInputHorizontal();
    } else {
      element->CalculateLayoutInputVertical();
    }
  }
}

void LayoutRebuilder::RunControllers(GameObject* object, int axis, RectTransform* rect) {
  // Self controllers size the object first; groups then place the children inside that size.
  const auto controllers = object->Lookup<ILayoutController>();
  if (controllers.empty()) return;
  for (int pass = 0; pass < 2; ++pass) {
    for (auto& entry : controllers) {
      auto* controller = GameObject::As<ILayoutController>(entry);
      if (!entry.first->IsActiveAndEnabled()) continue;
      const auto& selves = object->Lookup<ILayoutSelfController>();  // cached: no failed dynamic_cast
      const bool self =
          std::any_of(selves.begin(), selves.end(), [&](const auto& s) { return s.first == entry.first; });
      // The first pass runs only self controllers and the second only the others, whatever their
      // order on the object.
      if (self != (pass == 0)) continue;
      if (axis == 0) {
        controller->SetLayoutHorizontal();
      } else {
        controller->SetLayoutVertical();
      }
      // A self controller has just changed the size, so the rectangle is computed again at once;
      // otherwise the groups in the second pass would place children in the old one.
      if (self && rect && rect->parent()) {
        RectTransform* p = rect->parent();
        rect->ComputeAxis(axis, p->size_[axis], p->worldMin_[axis], p->worldScale_[axis]);
      }
    }
  }
}

void LayoutRebuilder::SetAxis(GameObject* object, int axis, RectTransform* parent, bool isRoot) {
  if (!object->activeSelf() || object->IsDestroying()) return;
  auto* rect = object->GetComponent<RectTransform>();
  if (rect && !isRoot && parent) {
    rect->ComputeAxis(axis, parent->size_[axis], parent->worldMin_[axis], parent->worldScale_[axis]);
  }
  // Has to come before the recursion: controllers write the children's anchors and sizes, which
  // the children's own ComputeAxis then reads.
  if (rect) RunControllers(object, axis, rect);
  RectTransform* next = rect ? rect : parent;
  for (std::size_t i = 0; i < object->ChildCount(); ++i) SetAxis(object->Child(i), axis, next, false);
}

}  // namespace engine
