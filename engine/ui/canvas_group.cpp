// Canvas group values and the combined alpha, interaction and raycast rules of a subtree.
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Visits the enabled groups from the object upwards until one ignores its parents; f returns false to stop.
template <class F>
void ForEachGroup(const GameObject* object, F&& f) {
  for (const GameObject* o = object; o; o = o->parent()) {
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
      auto* g = dynamic_cast<const CanvasGroup*>(o->ComponentAt(i));
      if (!g || !g->enabled()) continue;
      if (!f(*g) || g->ignoreParentGroups()) return;
    }
  }
}

}  // namespace

void CanvasGroup::Changed(bool interaction) {
  if (auto* ui = UiSystem::Of(this)) {
    ui->SetResetsGroups(this, ignoreParentGroups_ && IsActiveAndEnabled());
    ui->RequestRedraw();
  }
  if (!interaction || !gameObject()) return;
  std::vector<Selectable*> below;
  gameObject()->GetComponentsInChildren<Selectable>(below, true);
  for (auto* s : below) s->OnCanvasGroupChanged();
}

void CanvasGroup::SetAlpha(float alpha) {
  alpha = std::clamp(alpha, 0.f, 1.f);
  if (alpha == alpha_) return;
  alpha_ = alpha;
  Changed(false);
}

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  Changed(true);
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  if (ignore == ignoreParentGroups_) return;
  ignoreParentGroups_ = ignore;
  Changed(true);
}

void CanvasGroup::OnEnable() { Changed(true); }
void CanvasGroup::OnDisable() {
  if (auto* ui = UiSystem::Of(this)) ui->SetResetsGroups(this, false);
  Changed(true);
}

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
  float alpha = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts(); });
  return allowed;
}

}  // namespace engine
