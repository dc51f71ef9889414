// Groups a subtree for fading and input: alpha multiplies down the tree, interactable = false turns the
// selectables below off, blocksRaycasts = false lets the pointer through to what lies under the subtree.
// A group with ignoreParentGroups starts afresh instead of combining with the groups above it.
#pragma once

#include <optional>

#include "engine/core/component.h"

namespace engine {

class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  // Clamped to 0..1; asks for a redraw.
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks);
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore);

  // The product of the alphas of the enabled groups on the object and above it (up to and including
  // a group that ignores its parents), leaving out `without`; 1 when there is none.
  static float EffectiveAlpha(const GameObject* object, const CanvasGroup* without = nullptr);
  // False when an enabled group on the object or above it is not interactable.
  static bool AllowsInteraction(const GameObject* object);
  // False when an enabled group on the object or above it does not block raycasts.
  static bool AllowsRaycasts(const GameObject* object);

  void OnEnable() override;
  void OnDisable() override;

 private:
  // shownBefore: whether the subtree could show before the change (nullopt: the pixels stay). A change
  // that leaves it unable to show either way repaints nothing; otherwise only where it paints.
  void Changed(bool interaction, std::optional<bool> shownBefore);
  bool CanShow(const CanvasGroup* without = nullptr) const;
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
  bool disabledOnce_ = false;
  bool offWhileActive_ = false;  // the last OnDisable left the object active
};

}  // namespace engine
