// Layout size queries over the layout elements of an object.
#include "engine/ui/layout_utility.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Answers size queries for a rectangle and picks the children a group arranges, using the
// components found through each object's lookup. The size getters share Property, which settles
// between competing elements, and the yes-or-no queries build on HasActive. Nothing is kept
// between calls, so answers follow the components' current state.
template <class Role>
bool HasActive(const GameObject* object) {
  for (auto& entry : object->Lookup<Role>()) {
    if (entry.first->IsActiveAndEnabled()) return true;
  }
  return false;
}

// The object's components that are a T, in order, through its cached lookup: a failed dynamic_cast
// is costly, and layout asks of every object several times a pass. The lookup is fetched again for
// each one, since what they are asked may look up the object's components and move it.
template <class T, class Visit>
void ForEachOf(const GameObject* object, Visit&& visit) {
  for (std::size_t i = 0; i < object->Lookup<T>().size(); ++i) {
    const auto entry = object->Lookup<T>()[i];
    // The visitor returns false to end the walk early.
    if (!visit(*entry.first, *GameObject::As<T>(entry))) return;
  }
}

// The highest priority wins and a tie goes to the larger value: 50 at priority 1 beats 80 at
// priority 0, while 50 and 70 both at priority 1 give 70. The fallback is returned for a null
// rectangle or when no element has an opinion.
template <class F>
float Property(const RectTransform* rect, F&& property, float fallback) {
  if (!rect) return fallback;
  float value = fallback;
  int bestPriority = std::numeric_limits<int>::min();
  ForEachOf<ILayoutElement>(rect->gameObject(), [&](const Component& c, const ILayoutElement& element) {
    if (!c.IsActiveAndEnabled()) return true;
    float v = property(element);
    // A negative value is skipped before priorities are compared, so a lower element can still
    // supply the size. Zero counts as an opinion.
    if (v < 0) return true;
    int priority = element.layoutPriority();
    if (priority > bestPriority) {
      value = v;
      bestPriority = priority;
    } else if (priority == bestPriority && v > value) {
      value = v;
    }
    return true;
  });
  return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
  return axis == 0 ? Property(
                         rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                   : Property(
                         rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
  float min = GetMinSize(rect, axis);
  float preferred = axis == 0 ? Property(
                                    rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                              : Property(
                                    rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
  // The preferred size is never below the minimum: a minimum of 100 with a preferred 60 gives 100.
  return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
  return axis == 0 ? Property(
                         rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                   : Property(
                         rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

// Fills out in child order, replacing what it held. Inactive children, those being destroyed and
// those without a rectangle are left out.
void LayoutUtility::LayoutChildren(const GameObject* parent, std::vector<RectTransform*>& out) {
  out.clear();
  for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
    GameObject* child = parent->Child(i);
    if (!child->activeSelf() || child->IsDestroying()) continue;
    auto* rt = child->GetComponent<RectTransform>();
    if (!rt) continue;
    bool ignored = false;
    ForEachOf<ILayoutIgnorer>(child, [&](const Component& c, const ILayoutIgnorer& ignorer) {
      // One enabled ignorer that says yes is enough, and the walk stops there; a disabled one has
      // no say.
      ignored = c.enabled() && ignorer.ignoreLayout();
      return !ignored;
    });
    if (!ignored) out.push_back(rt);
  }
}

// Looks at the direct parent only; a group further up doesn't arrange this object.
bool LayoutUtility::ArrangedByParent(const GameObject* object) {
  return object->parent() && HasActive<ILayoutGroup>(object->parent());
}

bool LayoutUtility::SizesItself(const GameObject* object) { return HasActive<ILayoutSelfController>(object); }

bool LayoutUtility::DisablingChangesLayout(const GameObject* object) {
  // An object that is already inactive still matters if its parent has an active group, as its
  // siblings may have to close the gap.
  return object->activeInHierarchy() || ArrangedByParent(object);
}

}  // namespace engine
