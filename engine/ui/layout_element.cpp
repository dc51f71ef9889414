// A layout element change re-lays the tree out.
#include "engine/ui/layout_element.h"

#include "engine/ui/ui_system.h"

namespace engine {

void LayoutElement::Changed() const {
  if (auto* ui = UiSystem::Of(this)) ui->MarkLayoutDirty(gameObject());
}

}  // namespace engine
