// The announcement of a completed picture, shown after the win dialog of the event's last cell.
#pragma once

#include "core/backend/sprite.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace Marvolt::Sudoku::Puzzle {

class PuzzleConfig;

class PuzzleGotView : public engine::Component {
 public:
  // Scene values.
  engine::Weak<engine::Text> _title;
  engine::Weak<engine::Image> _image;
  engine::Weak<engine::Button> _closeButton;
  engine::Weak<engine::CanvasGroup> _canvasGroup;

  // The event's title and picture; a picture not loaded yet is asked of the picture loader.
  void Show(PuzzleConfig& config);
  void OnClose();
  bool IsShown() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowPicture(const Core::Backend::Sprite& sprite);
  bool wired_ = false;
};

}  // namespace Marvolt::Sudoku::Puzzle
