// One digit key of the number pad: its button, its background and the graphics shown only while usable.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Graphic;
class Image;
}  // namespace engine

namespace Marvolt::Sudoku::Board {

class BoardNumber : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Button> _button;
  engine::Weak<engine::Image> _bg;
  std::vector<engine::Weak<engine::Graphic>> _affectedGraphics;

  // Background on (and the pressed / disabled tint target) or off.
  void SetIsShowBg(bool value);
  // A disabled digit disappears from the pad.
  void SetInteractable(bool value);
  bool Interactable() const;
};

}  // namespace Marvolt::Sudoku::Board
