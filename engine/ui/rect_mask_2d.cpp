// A mask change repaints.
#include "engine/ui/rect_mask_2d.h"

#include "engine/ui/ui_system.h"

namespace engine {

void RectMask2D::OnEnable() {
  if (auto* ui = UiSystem::Of(this)) ui->RequestRedraw();
}

void RectMask2D::OnDisable() {
  if (auto* ui = UiSystem::Of(this)) ui->RequestRedraw();
}

}  // namespace engine
