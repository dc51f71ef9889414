// Canvas group values and the combined alpha, interaction and raycast rules of a subtree.
#include "engine/ui/canvas_group.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Visits the enabled groups from the object upwards until one ignores its parents; f returns false to stop.
// `skipped` counts as off.
template <class F>
void ForEachGroup(const GameObject* object, F&& f, const CanvasGroup* skipped = nullptr) {
  for (const GameObject* o = object; o; o = o->parent()) {
    for (auto& entry : o->Lookup<CanvasGroup>()) {
      const CanvasGroup* g = GameObject::As<CanvasGroup>(entry);
      if (!g->enabled() || g == skipped) continue;
      if (!f(*g) || g->ignoreParentGroups()) return;
    }
  }
}

}  // namespace

bool CanvasGroup::CanShow(const CanvasGroup* without) const {
  auto* ui = UiSystem::Of(this);
  return ui && gameObject() && gameObject()->activeInHierarchy() && ui->CanShow(gameObject(), without);
}

void CanvasGroup::Changed(bool interaction, std::optional<bool> shownBefore) {
  if (auto* ui = UiSystem::Of(this)) {
    ui->SetResetsGroups(this, ignoreParentGroups_ && IsActiveAndEnabled());
    if (shownBefore) {
      const bool shows = CanShow();
      if (*shownBefore || shows) ui->InvalidateSubtree(gameObject());
      if (!shows && gameObject()->activeInHierarchy()) ui->NoteHidden(gameObject());
    }
  }
  if (!interaction || !gameObject()) return;
  std::vector<Selectable*> below;
  gameObject()->GetComponentsInChildren<Selectable>(below, true);
  for (auto* s : below) s->OnCanvasGroupChanged();
}

void CanvasGroup::SetAlpha(float alpha) {
  alpha = std::clamp(alpha, 0.f, 1.f);
  if (alpha == alpha_) return;
  const bool before = CanShow();
  alpha_ = alpha;
  Changed(false, before);
}

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  // The pixels are the selectables' to change (their transitions).
  Changed(true, std::nullopt);
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  if (ignore == ignoreParentGroups_) return;
  const bool before = CanShow();
  ignoreParentGroups_ = ignore;
  Changed(true, before);
}

// On with its object (shown again), the subtree could not show before: its graphics repaint
// themselves as they come on, and a group that leaves them transparent repaints nothing. A new group
// changes nothing that shows unless it fades or starts afresh.
void CanvasGroup::OnEnable() {
  const bool changes = disabledOnce_ ? offWhileActive_ : alpha_ < 1 || ignoreParentGroups_;
  Changed(true, changes && CanShow(this));
}

// Off while the subtree stays active: its alpha changes. The subtree going inactive repaints itself:
// each graphic that painted repaints where it did as it goes off.
void CanvasGroup::OnDisable() {
  if (auto* ui = UiSystem::Of(this)) ui->SetResetsGroups(this, false);
  disabledOnce_ = true;
  offWhileActive_ = gameObject() && gameObject()->activeInHierarchy();
  Changed(true, offWhileActive_);
}

float CanvasGroup::EffectiveAlpha(const GameObject* object, const CanvasGroup* without) {
  float alpha = 1;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  }, without);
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
