// Keeps one rectangle's width at its parent's width less a padding, capped at a maximum.
#pragma once

#include "engine/core/component.h"

namespace engine {
class RectTransform;
}

namespace Marvolt::Sudoku::UI {

class WidthLayout : public engine::Component {
 public:
  bool padding = false;
  float paddingValue = 0;
  bool maxWidth = false;
  float maxWidthValue = 0;

  // The width Apply gives for a parent of that width and a current width.
  float WidthFor(float parentWidth, float currentWidth) const;
  void Apply();

  void Start() override;
  void LateUpdate() override { Apply(); }

 private:
  engine::RectTransform* rect_ = nullptr;
  engine::RectTransform* parent_ = nullptr;
};

}  // namespace Marvolt::Sudoku::UI
