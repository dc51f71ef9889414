// Canvas registration with the UI system and its scale factor.
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {
// The setters ignore unchanged values, then ask the UI system for what the change needs: a redraw
// for the order, a layout pass for the scale. Enabling takes a new number from this shared counter
// before registering, so a canvas that is switched off and on again counts as the newest.
long long g_enableCounter = 0;  // only the relative order matters
}

void Canvas::SetSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  if (auto* ui = UiSystem::Of(this)) ui->RequestRedraw();
}

void Canvas::SetScaleFactor(float factor) {
  // Zero and negative factors are ignored and the old one stays, because layout divides by it.
  if (factor <= 0 || factor == scaleFactor_) return;
  scaleFactor_ = factor;
  if (auto* ui = UiSystem::Of(this)) ui->MarkLayoutDirty();
}

bool Canvas::isRootCanvas() const {
  for (GameObject* o = gameObject()->parent(); o; o = o->parent()) {
    // A disabled canvas doesn't count, so the search continues above it.
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
  }
  return true;
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

float Canvas::ScaleFactorFor(Vector2 screen) const {
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    return scaler->ScaleFactorFor(screen);
  return scaleFactor_;
}

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() {
  enableOrder_ = ++g_enableCounter;
  if (auto* ui = UiSystem::Of(this)) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
  if (auto* ui = UiSystem::Of(this)) ui->RemoveCanvas(this);
}

}  // namespace engine
